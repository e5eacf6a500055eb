#pragma once

#include <string_view>

namespace tirnel {

struct AreaModel;
struct FlagTable;
struct TableFiles;
struct TObjRec;

// An object's affect lines ("F where location modifier bits"). The where letter says what the bits
// are: A affect flags, I immunity, R resistance, V vulnerability flags.

// The radio button a where text selects: its first letter upper-cased, or 0 for none of A, I, R, V.
char AffectWhereLetter(std::string_view where);

// The flag table and picker caption for the bits of an affect line with this where text. A where
// that is none of the four letters is taken as affect flags.
const FlagTable& AffectBitsTable(const TableFiles& tables, std::string_view where);
const char* AffectBitsCaption(std::string_view where);

// A new affect line at the end, "A 0 0 0"; its number, or 0 when the object has 32.
int AddAffectLine(AreaModel& area, TObjRec& obj);
// Removes affect line k (1..count).
void DeleteAffectLine(AreaModel& area, TObjRec& obj, int k);

}  // namespace tirnel
