#include "areafile/reader_state.h"

namespace tirnel {

namespace {

// Stock files write an apply as "A" alone with its location and modifier on the next line, and an
// affect as "F" alone with "where location modifier bits" on the next line; files of this program
// put it all on one line. `w` is positioned behind the letter. Returns false when the entry's
// values would have to come from a line that starts the next record: that line is then the
// current line and the entry is dropped.
bool ValuesOnThisOrNextLine(AreaReader& r, Words& w)
{
    Words probe = w;
    if (!probe.Next().empty())
        return true;
    if (!r.Next() || r.First('#'))
        return false;
    w = Words(r.line);
    return true;
}

void ReadObject(AreaReader& r, TObjRec& o)
{
    o.Vnum = VnumOf(r.line);
    r.InRecord("object #", o.Vnum);
    o.Keywords = r.NextTextLine();
    o.ShortDesc = r.NextTextLine();
    o.LongDesc = r.NextTextLine();
    o.Material = r.NextTextLine();

    r.Next();
    Words type(r.line);
    o.ItemType = type.Next();
    o.ExtraFlags = type.Next();
    o.WearFlags = type.Next();

    r.Next();
    Words values(r.line);
    for (auto& v : o.Values)
        v = values.Next();

    r.Next();
    Words level(r.line);
    o.Level = level.Next();
    o.Weight = level.Next();
    o.Cost = level.Next();
    o.Condition = level.Next();

    // Named only in the messages, which are rare.
    const auto place = [&o] { return "object #" + o.Vnum.str(); };
    std::int16_t order = 0;
    // The extension lines up to the next record. A server reads each one's letter after any blanks
    // or tabs; lines of other servers ("C", "X ...") are kept where they stood, so that the lines
    // after them are still read.
    r.Next();
    for (; !r.Past() && !r.First('#'); r.Next()) {
        const std::string_view lead = Lead(r.line);
        if (lead.empty())
            continue;
        Words w(lead);
        w.Next();
        switch (lead[0]) {
        case 'A': {
            if (!ValuesOnThisOrNextLine(r, w))
                return;
            TApplyRec* a = o.Applies.Add();
            if (!a) {
                r.Tally("applies", MessageKind::Warning, place(),
                        {"1 apply beyond the first 32 of an object ({where}) was left out.",
                         "{n} applies beyond the first 32 of an object ({where}) were left out."});
                break;
            }
            TakeWords(w, a->Location, a->Modifier);
            a->ReadOrder = ++order;
            break;
        }
        case 'F': {
            if (!ValuesOnThisOrNextLine(r, w))
                return;
            TAffectRec* f = o.Affects.Add();
            if (!f) {
                r.Tally("affects", MessageKind::Warning, place(),
                        {"1 affect line beyond the first 32 of an object ({where}) was left out.",
                         "{n} affect lines beyond the first 32 of an object ({where}) were left out."});
                break;
            }
            TakeWords(w, f->Where, f->Location, f->Modifier, f->Bits);
            f->ReadOrder = ++order;
            break;
        }
        case 'E': {
            TExtraDesc* e = o.Extras.Add();
            if (!e) {
                r.Tally("object extras", MessageKind::Warning, place(),
                        {"1 extra description beyond the first 32 of an object ({where}) is kept and saved; the "
                         "extras window shows the first 32.",
                         "{n} extra descriptions beyond the first 32 of an object ({where}) are kept and saved; "
                         "the extras window shows the first 32."});
                e = &o.KeptExtras.emplace_back();
            }
            e->Keywords = r.NextTextLine();
            e->Text = r.ReadTildeText();
            break;
        }
        case 'L':
            o.HasLine = true;
            TakeWords(w, o.Line.Type, o.Line.Dice1, o.Line.Dice2, o.Line.Range, o.Line.Ammo, o.Line.Flags);
            break;
        default:
            o.KeptLines.push_back(
                {static_cast<std::int16_t>(o.Extras.Count() + o.KeptExtras.size()), std::string(r.line)});
            r.Tally("object kept lines", MessageKind::Warning, place(), KeptForeignLines);
            break;
        }
    }
}

}  // namespace

void ReadObjects(AreaReader& r)
{
    ReadRecordSection(r, r.area.Objs, ReadObject, "too many objects", TooManyObjects);
}

}  // namespace tirnel
