#pragma once

#include <string>
#include <vector>

#include "spawn/first_reset.h"

namespace tirnel::spawn {

// The first reset as lines of text, sorted, one fact a line:
//   mob room R vnum M [pet] carries {LOC:V[contents] ... inv:V[contents] ...}
//   obj room R V[contents]
//   door room R DIR to T exit_info N (letters)
//   shuffle room R exits N ?
//   count mob_instances N / count floor_objects N
// LOC is the wear location's name (a number for one without a name), "inv" what is carried;
// contents are vnums, each with its own contents. A "?" after a vnum marks an object made only
// one time in five (its limit was reached); a shuffle depends on chance as a whole.
std::vector<std::string> SpawnLines(const Spawn& spawn);

// A thing and what it holds: "V[c1,c2[...]]", with the "?" marks.
std::string ThingText(const Spawn& spawn, int thing);

// The exit flags as letters ("AB" for a closed door).
std::string FlagLetters(std::int32_t flags);

}  // namespace tirnel::spawn
