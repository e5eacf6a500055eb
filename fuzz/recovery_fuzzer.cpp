// Any bytes as a recovery file found at start: no crash, no hang, no sanitizer report; what parses
// is written again by RecoveryBytes to the same recovery. The bytes are also signed with a right
// check line, so that the fuzzer gets past the check into the lines before it, and the area of
// what then parses is read as a restore reads it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "areafile/reader.h"
#include "fuzz_support.h"
#include "recovery/recovery_file.h"

using namespace tirnel;

namespace {

// The check line a recovery file ends with, as the program writes it (FNV-1a, 64 bits, in hex);
// Signed() below fails the run when this no longer matches RecoveryBytes.
std::string CheckLine(std::string_view body)
{
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : body) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    std::string line = "check 0000000000000000\n";
    for (std::size_t i = 21; h != 0; --i, h >>= 4)
        line[i] = "0123456789abcdef"[h & 15];
    return line;
}

std::string Signed(std::string_view body)
{
    static const bool same = [] {
        const std::string made = RecoveryBytes({"a.are", 1, true, false}, "#AREA\n");
        const std::size_t body = made.size() - CheckLine({}).size();
        return made == made.substr(0, body) + CheckLine(std::string_view(made).substr(0, body));
    }();
    fuzz::Check(same, "the check line is no longer made as the program makes it");
    return std::string(body) + CheckLine(body);
}

void Parsed(const Recovery& r)
{
    const std::optional<Recovery> again = ParseRecovery(RecoveryBytes(r.Info, r.AreaText));
    fuzz::Check(again.has_value(), "a parsed recovery written again does not parse");
    fuzz::Check(again->AreaText == r.AreaText && again->Info.AreaPath == r.Info.AreaPath &&
                    again->Info.ChangedAt == r.Info.ChangedAt && again->Info.SaveRom24 == r.Info.SaveRom24 &&
                    again->Info.SaveWithCoords == r.Info.SaveWithCoords,
                "a parsed recovery written again parses to another");
    AreaModel area;
    fuzz::Sink sink;
    fuzz::CheckArea(area, ReadAreaText(area, r.AreaText, r.Info.AreaPath, sink, sink) == ReadResult::Complete);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<Recovery> r = ParseRecovery(bytes))
        Parsed(*r);
    if (const std::optional<Recovery> r = ParseRecovery(Signed(bytes)))
        Parsed(*r);
    return 0;
}
