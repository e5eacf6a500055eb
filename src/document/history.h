#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tirnel {

struct AreaChange;
struct HistoryStep;

// What the document keeps beside the area: the steps of its history and its listeners. Only the
// door (document/document.h) reads and writes it.
struct AreaHistory {
    AreaHistory();
    ~AreaHistory();
    AreaHistory(const AreaHistory&) = delete;
    AreaHistory& operator=(const AreaHistory&) = delete;

    std::vector<std::unique_ptr<HistoryStep>> Steps;
    std::size_t Done = 0;        // Steps[0, Done) are in the model
    std::ptrdiff_t Saved = 0;    // the value of Done at the last save or read; -1 when out of reach
    std::unique_ptr<HistoryStep> Open;  // the step the open edits build
    int Depth = 0;
    std::string MergeKey;  // of the last step, while the next may join it
    std::vector<std::pair<int, std::function<void(const AreaChange&)>>> Listeners;
    int NextListener = 1;
};

}  // namespace tirnel
