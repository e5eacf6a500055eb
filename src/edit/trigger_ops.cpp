/*
 * Adds and removes triggers and their acoustic entries; additions announce themselves to a Change
 * before they alter the data. Numbers count from 1, and a 0 from NewTrigger means no trigger was
 * made. Removal is handed to the Change or to DeleteEntry, while VnumEndsTriggers leaves its
 * answer to RecordSaveForm.
 */
#include "edit/trigger_ops.h"

#include <string>

#include "areafile/writer.h"
#include "document/document.h"
#include "edit/entries.h"
#include "edit/new_vnum.h"
#include "model/text_ops.h"

namespace tirnel {

int NewTrigger(AreaModel& area, std::string* problem)
{
    auto& triggers = area.Triggers;
    // Returns before `problem` is written, so the caller's string keeps its old content; below,
    // `why` is copied even when empty.
    if (triggers.Full())
        return 0;
    std::string why;
    const std::string vnum = NewVnum(area, triggers, "trigger", why);
    if (problem)
        *problem = why;
    Change edit(area, "new trigger " + vnum);
    edit.TouchTable(triggers);
    TTriggerRec& t = *triggers.AppendNew();
    t.Vnum = vnum;
    // Names, locations, ranges, the signal, the keywords and the effect type start empty; every
    // flag text and value "0"; the timer and the charge "-1" (none).
    for (auto* zero : {&t.SensorFlags, &t.ReleaseImm1, &t.ReleaseImm2, &t.EffectImm1, &t.EffectImm2, &t.LastLine})
        *zero = "0";
    for (auto* zero : {&t.ReleaseV0, &t.ReleaseV1, &t.EffectId, &t.EffectV0, &t.EffectV1, &t.EffectV2,
                       &t.EffectLevel, &t.EffectDelay})
        *zero = "0";
    t.Level = "0";
    t.Timer = "-1";
    t.EffectCharge = "-1";
    return triggers.Count();
}

void DeleteTrigger(AreaModel& area, int n)
{
    if (n < 1 || n > area.Triggers.Count())
        return;
    // The label copies the vnum while the record still exists.
    Change edit(area, "delete trigger " + area.Triggers[n].Vnum.str());
    edit.Remove(area.Triggers, n);
}

int AddAcoustic(AreaModel& area, TTriggerRec& trigger)
{
    // A full list skips the Change; the count returned is then the last entry's number.
    if (!trigger.Acoustics.Full()) {
        Change edit(area, "new acoustic of trigger " + trigger.Vnum.str());
        edit.Touch(trigger);
        trigger.Acoustics.Add();
    }
    return trigger.Acoustics.Count();
}

void DeleteAcoustic(AreaModel& area, TTriggerRec& trigger, int k)
{
    DeleteEntry(area, trigger, trigger.Acoustics, k, "delete acoustic of trigger " + trigger.Vnum.str());
}

bool VnumEndsTriggers(std::string_view vnum) { return RecordSaveForm("trigger", vnum).LeftOut; }

}  // namespace tirnel
