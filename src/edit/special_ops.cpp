/*
 * Edits specials, each stored as one line of text. SplitSpecial cuts a line into three words and a
 * rest, and StoreSpecial joins them again when the vnum or the function differs from what was
 * shown. AddSpecial and DeleteSpecial change the table at its end, through a Change.
 */
#include "edit/special_ops.h"

#include <algorithm>

#include "document/document.h"
#include "model/text_ops.h"

namespace tirnel {

const std::array<std::string_view, 22>& SpecialFunctionNames()
{
    static const std::array<std::string_view, 22> names{
        "spec_breath_acid", "spec_breath_fire",  "spec_breath_frost", "spec_breath_gas",   "spec_breath_lightning",
        "spec_breath_any",  "spec_cast_adept",   "spec_cast_cleric",  "spec_cast_judge",   "spec_cast_mage",
        "spec_cast_undead", "spec_executioner",  "spec_fido",         "spec_guard",        "spec_janitor",
        "spec_poison",      "spec_thief",        "spec_nasty_thief",  "spec_troll_member", "spec_ogre_member",
        "spec_patrolman",   "spec_mayor",
    };
    return names;
}

SpecialParts SplitSpecial(std::string_view line)
{
    SpecialParts parts;
    // Each call takes its word off the front of `line`, so the order matters and what remains is
    // the rest.
    parts.Kind = NextToken(line);
    parts.Vnum = NextToken(line);
    parts.Function = NextToken(line);
    parts.Rest = line;
    return parts;
}

std::string JoinSpecial(const SpecialParts& parts)
{
    std::string line = parts.Kind + " " + parts.Vnum + " " + parts.Function + " " + parts.Rest;
    // A line too long for the record loses its end, so the rest suffers first. The min keeps
    // resize from padding a short line with null characters.
    line.resize(std::min<std::size_t>(line.size(), decltype(TSpecialRec::Line)::Capacity));
    return line;
}

void StoreSpecial(TSpecialRec& special, const SpecialParts& shown, std::string_view vnum, std::string_view function)
{
    // An unchanged line is not rebuilt, since joining would set its spacing anew.
    if (vnum == shown.Vnum && function == shown.Function)
        return;
    special.Line = JoinSpecial({shown.Kind, std::string(vnum), std::string(function), shown.Rest});
}

int AddSpecial(AreaModel& area)
{
    auto& specials = area.Specials;
    if (specials.Count() >= SpecialReadLimit)
        return 0;
    Change edit(area, "new special");
    edit.TouchTable(specials);
    // The line ends in a space with no function yet, so the new entry splits into "M", "xx00" and
    // an empty function.
    specials.AppendNew()->Line = "M xx00 ";
    return specials.Count();
}

int DeleteSpecial(AreaModel& area, int n)
{
    auto& specials = area.Specials;
    const int count = specials.Count();
    if (n < 1 || n > count)
        return 0;
    {
        Change edit(area, "delete special");
        // The last line fills the gap instead of all later ones moving up: deleting 2 of A, B, C,
        // D leaves A, D, C. The order therefore changes. When n is the last, there is nothing to
        // copy.
        if (n != count) {
            edit.Touch(specials[n]);
            specials[n].Line = specials[count].Line;
        }
        edit.Remove(specials, count);
    }
    return std::min<int>(n, specials.Count());
}

}  // namespace tirnel
