// Any bytes as the files of a world, split at each NUL byte (four files at most): the check reads
// them as a server boots them, in their order, and one of them alone as File > Check does; the
// editor's reads of the same files run their first reset, and every room is looked at as the
// preview shows it. No crash, no hang, no sanitizer report; each finding names one of the files
// and a line inside it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "areafile/reader.h"
#include "check/check.h"
#include "fuzz_support.h"
#include "spawn/first_reset.h"
#include "spawn/room_view.h"
#include "spawn/spawn_lines.h"

using namespace tirnel;

namespace {

constexpr std::size_t MaxFiles = 4;

void CheckFindings(const std::vector<Finding>& findings, const std::vector<std::string>& paths,
                   const std::vector<std::string_view>& texts, std::string_view list)
{
    for (const Finding& f : findings) {
        fuzz::Check(!f.text.empty(), "a finding without text");
        fuzz::Check(!FormatFinding(f).empty(), "a finding formatted as nothing");
        if (f.file == list)
            continue;
        const auto at = std::find(paths.begin(), paths.end(), f.file);
        fuzz::Check(at != paths.end(), "a finding of a file not checked");
        const std::string_view text = texts[static_cast<std::size_t>(at - paths.begin())];
        const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
        fuzz::Check(f.line >= 0 && f.line <= lines, "a finding at a line outside its file");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> texts;
    for (std::size_t from = 0; texts.size() < MaxFiles;) {
        const std::size_t nul = texts.size() + 1 < MaxFiles ? input.find('\0', from) : std::string_view::npos;
        texts.push_back(input.substr(from, nul == std::string_view::npos ? std::string_view::npos : nul - from));
        if (nul == std::string_view::npos)
            break;
        from = nul + 1;
    }
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < texts.size(); ++i)
        paths.push_back("area" + std::to_string(i) + ".are");

    WorldCheck world;
    world.SetList("area.lst", texts.size() != 2);
    for (std::size_t i = 0; i < texts.size(); ++i)
        world.AddFileInPlace(paths[i], texts[i]);
    const std::vector<Finding> found = world.Finish();
    CheckFindings(found, paths, texts, "area.lst");
    fuzz::Check(world.StringSpaceUsed() >= 0, "negative string space");

    std::vector<std::unique_ptr<AreaModel>> areas;
    std::vector<const AreaModel*> world2;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto area = std::make_unique<AreaModel>();
        fuzz::Sink sink;
        ReadAreaText(*area, texts[i], paths[i], sink, sink, RoomLayout::Skipped);
        world2.push_back(area.get());
        areas.push_back(std::move(area));
    }
    // The first file alone, with the editor's model of it, as File > Check sees a file just opened.
    CheckFindings(CheckArea(*areas.front(), texts.front(), paths.front()), paths, texts, "area.lst");

    const spawn::Spawn placed = spawn::FirstReset(world2);
    SpawnLines(placed);
    const AreaModel& first = *areas.front();
    for (int room = 1; room <= first.Rooms.Count(); ++room) {
        const spawn::RoomView view = spawn::LookAt(first, room, placed);
        spawn::ExitsLine(view);
        for (const spawn::SeenLine& seen : view.mobiles)
            spawn::HeldLines(placed, seen.mobile, seen.thing);
        for (const spawn::SeenLine& seen : view.objects)
            spawn::HeldLines(placed, seen.mobile, seen.thing);
    }
    return 0;
}
