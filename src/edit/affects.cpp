/*
 * Picks the flag table and the caption for an affect line's bits from the same upper-cased letter,
 * so the two agree, and adds or deletes an object's affect lines.
 */
#include "edit/affects.h"

#include "edit/entries.h"
#include "model/area_model.h"
#include "model/table_files.h"

namespace tirnel {

char AffectWhereLetter(std::string_view where)
{
    // Guards front(), which is undefined on an empty view.
    if (where.empty())
        return 0;
    const char c = where.front() >= 'a' && where.front() <= 'z' ? static_cast<char>(where.front() - 'a' + 'A') : where.front();
    return c == 'A' || c == 'I' || c == 'R' || c == 'V' ? c : 0;
}

const FlagTable& AffectBitsTable(const TableFiles& tables, std::string_view where)
{
    switch (AffectWhereLetter(where)) {
    case 'I':
    case 'R':
    case 'V':
        return tables.ResistFlags;
    default:
        // 'A' and 0 both land here, so an empty or unknown where still gets a table.
        return tables.AffectFlags;
    }
}

const char* AffectBitsCaption(std::string_view where)
{
    switch (AffectWhereLetter(where)) {
    case 'I':
        return "Immunity Flags";
    case 'R':
        return "Resistance Flags";
    case 'V':
        return "Vulnerability Flags";
    default:
        return "Affect Flags";
    }
}

int AddAffectLine(AreaModel& area, TObjRec& obj)
{
    // Tested before the edit opens, so a full object gets no history step and Add() below has
    // room.
    if (obj.Affects.Full())
        return 0;
    Change edit(area, "new affect line of object " + obj.Vnum.str());
    edit.Touch(obj);
    TAffectRec* line = obj.Affects.Add();
    line->Where = "A";
    line->Location = "0";
    line->Modifier = "0";
    line->Bits = "0";
    return obj.Affects.Count();
}

void DeleteAffectLine(AreaModel& area, TObjRec& obj, int k)
{
    DeleteEntry(area, obj, obj.Affects, k, "delete affect line of object " + obj.Vnum.str());
}

}  // namespace tirnel
