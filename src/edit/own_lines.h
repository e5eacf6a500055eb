#pragma once

namespace tirnel {

struct AreaModel;

// Whether the area holds what only this program's own form of the file writes: triggers, a town,
// map positions, "X" lines, a one-word clan, the two extra act values of a mobile, a home town
// or ethos, an object's long-range line. An area read without any of it came from a stock
// server's file, and is saved in the Rom 2.4 form unless the builder says otherwise. The map
// positions are those the reader found in the file (PositionsInFile): after a read every room has
// one.
bool HasOwnLines(const AreaModel& area);

}  // namespace tirnel
