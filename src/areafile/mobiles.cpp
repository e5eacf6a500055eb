/*
 * Reads the mobiles of an area file, one record at a time, into the area's list. ReadMobiles hands
 * ReadMobile to the shared section loop, and ReadMobile takes the fixed lines purely by position,
 * then sorts the extension lines by their first letter. The reader's current line is the state
 * both work on, so each step depends on how far the one before it advanced.
 */
#include "areafile/reader_state.h"

namespace tirnel {

namespace {

// Expects the record's "#" line as the current line and stops with the next "#" line current but
// unread, or at the end of the input.
void ReadMobile(AreaReader& r, TMobRec& m)
{
    m.Vnum = VnumOf(r.line);
    r.InRecord("mobile #", m.Vnum);
    m.Keywords = r.NextTextLine();
    m.ShortDesc = r.NextTextLine();
    m.LongDesc = r.ReadTildeText();
    m.Description = r.ReadTildeText();
    m.Race = r.NextTextLine();

    r.Next();
    Words act(r.line);
    m.ActFlags = act.Next();
    m.AffectFlags = act.Next();
    m.Alignment = act.Next();
    m.Group = act.Next();
    // The last two words may be absent: a line of four words gives "0" for both, one of five only
    // for AggImmFlags.
    const std::string_view more = act.Next();
    m.ActMoreFlags = more.empty() ? std::string_view("0") : more;
    const std::string_view agg = act.Next();
    m.AggImmFlags = agg.empty() ? std::string_view("0") : agg;

    r.Next();
    Words fight(r.line);
    for (auto* field : {&m.Level, &m.HitRoll, &m.HitDice, &m.ManaDice, &m.DamageDice, &m.DamageType})
        *field = fight.Next();

    // One row per line of the file, in file order; moving an entry changes which word it receives.
    BoundedText<32>* const rows[4][4] = {
        {&m.AcPierce, &m.AcBash, &m.AcSlash, &m.AcExotic},
        {&m.OffFlags, &m.ImmFlags, &m.ResFlags, &m.VulnFlags},
        {&m.StartPos, &m.DefaultPos, &m.Sex, &m.Wealth},
        {&m.FormFlags, &m.PartFlags, &m.Size, &m.Material},
    };
    for (auto& row : rows) {
        r.Next();
        Words w(r.line);
        for (auto* field : row)
            *field = w.Next();
    }

    // Extension lines up to the next record: "H" home town, "E" ethos, and the server's own
    // flag-removal lines "F <kind> <flags>", which are kept whole. Lines of other servers
    // (program triggers, messages) are kept in their place among the F lines.
    while (r.Next() && !r.First('#')) {
        if (r.First('H') || r.First('E')) {
            Words w(r.line);
            // Passes the letter, so "H 2" stores "2"; a repeated line overwrites the earlier
            // value.
            w.Next();
            (r.First('H') ? m.Hometown : m.Ethos) = w.Next();
        } else if (r.First('F')) {
            if (auto* flags = m.FlagLines.Add())
                *flags = r.line;
            else
                r.Tally("mobile F lines", MessageKind::Warning, "mobile #" + m.Vnum.str(),
                        {"1 F line beyond the first 32 of a mobile ({where}) was left out.",
                         "{n} F lines beyond the first 32 of a mobile ({where}) were left out."});
        } else if (!IsBlankLine(r.line)) {
            // The count records the place: a line met after two F lines is kept with 2.
            m.KeptLines.push_back({m.FlagLines.Count(), std::string(r.line)});
            r.Tally("mobile kept lines", MessageKind::Warning, "mobile #" + m.Vnum.str(), KeptForeignLines);
        }
    }
}

}  // namespace

void ReadMobiles(AreaReader& r)
{
    ReadRecordSection(r, r.area.Mobs, ReadMobile, "too many mobiles", TooManyMobiles);
}

}  // namespace tirnel
