#pragma once

#include <QString>
#include <deque>
#include <string>
#include <vector>

#include "areafile/reader.h"
#include "areafile/writer.h"
#include "model/table_files.h"
#include "platform/flag_picker.h"
#include "ui_support.h"

namespace tirnel::test {

// A flag picker that answers from a script and writes down what it was asked.
class ScriptedFlags : public FlagPicker {
public:
    std::string PickFlags(const FlagTable& table, int count, std::string_view current, const QString& caption) override
    {
        Asked.push_back({&table, count, std::string(current), caption});
        if (Answers.empty())
            return std::string(current);
        std::string answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    struct Call {
        const FlagTable* Table;
        int Count;
        std::string Current;
        QString Caption;
    };
    std::deque<std::string> Answers;
    std::vector<Call> Asked;
};

// A window alone on a stock area (or on an empty one when the corpus is absent: `loaded` says).
struct OneWindowOnStock : OneWindow {
    ScriptedFlags flags;
    bool loaded = false;

    explicit OneWindowOnStock(const char* file = nullptr)
    {
        context.flags = &flags;
        if (file && std::filesystem::exists(CorpusDir() / file)) {
            Recorder rec;
            loaded = ReadArea(area, (CorpusDir() / file).string(), rec, rec) == ReadResult::Complete;
        }
    }
    std::string Saved() const
    {
        NoStatus quiet;
        return AreaText(area, FileForm::WithCoords, quiet);
    }
};

}  // namespace tirnel::test
