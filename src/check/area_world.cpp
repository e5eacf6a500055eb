// An area list and the open area within the world it lists.

#include <algorithm>
#include <filesystem>

#include "areafile/writer.h"
#include "check/check.h"
#include "check/server_stream.h"
#include "model/line_source.h"

namespace tirnel {

bool ReadWholeFile(const std::string& path, std::string& text, std::string& reason)
{
    FileByteSource file(path);
    if (!file.IsOpen()) {
        reason = file.Error();
        return false;
    }
    text.clear();
    char buffer[1 << 16];
    for (;;) {
        const std::ptrdiff_t n = file.Read(buffer, sizeof buffer);
        if (n < 0) {
            reason = file.Error();
            return false;
        }
        if (n == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

AreaList AreaListOf(std::string_view text, std::string_view folder)
{
    // The server reads the list a word at a time, as it reads the words of an area file: a word in
    // quotes runs to its closing quote, and a word it cannot end (over 255 characters, or running
    // into the end of the list without white space after it) stops it there.
    AreaList list;
    server::Stream in(text);
    std::string word;
    while (in.Word(word)) {
        if (word.starts_with('$')) {
            list.ended = true;
            break;
        }
        list.files.push_back(word.starts_with('/') ? word : std::string(folder) + word);
    }
    return list;
}

bool ReadAreaList(const std::string& path, AreaList& list, std::string& reason)
{
    std::string text;
    if (!ReadWholeFile(path, text, reason))
        return false;
    const std::size_t slash = path.rfind('/');
    list = AreaListOf(text, slash == std::string::npos ? std::string_view() : std::string_view(path).substr(0, slash + 1));
    return true;
}

std::string Rom24Text(const AreaModel& area)
{
    NoStatus status;
    return AreaText(area, FileForm::Rom24, status);
}

bool AreaInWorld::Load(const std::string& list, const std::string& areaPath, std::string& reason)
{
    AreaList names;
    if (!ReadAreaList(list, names, reason))
        return false;
    list_ = list;
    ended_ = names.ended;
    files_.clear();
    listed_ = false;
    std::error_code error;
    const bool areaExists = !areaPath.empty() && std::filesystem::exists(areaPath, error);
    for (std::string& path : names.files) {
        File file;
        file.area = areaExists && std::filesystem::equivalent(path, areaPath, error);
        listed_ = listed_ || file.area;
        if (!file.area && !ReadWholeFile(path, file.text, file.error) && file.error.empty())
            file.error = "cannot be read";
        file.path = std::move(path);
        files_.push_back(std::move(file));
    }
    areaPath_ = areaPath.empty() ? std::string("(new area)") : areaPath;
    return true;
}

std::vector<Finding> AreaInWorld::Check(const AreaModel& area, std::string* areaFile) const
{
    WorldCheck world;
    world.SetList(list_, ended_);
    const std::string text = Rom24Text(area);
    for (const File& file : files_) {
        if (file.area)
            world.AddFileInPlace(file.path, text, &area);
        else if (!file.error.empty())
            world.AddMissingFile(file.path, file.error);
        else
            world.AddFileInPlace(file.path, file.text);
    }
    const auto named = std::find_if(files_.begin(), files_.end(), [](const File& f) { return f.area; });
    if (named == files_.end())
        world.AddFileInPlace(areaPath_, text, &area);
    if (areaFile)
        *areaFile = named == files_.end() ? areaPath_ : named->path;
    return world.Finish();
}

}  // namespace tirnel
