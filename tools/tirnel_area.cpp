// tirnel-area: the core of the editor as a command, for scripts, tests and benchmarks.
//   tirnel-area dump FILE                          the model after reading, as JSON
//   tirnel-area convert IN OUT [--rom24] [--no-coords]
// Messages of the reader and the writer go to standard error; the exit status is 1 when either
// reported a failure, 2 for a wrong command line.

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "area_json.h"
#include "areafile/reader.h"
#include "areafile/writer.h"

using namespace tirnel;

namespace {

class CollectMessages : public MessageDisplay {
public:
    void ShowMessage(MessageKind kind, std::string_view text) override
    {
        std::cerr << (kind == MessageKind::Error ? "error: " : kind == MessageKind::Warning ? "warning: " : "")
                  << text << '\n';
        if (kind == MessageKind::Error)
            failed = true;
        messages.push_back({kind, std::string(text)});
    }
    std::vector<ReaderMessage> messages;
    bool failed = false;
};

int Usage()
{
    std::cerr << "usage: tirnel-area dump FILE\n"
                 "       tirnel-area convert IN OUT [--rom24] [--no-coords]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage();

    AreaModel area;
    NoStatus status;
    CollectMessages messages;

    if (args[0] == "dump" && args.size() == 2) {
        const ReadResult result = ReadArea(area, args[1], status, messages);
        const std::string json = AreaJson(area, messages.messages);
        std::fwrite(json.data(), 1, json.size(), stdout);
        return result == ReadResult::Complete && !messages.failed ? 0 : 1;
    }
    if (args[0] == "convert" && args.size() >= 3) {
        for (std::size_t i = 3; i < args.size(); ++i) {
            if (args[i] == "--rom24")
                area.SaveRom24 = true;
            else if (args[i] == "--no-coords")
                area.SaveWithCoords = false;
            else
                return Usage();
        }
        // The area keeps at most 255 characters of its path: a longer one is refused, not cut.
        if (args[2].size() > decltype(area.AreaPath)::Capacity) {
            messages.ShowMessage(MessageKind::Error, "Cannot save " + args[2] + ": the path is longer than " +
                                                         std::to_string(decltype(area.AreaPath)::Capacity) +
                                                         " characters.");
            return 1;
        }
        const ReadResult result = ReadArea(area, args[1], status, messages);
        if (result == ReadResult::CannotOpen || result == ReadResult::NotAnArea)
            return 1;
        area.AreaPath = args[2];
        const WriteResult written = WriteArea(area, status, messages);
        return result == ReadResult::Complete && written == WriteResult::Written && !messages.failed ? 0 : 1;
    }
    return Usage();
}
