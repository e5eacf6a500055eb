// tirnel-area: the core of the editor as a command, for scripts, tests and benchmarks.
//   tirnel-area dump FILE                          the model after reading, as JSON
//   tirnel-area convert IN OUT [--rom24] [--no-coords]
//   tirnel-area check FILE...                      what a Rom 2.4 server would refuse or change
//   tirnel-area check --list area.lst              the same over a world, in the server's order
//   tirnel-area check --format json ...            the findings as one JSON array
//   tirnel-area map FILE [--svg OUT] [--png OUT] [--level Z | --all-levels] [--zoom PERCENT] [--no-labels]
//                                                  a picture of one level of the map, or of all
//   tirnel-area renumber IN OUT --to FIRST [--rom24] [--no-coords]
//                                                  the area moved to the vnums from FIRST on
//   tirnel-area spawn FILE... | --list area.lst    what the first reset of the files places
// Messages of the reader and the writer go to standard error; the exit status is 1 when either
// reported a failure, 2 for a wrong command line. The check prints one finding a line on standard
// output and exits with 1 when something would stop the server, 2 when a file cannot be read.

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <cstdint>
#include <malloc.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "area_json.h"
#include "json_writer.h"
#include "areafile/reader.h"
#include "areafile/save_file.h"
#include "mapcore/map_svg.h"
#include "mapcore/zoom.h"
#include "areafile/writer.h"
#include "check/check.h"
#include "spawn/spawn_lines.h"
#include "model/line_source.h"
#include "model/text_ops.h"
#include "vnums/renumber.h"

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

// A command runs once and ends, and its memory (some megabytes for the stock world) goes back only
// when the process ends. So its heap grows in large steps and, where the system offers them, in
// 2 MB pages: the kernel then maps it in a few faults instead of one for every 4 KB page. (The
// check's threads keep heaps of their own: sharing this one, they wait for each other's
// allocations, which costs more than their faults.) A stretch of the heap gets such pages only if
// nothing in it was touched before it is marked for them, and malloc writes a header after each
// block it hands out: so a first block finds the heap's end, a second one reaches from there to
// just short of the next 2 MB boundary, and the heap above the boundary is marked while still
// untouched. Both blocks are kept (the second is never touched: it costs addresses, not memory).
// Nothing is arranged where the process's data has a limit, which a step of the heap could use
// up at once, nor under the address sanitizer, whose memory is its own.
void OneLargeHeap()
{
#ifndef __SANITIZE_ADDRESS__
    rlimit data{};
    if (::getrlimit(RLIMIT_DATA, &data) != 0 || data.rlim_cur != RLIM_INFINITY)
        return;
    constexpr std::uintptr_t HugePage = 2 << 20;
    constexpr std::uintptr_t Page = 4096;
    constexpr int Step = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, Step);
    mallopt(M_TOP_PAD, Step);
    mallopt(M_TRIM_THRESHOLD, 4 * Step);
    const auto first = reinterpret_cast<std::uintptr_t>(std::malloc(Page));
    const std::uintptr_t boundary = (first + 3 * Page + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t gap = boundary - first - 2 * Page;
    const auto second = reinterpret_cast<std::uintptr_t>(std::malloc(gap));
    const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0)) & ~(HugePage - 1);
    // Where malloc took both from the heap's end, one after the other.
    if (first != 0 && second > first && second < first + 2 * Page && end > boundary)
        ::madvise(reinterpret_cast<void*>(boundary), end - boundary, MADV_HUGEPAGE);
#endif
}

// What the server does, in one word a severity.
std::string_view ServerWord(Severity severity)
{
    switch (severity) {
    case Severity::Stops: return "stops";
    case Severity::Undefined: return "undefined";
    case Severity::Bug: return "bug";
    case Severity::Silent: return "silent";
    case Severity::Elsewhere: return "elsewhere";
    case Severity::LeftOut: return "left-out";
    }
    return "";
}

int Usage()
{
    std::cerr << "usage: tirnel-area dump FILE\n"
                 "       tirnel-area convert IN OUT [--rom24] [--no-coords]\n"
                 "       tirnel-area check [--format text|json] FILE...\n"
                 "       tirnel-area check [--format text|json] --list area.lst\n"
                 "       tirnel-area map FILE [--svg OUT] [--png OUT] [--level Z | --all-levels] [--zoom PERCENT] [--no-labels]\n"
                 "       tirnel-area renumber IN OUT --to FIRST [--rom24] [--no-coords]\n"
                 "       tirnel-area spawn FILE... | --list area.lst\n";
    return 2;
}

// The findings for editors and continuous integration: one array, a finding an object.
std::string FindingsJson(const std::vector<Finding>& findings)
{
    std::string out;
    JsonWriter json(out);
    json.BeginArray();
    for (const Finding& f : findings) {
        json.BeginObject();
        // Paths and the texts that name them are the system's bytes; the area's own words are
        // Windows-1252.
        json.Key("file").Text(f.file);
        if (f.line > 0)
            json.Key("line").Value(static_cast<long long>(f.line));
        else
            json.Key("line").Null();
        json.Key("severity").Value(SeverityWord(f.severity));
        json.Key("server").Value(ServerWord(f.severity));
        const std::string_view kind = KindWord(f.kind);
        if (kind.empty())
            json.Key("kind").Null();
        else
            json.Key("kind").Value(kind);
        if (f.vnum.empty())
            json.Key("vnum").Null();
        else
            json.Key("vnum").Value(f.vnum);
        json.Key("text").Text(f.text);
        if (f.message.empty())
            json.Key("message").Null();
        else
            json.Key("message").Value(f.message);
        json.EndObject();
    }
    json.EndArray();
    out += '\n';
    return out;
}

int Check(const std::vector<std::string>& args)
{
    // The words after "check" and its format, taken where they are.
    std::span<const std::string> words(args.begin() + 1, args.end());
    bool asJson = false;
    if (words.size() >= 2 && words[0] == "--format") {
        if (words[1] != "json" && words[1] != "text")
            return Usage();
        asJson = words[1] == "json";
        words = words.subspan(2);
    }
    const bool world = words.size() == 2 && words[0] == "--list";
    AreaList list;
    if (world) {
        std::string reason;
        if (!ReadAreaList(words[1], list, reason)) {
            std::cerr << "error: Cannot read " << words[1] << ": " << reason << ".\n";
            return 2;
        }
    } else {
        for (const std::string& f : words)
            if (f.starts_with("--"))
                return Usage();
    }
    const std::span<const std::string> files = world ? std::span<const std::string>(list.files) : words;
    if (files.empty() && !world)
        return Usage();

    bool unreadable = false;
    bool stops = false;
    // The files are read by the check, each by the thread that checks it. A file is what the
    // server reads: the program's own lines in it are found as the server meets them, so the
    // editor's model of it is not needed.
    const auto finish = [&](WorldCheck& check) {
        std::vector<Finding> findings = check.Finish();
        for (const auto& [path, reason] : check.Unreadable()) {
            std::cerr << "error: Cannot read " << path << ": " << reason << ".\n";
            unreadable = true;
        }
        return findings;
    };
    // As JSON, every file's findings go into one array, written at the end.
    std::vector<Finding> all;
    const auto print = [&](std::vector<Finding> findings) {
        stops = stops || StopsServer(findings);
        if (asJson) {
            std::move(findings.begin(), findings.end(), std::back_inserter(all));
            return;
        }
        std::string out;
        for (const Finding& f : findings)
            out += FormatFinding(f) + '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
    };
    // The world's check is kept to the end of the process: its mapped files and tables go with
    // the process at _Exit below, instead of being unmapped and freed one by one.
    std::optional<WorldCheck> kept;
    if (world) {
        WorldCheck& check = kept.emplace();
        check.SetList(words[1], list.ended);
        for (const std::string& path : files)
            check.AddFileByPath(path);
        print(finish(check));
    } else {
        for (const std::string& path : files) {
            WorldCheck check(true);
            check.AddFileByPath(path);
            print(finish(check));
        }
    }
    if (asJson) {
        const std::string out = FindingsJson(all);
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    std::fflush(stdout);
    std::_Exit(unreadable ? 2 : stops ? 1 : 0);
}

// The whole of a number argument, or false.
bool WholeNumber(const std::string& text, long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= INT32_MIN && value <= INT32_MAX;
}

// A PNG needs text drawn in a real font, so it is painted by the map view's own painter, which
// needs Qt's Gui library: that lives in the helper tirnel-map-png beside this command, so that the
// other commands do not pay for loading Qt at every start.
bool WritePng(const std::string& area, const std::string& png, const MapPictureOptions& options)
{
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string helper = n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string();
    helper = helper.substr(0, helper.rfind('/') + 1) + "tirnel-map-png";
    if (::access(helper.c_str(), X_OK) != 0) {
        std::cerr << "error: Cannot write " << png << ": " << helper << " is missing (it is built with the editor).\n";
        return false;
    }
    std::vector<std::string> words{helper,
                                   area,
                                   png,
                                   std::to_string(options.Level),
                                   std::to_string(options.Zoom),
                                   options.Labels ? "labels" : "no-labels",
                                   options.AllLevels ? "all-levels" : "one-level"};
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, helper.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        std::cerr << "error: Cannot write " << png << ": " << helper << " does not start.\n";
        return false;
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int Map(const std::vector<std::string>& args, AreaModel& area, StatusDisplay& status, CollectMessages& messages)
{
    std::string svg, png;
    MapPictureOptions options;
    bool levelGiven = false;
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        long n = 0;
        if (a == "--svg" && hasValue)
            svg = args[++i];
        else if (a == "--png" && hasValue)
            png = args[++i];
        else if (a == "--level" && hasValue && WholeNumber(args[i + 1], n))
            options.Level = static_cast<std::int32_t>(n), levelGiven = true, ++i;
        else if (a == "--zoom" && hasValue && WholeNumber(args[i + 1], n) && n >= MinZoom && n <= MaxZoom)
            options.Zoom = static_cast<int>(n), ++i;
        else if (a == "--no-labels")
            options.Labels = false;
        else if (a == "--all-levels")
            options.AllLevels = true;
        else
            return Usage();
    }
    if (options.AllLevels && levelGiven)
        return Usage();
    if (svg.empty() && png.empty())
        return Usage();
    const ReadResult result = ReadArea(area, args[1], status, messages);
    if (result == ReadResult::CannotOpen || result == ReadResult::NotAnArea)
        return 1;
    if (!levelGiven)
        options.Level = FirstLevel(area);
    bool failed = result != ReadResult::Complete || messages.failed;
    if (!svg.empty()) {
        const std::string reason = SaveFile(svg, MapSvg(area, options));
        if (!reason.empty()) {
            std::cerr << "error: Cannot write " << svg << ": " << reason << '\n';
            failed = true;
        }
    }
    if (!png.empty() && !WritePng(args[1], png, options))
        failed = true;
    return failed ? 1 : 0;
}

// The files, read by the editor's reader, as one world in the given order; their first reset, one
// fact a line (see SpawnLines).
int SpawnCommand(const std::vector<std::string>& args)
{
    std::vector<std::string> files;
    const bool world = args.size() == 3 && args[1] == "--list";
    if (world) {
        AreaList list;
        std::string reason;
        if (!ReadAreaList(args[2], list, reason)) {
            std::cerr << "error: Cannot read " << args[2] << ": " << reason << ".\n";
            return 2;
        }
        files = std::move(list.files);
    } else {
        files.assign(args.begin() + 1, args.end());
        for (const std::string& f : files)
            if (f.starts_with("--"))
                return Usage();
    }
    if (files.empty() && !world)
        return Usage();
    std::vector<std::unique_ptr<AreaModel>> areas;
    std::vector<const AreaModel*> order;
    bool failed = false;
    bool unreadable = false;
    NoStatus status;
    // Only the reader's errors matter here: its warnings are about what the editor's windows show.
    class Errors : public MessageDisplay {
    public:
        void ShowMessage(MessageKind kind, std::string_view text) override
        {
            if (kind == MessageKind::Error)
                texts.emplace_back(text);
        }
        std::vector<std::string> texts;
    };
    for (const std::string& path : files) {
        auto area = std::make_unique<AreaModel>();
        Errors messages;
        const ReadResult result = ReadArea(*area, path, status, messages);
        if (result != ReadResult::NotAnArea)
            for (const std::string& text : messages.texts)
                std::cerr << "error: " << path << ": " << text << '\n';
        // A file of socials has no "#AREA" line and nothing to place.
        if (result == ReadResult::NotAnArea)
            continue;
        if (result == ReadResult::CannotOpen) {
            unreadable = true;
            continue;
        }
        failed = failed || result != ReadResult::Complete || !messages.texts.empty();
        order.push_back(area.get());
        areas.push_back(std::move(area));
    }
    std::string out = "# tirnel spawn: the first reset, lines sorted; ? marks what depends on chance\n";
    for (const std::string& line : spawn::SpawnLines(spawn::FirstReset(order)))
        out += line + '\n';
    out += "# end\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::_Exit(unreadable ? 2 : failed ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv)
{
    OneLargeHeap();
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
    if ((args[0] == "convert" || args[0] == "renumber") && args.size() >= 3) {
        const bool renumber = args[0] == "renumber";
        std::string first;
        bool rom24 = false;
        bool withCoords = true;
        for (std::size_t i = 3; i < args.size(); ++i) {
            if (args[i] == "--rom24")
                rom24 = true;
            else if (args[i] == "--no-coords")
                withCoords = false;
            else if (renumber && args[i] == "--to" && i + 1 < args.size())
                first = args[++i];
            else
                return Usage();
        }
        if (renumber && !IsNumber(first))
            return Usage();
        // The area keeps at most 255 characters of its path: a longer one is refused, not cut.
        if (args[2].size() > decltype(area.AreaPath)::Capacity) {
            messages.ShowMessage(MessageKind::Error, "Cannot save " + args[2] + ": the path is longer than " +
                                                         std::to_string(decltype(area.AreaPath)::Capacity) +
                                                         " characters.");
            return 1;
        }
        // Rooms are laid out only for a save that writes their positions.
        const FileForm form = FormOf(rom24, withCoords);
        const RoomLayout layout = form == FileForm::WithCoords ? RoomLayout::Placed : RoomLayout::Skipped;
        const ReadResult result = ReadArea(area, args[1], status, messages, layout);
        if (result == ReadResult::CannotOpen || result == ReadResult::NotAnArea)
            return 1;
        if (renumber) {
            const RenumberResult moved = RenumberArea(area, ParseNumber(first));
            if (moved.refused) {
                messages.ShowMessage(MessageKind::Error, args[1] + ": " + moved.message);
                return 1;
            }
            std::cerr << args[1] << ": " << moved.message << '\n';
        }
        area.AreaPath = args[2];
        const WriteResult written = WriteArea(area, form, status, messages);
        return result == ReadResult::Complete && written == WriteResult::Written && !messages.failed ? 0 : 1;
    }
    if (args[0] == "check")
        return Check(args);
    if (args[0] == "map" && args.size() >= 2)
        return Map(args, area, status, messages);
    if (args[0] == "spawn")
        return SpawnCommand(args);
    return Usage();
}
