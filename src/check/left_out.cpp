// What the editor's model holds that the Rom 2.4 form cannot, and a save in that form leaves out.

#include "areafile/writer.h"
#include "check/world_state.h"
#include "model/text_ops.h"

namespace tirnel::check {

namespace {

// Compares the editor's model with the text of its Rom 2.4 form and reports as LeftOut what that
// text has no place for. It needs a State whose mobs and objs are already loaded, because a
// record's line comes from there and is 0 when the record is not found. Sections are searched for
// in the text, while record extensions are judged from the model alone, where an empty value or
// "0" counts as nothing lost.
bool Extension(std::string_view value) { return !value.empty() && value != "0"; }

}  // namespace

void CheckLeftOut(State& s, int file, const AreaModel& area, std::string_view text)
{
    // At the record's line, when the server got as far as the record.
    const auto lineOf = [&](RecordKind kind, const std::string& vnum) -> long {
        const auto v = static_cast<std::int16_t>(ParseNumber(vnum));
        // The tables hold one record for a vnum across the whole world, so the file is compared
        // too: another file's record would give a line that means nothing here.
        if (const Mob* m = kind == RecordKind::Mobile ? s.mobs.find(v) : nullptr; m && m->file == file)
            return m->line;
        if (const Obj* o = kind == RecordKind::Object ? s.objs.find(v) : nullptr; o && o->file == file)
            return o->line;
        return 0;
    };
    const auto add = [&](RecordKind kind, std::string vnum, std::string what) {
        // Looked up ahead of the call, because vnum is moved into one of its arguments.
        const long line = lineOf(kind, vnum);
        s.Add(Severity::LeftOut, file, line, kind, std::move(vnum), "the Rom 2.4 form leaves out " + what);
    };
    const auto has = [&text](std::string_view section) {
        // A match counts only at the start of a line, so "#TOWN" in the middle of a description is
        // no section.
        for (std::size_t at = text.find(section); at != std::string_view::npos; at = text.find(section, at + 1))
            if (at == 0 || text[at - 1] == '\n')
                return true;
        return false;
    };
    if (area.Triggers.Count() > 0 && !has("#TRIGGER"))
        add(RecordKind::Trigger, {}, "the " + Num(area.Triggers.Count()) + " triggers (a section the server does not read)");
    if (area.TownPresent && !has("#TOWN"))
        add(RecordKind::Town, {}, "the town text (a section the server does not read)");
    for (const auto& m : area.Mobs) {
        std::vector<std::string> parts;
        if (Extension(m->ActMoreFlags))
            parts.push_back("its second act flags " + m->ActMoreFlags.str());
        if (Extension(m->AggImmFlags))
            parts.push_back("its aggression immunities " + m->AggImmFlags.str());
        if (!m->Hometown.empty())
            parts.push_back("its home town " + m->Hometown.str());
        if (!m->Ethos.empty())
            parts.push_back("its ethos " + m->Ethos.str());
        // substr(4) drops the "its " that every part begins with.
        for (std::size_t i = 0; i < parts.size(); ++i)
            add(RecordKind::Mobile, m->Vnum.str(), "mobile " + m->Vnum.str() + "'s " + parts[i].substr(4));
    }
    for (const auto& o : area.Objs) {
        if (Extension(o->Values[5]) || Extension(o->Values[6]))
            add(RecordKind::Object, o->Vnum.str(),
                "object " + o->Vnum.str() + "'s values 5 and 6 (" + o->Values[5].str() + " " + o->Values[6].str() + ")");
        if (o->HasLine)
            add(RecordKind::Object, o->Vnum.str(), "object " + o->Vnum.str() + "'s L line (range values)");
    }
    // What the area keeps of another server's form and a stock server stops at.
    for (std::string& what : Rom24KeptLeftOut(area))
        add(RecordKind::Area, {}, std::move(what));
}

}  // namespace tirnel::check
