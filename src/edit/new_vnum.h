#pragma once

#include <string>

#include "model/text_ops.h"

namespace tirnel {

// The vnum of a new record appended to a table of mobiles, objects or triggers: "xx00" in an
// empty table, otherwise the one after the last record's (NextVnum), cut by the record's field.
template <class Table>
std::string NewVnum(const Table& table)
{
    if (table.Empty())
        return "xx00";
    std::string vnum = table[table.Count()].Vnum.str();
    NextVnum(vnum);
    return vnum;
}

}  // namespace tirnel
