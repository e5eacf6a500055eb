// An area list and the open area within the world it lists.

#include <algorithm>
#include <filesystem>

#include "areafile/writer.h"
#include "check/check.h"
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

bool ReadAreaList(const std::string& path, AreaList& list, std::string& reason)
{
    std::string text;
    if (!ReadWholeFile(path, text, reason))
        return false;
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    list = {};
    for (std::size_t at = 0;;) {
        at = text.find_first_not_of(" \t\r\n\v\f", at);
        if (at == std::string::npos)
            return true;
        const std::size_t end = std::min(text.find_first_of(" \t\r\n\v\f", at), text.size());
        const std::string word = text.substr(at, end - at);
        if (word[0] == '$') {
            list.ended = true;
            return true;
        }
        list.files.push_back(word[0] == '/' ? word : folder + word);
        at = end;
    }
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
