#pragma once

// The eight tables of an area, each as a section of records to fill past its capacity, with the
// message that the reader gives when it is full.

#include <string>
#include <vector>

#include "model/area_model.h"

namespace tirnel::test {

struct FullTableCase {
    const char* what;
    std::string section;
    std::string record;
    std::string end;
    int capacity;
    const char* message;
    int (*count)(const AreaModel&);
};

// `mobile` and `object` are one record each of those sections.
inline std::vector<FullTableCase> FullTableCases(const std::string& mobile, const std::string& object)
{
    return {
        {"helps", "#HELPS\n", "1 X~\n~\n", "0 $~\n", HelpCapacity, "warning:There are more than 64 helps; the help editor shows the first 64, the others are kept and saved as they are.",
         [](const AreaModel& a) { return int{a.Helps.Count()}; }},
        {"mobiles", "#MOBILES\n", mobile, "#0\n", MobCapacity, "error:Too many mobiles, input ignored",
         [](const AreaModel& a) { return int{a.Mobs.Count()}; }},
        {"objects", "#OBJECTS\n", object, "#0\n", ObjCapacity, "error:Too many objects, input ignored",
         [](const AreaModel& a) { return int{a.Objs.Count()}; }},
        {"rooms", "#ROOMS\n", "#9100\nA room~\n~\n0 0 0\nS\n", "#0\n", RoomCapacity,
         "error:Too many rooms, input ignored", [](const AreaModel& a) { return int{a.Rooms.Count()}; }},
        {"triggers", "#TRIGGER\n", "#9050\nx~\nx~\n\n\n\n~\n\n\n\n\nS\n", "#0\n", TriggerCapacity,
         "error:Too many triggers, input ignored", [](const AreaModel& a) { return int{a.Triggers.Count()}; }},
        {"resets", "#RESETS\n", "O 0 1 1 1\n", "S\n", ResetCapacity, "error:Too many resets, input ignored",
         [](const AreaModel& a) { return int{a.Resets.Count()}; }},
        {"shops", "#SHOPS\n", "9001 1 2 3 4 5 100 100 0 23\n", "0\n", ShopCapacity,
         "error:Too many shops, input ignored", [](const AreaModel& a) { return int{a.Shops.Count()}; }},
        {"specials", "#SPECIALS\n", "M 9001 spec_thief\n", "S\n", SpecialReadLimit,
         "error:Too many specials, input ignored", [](const AreaModel& a) { return int{a.Specials.Count()}; }},
    };
}

}  // namespace tirnel::test
