/*
 * Makes and deletes objects and edits what belongs to one: its long-range line and its extra
 * descriptions. Changes to the object table and the line open a Change here; the extra
 * descriptions go through the shared entry helpers.
 */
#include "edit/obj_ops.h"

#include <cstdio>

#include "edit/entries.h"
#include "edit/new_vnum.h"
#include "model/area_model.h"
#include "model/text_ops.h"

namespace tirnel {

int NewObject(AreaModel& area, std::string* problem)
{
    auto& objs = area.Objs;
    if (objs.Full())
        return 0;
    std::string why;
    const std::string vnum = NewVnum(area, objs, "object", why);
    if (problem)
        *problem = why;
    Change edit(area, "new object " + vnum);
    edit.TouchTable(objs);
    objs.AppendNew()->Vnum = vnum;
    return objs.Count();
}

void DeleteObject(AreaModel& area, int n)
{
    if (n < 1 || n > area.Objs.Count())
        return;
    Change edit(area, "delete object " + area.Objs[n].Vnum.str());
    edit.Remove(area.Objs, n);
}

std::optional<std::string> WeaponAverageText(const TObjRec& obj)
{
    if (obj.ItemType != "weapon")
        return std::nullopt;
    // Real arithmetic: the dice of a stock weapon fit in 32 bits, their product need not.
    const double n = ParseNumber(obj.Values[1].view());
    const double s = ParseNumber(obj.Values[2].view());
    char text[64];
    // A die of s sides averages (s + 1) / 2, so two dice of five sides give 2 * 6 / 2, shown as "
    // 6.0" with a leading blank to fill four characters.
    std::snprintf(text, sizeof text, "%4.1f", n * (s + 1) / 2);
    return "Average: " + std::string(text);
}

void SetLongRangeLine(AreaModel& area, TObjRec& obj, bool present)
{
    if (obj.HasLine == present)
        return;
    Change edit(area, "edit object " + obj.Vnum.str());
    edit.Touch(obj);
    obj.HasLine = present;
    // The values are reset as well, so checking the box again starts from a default line and not
    // from the old one.
    if (!present)
        obj.Line = TLongRangeLine{};
}

int AddObjectExtra(AreaModel& area, TObjRec& obj)
{
    return AddEntry(area, obj, obj.Extras, "new extra description of object " + obj.Vnum.str());
}

void DeleteObjectExtra(AreaModel& area, TObjRec& obj, int k)
{
    DeleteEntry(area, obj, obj.Extras, k, "delete extra description of object " + obj.Vnum.str());
}

}  // namespace tirnel
