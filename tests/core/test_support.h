#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <memory>

#include "areafile/reader.h"
#include "areafile/reporting.h"
#include "areafile/writer.h"

namespace tirnel::test {

// Records every status line and message, in order, as "show:", "step:", "hide", "error:", ...
class Recorder : public StatusDisplay, public MessageDisplay {
public:
    void ShowStatus(std::string_view text) override { log.push_back("show:" + std::string(text)); }
    void SetStatusStep(std::string_view text) override { log.push_back("step:" + std::string(text)); }
    void HideStatus() override { log.push_back("hide"); }
    void ShowMessage(MessageKind kind, std::string_view text) override
    {
        const char* k = kind == MessageKind::Error ? "error:" : kind == MessageKind::Warning ? "warning:" : "info:";
        log.push_back(k + std::string(text));
        messages.push_back(k + std::string(text));
    }
    std::vector<std::string> log;
    std::vector<std::string> messages;
};

// Lines joined by CR LF, as the files have them.
inline std::string Crlf(std::initializer_list<std::string_view> lines)
{
    std::string s;
    for (auto l : lines) {
        s.append(l);
        s.append("\r\n");
    }
    return s;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return std::move(s).str();
}

inline void WriteFile(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::filesystem::path CorpusDir() { return TIRNEL_CORPUS_DIR; }
inline std::filesystem::path SourceDir() { return TIRNEL_SOURCE_DIR; }
// Our own small area.
inline std::filesystem::path SamplePath() { return SourceDir() / "samples" / "tirnel.are"; }

// The stock areas that are area files (they begin with "#AREA"), in file name order; none when
// the corpus is absent.
inline std::vector<std::filesystem::path> StockAreas()
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(CorpusDir(), ec))
        if (entry.path().extension() == ".are" && ReadFile(entry.path()).rfind("#AREA", 0) == 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Reads a text as an area; the messages go to `rec`.
inline ReadResult Read(AreaModel& area, std::string_view text, Recorder& rec)
{
    return ReadAreaText(area, text, "test.are", rec, rec);
}

// A file read, saved and read again; `saved` is the text of the first save.
struct ReadBack {
    std::unique_ptr<AreaModel> first = std::make_unique<AreaModel>();
    std::unique_ptr<AreaModel> second = std::make_unique<AreaModel>();
    std::string saved;
    Recorder firstLog, secondLog;
};

inline std::unique_ptr<ReadBack> SaveAndRead(const std::string& text)
{
    auto r = std::make_unique<ReadBack>();
    Read(*r->first, text, r->firstLog);
    NoStatus quiet;
    r->saved = AreaText(*r->first, FileForm::WithCoords, quiet);
    EXPECT_EQ(Read(*r->second, r->saved, r->secondLog), ReadResult::Complete);
    // From the first save on, saving is a fixed point.
    AreaModel third;
    Recorder thirdLog;
    const std::string again = AreaText(*r->second, FileForm::WithCoords, quiet);
    EXPECT_EQ(Read(third, again, thirdLog), ReadResult::Complete);
    EXPECT_TRUE(AreaText(third, FileForm::WithCoords, quiet) == again) << "a second save differs from the first";
    return r;
}

// A room at a place on the map.
inline TRoomRec& AddRoom(AreaModel& area, const char* vnum, std::int32_t x, std::int32_t y, std::int32_t z = 0)
{
    TRoomRec& r = *area.Rooms.AppendNew();
    r.Vnum = vnum;
    r.HasCoords = true;
    r.X = x;
    r.Y = y;
    r.Z = z;
    return r;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// An object's applies as (location, modifier) pairs, in their order.
inline Pairs AppliesOf(const TObjRec& o)
{
    Pairs list;
    for (const TApplyRec& a : o.Applies)
        list.emplace_back(a.Location.str(), a.Modifier.str());
    return list;
}

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
public:
    TempDir()
    {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tirnel-test-XXXXXX").string();
        path_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace tirnel::test
