#pragma once


#include "model/area_model.h"

namespace tirnel {

// Appends a help of level 1 with no keywords and a text of two blanks. The new help's number, or
// 0 when the table is full. The area is marked modified either way.
int AddHelp(AreaModel& area);

// Deletes help n with its text; the later ones move up. Out of range nothing is deleted. The
// area is marked modified either way, as after a delete question answered No.
void DeleteHelp(AreaModel& area, int n);

}  // namespace tirnel
