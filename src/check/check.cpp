// The check's front: files in, in the server's order; findings out, as the builder reads them.

#include <algorithm>
#include <unordered_map>

#include "check/world_state.h"

namespace tirnel {

using check::Num;

struct WorldCheck::State : check::State {};

WorldCheck::WorldCheck(bool single) : s_(std::make_unique<State>()) { s_->single = single; }
WorldCheck::~WorldCheck() = default;

void WorldCheck::AddFile(std::string_view path, std::string_view text, const AreaModel* area)
{
    AddFile(path, std::string(text), area);
}

void WorldCheck::AddFile(std::string_view path, std::string&& owned, const AreaModel* area)
{
    s_->texts.push_back(std::make_unique<std::string>(std::move(owned)));
    AddFileInPlace(path, *s_->texts.back(), area);
}

void WorldCheck::AddFileInPlace(std::string_view path, std::string_view text, const AreaModel* area)
{
    const int file = static_cast<int>(s_->files.size());
    s_->files.emplace_back(path);
    check::LoadFile(*s_, file, text);
    if (area)
        check::CheckLeftOut(*s_, file, *area, text);
}

void WorldCheck::AddMissingFile(std::string_view path, std::string_view reason)
{
    const int file = static_cast<int>(s_->files.size());
    s_->files.emplace_back(path);
    s_->Add(Severity::Stops, file, 0, RecordKind::None, {}, "the listed file cannot be read: " + std::string(reason),
            std::string(path) + ": " + std::string(reason));
}

void WorldCheck::SetList(std::string_view path, bool ended)
{
    s_->list = path;
    s_->listEnded = ended;
}

std::vector<Finding> WorldCheck::Finish()
{
    check::FinishWorld(*s_);
    // By file in the list's order, then by line; what has no line first.
    std::unordered_map<std::string_view, std::size_t> order;
    for (std::size_t i = 0; i < s_->files.size(); ++i)
        order.emplace(s_->files[i], i);
    std::vector<Finding> findings = std::move(s_->findings);
    std::stable_sort(findings.begin(), findings.end(), [&order](const Finding& a, const Finding& b) {
        const std::size_t fa = order[a.file], fb = order[b.file];
        return fa != fb ? fa < fb : a.line < b.line;
    });
    // The server reads on past the end of the list for its "$" and stops.
    if (!s_->listEnded)
        findings.push_back({Severity::Stops, s_->list, 0, RecordKind::None, {}, "the list does not end with a $ line",
                            "Fread_word: word too long."});
    return findings;
}

long WorldCheck::StringSpaceUsed() const { return s_->strings.Used(); }

std::vector<Finding> CheckArea(const AreaModel& area, std::string_view text, std::string_view path)
{
    WorldCheck world(true);
    world.AddFile(path, text, &area);
    return world.Finish();
}

bool IsError(Severity severity) { return severity == Severity::Stops || severity == Severity::Undefined; }

std::string_view SeverityWord(Severity severity)
{
    if (IsError(severity))
        return "error";
    return severity == Severity::Bug ? "warning" : "note";
}

std::string_view KindWord(RecordKind kind)
{
    switch (kind) {
    case RecordKind::None: return "";
    case RecordKind::Area: return "area";
    case RecordKind::Help: return "help";
    case RecordKind::Mobile: return "mobile";
    case RecordKind::Object: return "object";
    case RecordKind::Room: return "room";
    case RecordKind::Reset: return "reset";
    case RecordKind::Shop: return "shop";
    case RecordKind::Special: return "special";
    case RecordKind::Social: return "social";
    case RecordKind::Trigger: return "trigger";
    case RecordKind::Town: return "town";
    }
    return "";
}

std::string FormatFinding(const Finding& f)
{
    std::string s = f.file;
    if (f.line > 0)
        s += ":" + Num(f.line);
    s += ": ";
    s += SeverityWord(f.severity);
    s += ": ";
    s += f.text;
    if (!f.message.empty())
        s += " [" + f.message + "]";
    return s;
}

bool StopsServer(const std::vector<Finding>& findings)
{
    return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return IsError(f.severity); });
}

}  // namespace tirnel
