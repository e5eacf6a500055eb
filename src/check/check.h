#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/area_model.h"

namespace tirnel {

// What a stock Rom 2.4 server does with the fault.
enum class Severity {
    Stops,      // the server stops at boot (or never finishes booting)
    Undefined,  // the server writes outside its own memory: anything may follow
    Bug,        // the server logs a BUG line and goes on
    Silent,     // the server says nothing and holds something other than what was written
    Elsewhere,  // fine only if another area of the world supplies it (a file checked alone)
    LeftOut,    // the Rom 2.4 form cannot hold it and leaves it out
};

enum class RecordKind { None, Area, Help, Mobile, Object, Room, Reset, Shop, Special, Social, Trigger, Town };

struct Finding {
    Severity severity = Severity::Silent;
    std::string file;
    long line = 0;  // 0 when the finding has no line of its own
    RecordKind kind = RecordKind::None;
    std::string vnum;     // the record's vnum; for a reset, shop or special line its words
    std::string text;     // what is wrong and what the server makes of it
    std::string message;  // the server's own message, when it logs one

    friend bool operator==(const Finding&, const Finding&) = default;
};

// "error" for what stops the server or corrupts its memory, "warning" for its BUG lines, "note"
// for the rest.
std::string_view SeverityWord(Severity severity);
bool IsError(Severity severity);
// The name of a record kind as the machine-readable output gives it ("" for none).
std::string_view KindWord(RecordKind kind);
// One finding a line, as compilers print them: "file:line: severity: text [message]".
std::string FormatFinding(const Finding& finding);
// Whether a finding is an error: the server stops, or boots with its memory overwritten.
bool StopsServer(const std::vector<Finding>& findings);

// Checks the files of a world in the order the server loads them: a reset, shop or special may
// only name what this file or a file before it defines; exits are linked once all are loaded.
// The files are read when the findings are asked for, on several threads; the findings do not
// depend on how many.
class WorldCheck {
public:
    // `single`: one file checked alone; what it names from elsewhere is reported as such.
    explicit WorldCheck(bool single = false);
    ~WorldCheck();
    WorldCheck(const WorldCheck&) = delete;
    WorldCheck& operator=(const WorldCheck&) = delete;

    // The next file: `text` is what the server reads; `area`, when given, is the editor's model
    // of it, for what the Rom 2.4 form leaves out.
    void AddFile(std::string_view path, std::string_view text, const AreaModel* area = nullptr);
    // The same, keeping the text instead of a copy of it.
    void AddFile(std::string_view path, std::string&& text, const AreaModel* area = nullptr);
    // The same over a text that stays where it is until Finish has returned (a mapped file); the
    // model, too, when given.
    void AddFileInPlace(std::string_view path, std::string_view text, const AreaModel* area = nullptr);
    // A listed file that cannot be read.
    void AddMissingFile(std::string_view path, std::string_view reason);
    // A file by its path, read (mapped) when the world is checked, by the thread that reads it; one
    // that cannot be read is checked as a missing file.
    void AddFileByPath(std::string_view path);
    // The files given by path that could not be read, and why, in the world's order (once the
    // findings have been asked for).
    std::vector<std::pair<std::string, std::string>> Unreadable() const;
    // The area list the files come from, named where the list itself is at fault; `ended` is
    // whether it has its "$".
    void SetList(std::string_view path, bool ended = true);
    // The findings of every file, then those that need the whole world (exits, first reset,
    // string space).
    std::vector<Finding> Finish();

    // Bytes of the server's string space the files took, as it counts them.
    long StringSpaceUsed() const;
    // At most `most` threads read the files (1: all on the caller's; 0, the default: half the
    // processors the machine has free, up to 8, none of its own where most of them are busy, and
    // fewer for a small world).
    void SetThreads(unsigned most);

private:
    struct State;
    std::unique_ptr<State> s_;
};

// One area alone. `text` is the file the server reads (for an open area, its Rom 2.4 form).
std::vector<Finding> CheckArea(const AreaModel& area, std::string_view text, std::string_view path);

// The open area as a save in the Rom 2.4 form would write it, whatever form the builder chose.
std::vector<Finding> CheckRom24Form(const AreaModel& area, std::string_view path);

// An area list as the server reads it: the words up to one that begins with "$", each a file in
// the list's folder unless it is an absolute path.
struct AreaList {
    std::vector<std::string> files;
    bool ended = false;  // the list has its "$"
};
// False with the reason when the list cannot be read.
bool ReadAreaList(const std::string& path, AreaList& list, std::string& reason);
// The same over the text of a list; `folder` (with its "/", or empty) leads each relative name.
AreaList AreaListOf(std::string_view text, std::string_view folder);
// The whole of a file; false with the reason.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& reason);

// The text a save in the Rom 2.4 form writes.
std::string Rom24Text(const AreaModel& area);

// The open area in its world, as the editor checks it: the other files of an area list read
// once, then checked with the area's Rom 2.4 form in place of its file as often as it changes.
class AreaInWorld {
public:
    // Reads the list and every file it names but the area's own (`areaPath`, which may be empty
    // for an area never saved). False with the reason when the list cannot be read; a listed file
    // that cannot be read is a finding of the check.
    bool Load(const std::string& list, const std::string& areaPath, std::string& reason);
    // The world with the area as it is now; a list that does not name the area has it loaded
    // after its last file. `areaFile`, when given, gets the name the area's findings carry.
    std::vector<Finding> Check(const AreaModel& area, std::string* areaFile = nullptr) const;
    // Whether the list names the area's file.
    bool AreaListed() const { return listed_; }
    const std::string& List() const { return list_; }

private:
    struct File {
        std::string path;
        std::string text;
        std::string error;  // why it cannot be read
        bool area = false;  // the open area's file
    };
    std::string list_;
    bool ended_ = true;
    std::vector<File> files_;
    bool listed_ = false;
    std::string areaPath_;
};

// The server's string space and how much the stock world uses of it.
constexpr long StringSpaceSize = 1413120;
constexpr long StringSpaceReserve = 4608;  // the longest string: the server stops this far short
constexpr long StockStringSpace = 1382899;

}  // namespace tirnel
