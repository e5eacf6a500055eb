/*
 * Reads the trigger section into the area's table, with ReadTrigger filling one record. Each read
 * moves the reader on through lines of fixed order, so the calls must keep their sequence. A run
 * of acoustic entries closes the record.
 */
#include "areafile/reader_state.h"

namespace tirnel {

namespace {

void ReadTrigger(AreaReader& r, TTriggerRec& t)
{
    t.Vnum = VnumOf(r.line);
    r.InRecord("trigger #", t.Vnum);
    t.Name = r.NextTextLine();
    t.Description = r.NextTextLine();
    NextWords(r, t.SensorLocation, t.SensorFlags, t.SensorRange);
    NextWords(r, t.Signal, t.ReleaseV0, t.ReleaseV1);
    NextWords(r, t.Level, t.ReleaseImm1, t.ReleaseImm2, t.Timer);
    t.Keywords = r.NextTextLine();
    NextWords(r, t.EffectLocation, t.EffectRange, t.EffectId);
    {
        r.Next();
        Words w(r.line);
        t.EffectType = w.Next();
        t.EffectV0 = w.Next();
        t.EffectV1 = w.Next();
        t.EffectV2 = w.Next();
        const std::string_view extra = w.Next();
        // A line that ends after its fourth word leaves this one empty, so "5 1 2 3" stores "0"
        // here.
        t.EffectExtra = extra.empty() ? std::string_view("0") : extra;
    }
    NextWords(r, t.EffectLevel, t.EffectImm1, t.EffectImm2, t.EffectDelay, t.EffectCharge);
    r.Next();
    t.LastLine = r.line;

    // Acoustic entries up to the "S" line. Past the 32nd, each further entry replaces the 32nd.
    r.Next();
    // The Past test ends the loop when the "S" line is lacking; lines that start no entry are
    // passed over.
    while (!r.First('S') && !r.Past()) {
        if (r.First('A')) {
            TAcousticRec* a = t.Acoustics.Add();
            // With the list full, the entry is still read, so that its keyword and text lines are
            // not taken for new entries.
            if (!a) {
                r.ReportFullList("acoustics", "Trigger #" + t.Vnum.str(), "acoustic entries",
                                 "each further one replaced the 32nd.");
                a = &t.Acoustics.Last();
            }
            Words w(r.line);
            w.Next();
            a->Flag = w.Next();
            a->Keyword = r.NextTextLine();
            a->Effect = r.ReadTildeText();
        }
        r.Next();
    }
}

}  // namespace

void ReadTriggers(AreaReader& r)
{
    ReadRecordSection(r, r.area.Triggers, ReadTrigger, "too many triggers", TooManyTriggers);
}

}  // namespace tirnel
