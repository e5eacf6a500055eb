#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/area_model.h"

namespace tirnel {

struct AreaChange;
struct HistoryStep;

// What the document keeps with the area: the steps of its history and its listeners. Only the
// door (document/document.h) reads and writes it.
struct AreaHistory final : AreaAttachment {
    AreaHistory();
    ~AreaHistory() override;
    AreaHistory(const AreaHistory&) = delete;
    AreaHistory& operator=(const AreaHistory&) = delete;

    // The steps point into the records the area is about to release.
    void ReleaseRecords() override;

    std::vector<std::unique_ptr<HistoryStep>> Steps;
    std::size_t Done = 0;        // Steps[0, Done) are in the model
    std::ptrdiff_t Saved = 0;    // the value of Done at the last save or read; -1 when out of reach
    std::unique_ptr<HistoryStep> Open;  // the step the open edits build
    int Depth = 0;
    std::string MergeKey;  // of the last step, while the next may join it
    std::vector<std::pair<int, std::function<void(const AreaChange&)>>> Listeners;
    int NextListener = 1;
};

// The area's history, made at its first use; an area that has none yet reads as an empty one.
AreaHistory& HistoryOf(AreaModel& area);
const AreaHistory& HistoryOf(const AreaModel& area);

}  // namespace tirnel
