// Reads any bytes as an area file: no crash, no hang, no sanitizer report, and the model stays
// within its capacities and consistent. The rooms are not laid out here (fuzz_automap does that),
// so that the reader gets its many inputs a second.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "areafile/reader.h"
#include "fuzz_support.h"

using namespace tirnel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    AreaModel area;
    fuzz::Sink sink;
    const ReadResult result = ReadAreaText(area, text, "fuzz.are", sink, sink, RoomLayout::Skipped);
    fuzz::Check(!sink.shown, "the status window stays shown after the read");
    fuzz::Check(result != ReadResult::CannotOpen, "text in memory reported as not opened");
    fuzz::Check((result == ReadResult::Complete) == (area.AreaPath == "fuzz.are"),
                "AreaPath set although the read did not complete, or not set although it did");
    fuzz::Check(result == ReadResult::Complete || sink.messages > 0, "an incomplete read without a message");
    fuzz::CheckArea(area, false);
    return 0;
}
