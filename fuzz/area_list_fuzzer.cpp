// Any bytes as an area list: the files it names are those a server loads from it, word by word as
// the check's own server stream reads words, and it ends where the server finds its "$". The world
// it names is then checked with every file missing, as a list in an empty folder: each finding
// names the list or a file of it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "check/check.h"
#include "check/server_stream.h"
#include "fuzz_support.h"

using namespace tirnel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const AreaList list = AreaListOf(text, "lists/");

    // The server: a word at a time up to one that begins with "$"; a word it cannot read stops it.
    server::Stream in(text);
    std::string word;
    std::size_t files = 0;
    bool ended = false;
    while (in.Word(word)) {
        if (!word.empty() && word[0] == '$') {
            ended = true;
            break;
        }
        fuzz::Check(files < list.files.size(), "a file the server loads is not in the list");
        const std::string& named = list.files[files++];
        fuzz::Check(named == (word.starts_with('/') ? word : "lists/" + word), "a file named otherwise than the server names it");
    }
    fuzz::Check(files == list.files.size(), "a file in the list that the server does not load");
    fuzz::Check(ended == list.ended, "the list ends otherwise than for the server");

    WorldCheck world;
    world.SetList("lists/area.lst", list.ended);
    for (const std::string& file : list.files)
        world.AddMissingFile(file, "No such file or directory");
    const std::vector<Finding> found = world.Finish();
    for (const Finding& f : found) {
        fuzz::Check(!f.text.empty(), "a finding without text");
        fuzz::Check(f.file == "lists/area.lst" ||
                        std::find(list.files.begin(), list.files.end(), f.file) != list.files.end(),
                    "a finding of a file not listed");
    }
    const bool unended = std::any_of(found.begin(), found.end(), [](const Finding& f) {
        return f.file == "lists/area.lst" && f.message == "Fread_word: word too long.";
    });
    fuzz::Check(unended == !list.ended, "a list without its $ not found stopping the server");
    return 0;
}
