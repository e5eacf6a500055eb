#pragma once

#include <string_view>

#include "model/area_model.h"

namespace tirnel {

// Appends a trigger with the values of a new one and the first free vnum of the header's range
// (see NewMobile). The new trigger's number, or 0 when the table is full. The area is marked
// modified either way.
int NewTrigger(AreaModel& area, std::string* problem = nullptr);

// Deletes trigger n with its acoustic entries; out of range nothing is deleted. The area is
// marked modified either way.
void DeleteTrigger(AreaModel& area, int n);

// Appends an empty acoustic entry. The number of the entry to show: the new one, or the last one
// when the list is full. The area is marked modified either way.
int AddAcoustic(AreaModel& area, TTriggerRec& trigger);
// Removes acoustic entry k (1..count); out of range nothing changes.
void DeleteAcoustic(AreaModel& area, TTriggerRec& trigger, int k);

// Whether a vnum makes the trigger's "#" line read as the end of the triggers, so that a save leaves it out.
bool VnumEndsTriggers(std::string_view vnum);

}  // namespace tirnel
