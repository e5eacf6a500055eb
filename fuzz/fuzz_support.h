/*
 * Failure reporting and model checks shared by the fuzz harnesses. A harness passes one Sink to
 * the reader as both its status and its message display, then hands the model to CheckArea. A
 * condition that does not hold goes through Check to Fail, which ends the process, so code after a
 * check can rely on what it tested.
 */
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "areafile/reporting.h"
#include "model/area_model.h"

namespace tirnel::fuzz {

// A failed check: say what, then abort so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    // abort need not flush open streams, so the text is pushed out first.
    std::fflush(stderr);
    std::abort();
}

// The text stays a plain pointer, so a check that holds builds no string.
inline void Check(bool ok, const char* what)
{
    if (!ok)
        Fail(what);
}

// Keeps the status steps (the order of the sections read) and counts the messages.
class Sink : public StatusDisplay, public MessageDisplay {
public:
    void ShowStatus(std::string_view) override { shown = true; }
    // Copied, since the view need not outlive the call.
    void SetStatusStep(std::string_view text) override { steps.emplace_back(text); }
    void HideStatus() override { shown = false; }
    void ShowMessage(MessageKind, std::string_view text) override
    {
        Check(!text.empty(), "a message without text");
        ++messages;
    }
    bool shown = false;
    std::vector<std::string> steps;
    int messages = 0;
};

// What must hold after any read, whatever the file: the capacities, the links, and with
// `laidOut` the coordinates of the rooms as the layout leaves them.
inline void CheckArea(const AreaModel& area, bool laidOut = true)
{
    Check(area.Helps.Count() <= HelpCapacity, "helps over capacity");
    Check(area.Mobs.Count() <= MobCapacity, "mobiles over capacity");
    Check(area.Objs.Count() <= ObjCapacity, "objects over capacity");
    Check(area.Rooms.Count() <= RoomCapacity, "rooms over capacity");
    Check(area.Resets.Count() <= ResetCapacity, "resets over capacity");
    Check(area.Shops.Count() <= ShopCapacity, "shops over capacity");
    Check(area.Specials.Count() <= SpecialReadLimit, "specials over the reader's limit");
    Check(area.Triggers.Count() <= TriggerCapacity, "triggers over capacity");

    for (const auto& m : area.Mobs)
        Check(m->ResetLimit >= 0, "negative reset limit");
    for (const auto& t : area.Triggers)
        Check(t->Acoustics.Count() <= MaxListEntries, "acoustics over capacity");

    const int rooms = area.Rooms.Count();
    const MapBounds& b = area.Bounds;
    for (const auto& r : area.Rooms) {
        Check(r->ExitCount() >= 0 && r->ExitCount() <= DirectionCount, "exit count out of range");
        // Rebuilt from the slots, which count from 1, and compared below in both directions: a
        // flag without an exit fails as does an exit without its flag.
        bool present[DirectionCount] = {};
        for (int slot = 1; slot <= r->ExitCount(); ++slot) {
            const int d = r->Exit(slot).Direction;
            Check(d >= 0 && d < DirectionCount, "exit direction out of range");
            present[d] = true;
        }
        for (int d = 0; d < DirectionCount; ++d) {
            Check(present[d] == r->ExitPresent[d], "ExitPresent does not match the exits");
            if (!r->ExitLinked[d])
                continue;
            const int t = r->ExitTarget[d];
            // Must come before t indexes Rooms below; the table counts from 1, so 0 is no room.
            Check(t >= 1 && t <= rooms, "linked exit to a room outside the table");
            // Several exits may share a direction, and one that names the target is enough: with
            // exits to 100 and 200 in direction d, a target of vnum 200 passes.
            bool named = false;
            for (int slot = 1; slot <= r->ExitCount(); ++slot)
                named = named || (r->Exit(slot).Direction == d && r->Exit(slot).ToVnum == area.Rooms[t].Vnum);
            Check(named, "linked exit to a room of another vnum");
        }
        if (!laidOut)
            continue;
        Check(r->HasCoords, "a room without coordinates after the layout");
        // The bounds are inclusive, so a lone room with equal minimum and maximum passes.
        Check(r->X >= b.MapMinX && r->X <= b.MapMaxX && r->Y >= b.MapMinY && r->Y <= b.MapMaxY,
              "a room outside the map bounds");
    }
}

}  // namespace tirnel::fuzz
