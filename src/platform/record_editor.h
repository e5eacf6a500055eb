#pragma once

#include <functional>
#include <string>

namespace tirnel {

// A vnum typed into an editor's field and committed: called inside the commit's step with the
// record's number and the vnum it had, so that what follows the vnum joins that one step. False
// when the new vnum was refused and the record has its old one back; the editor shows it again.
using VnumCommitted = std::function<bool(int index, const std::string& old)>;

// What the main window asks of every editor that shows one record at a time (mobiles, objects,
// triggers, helps, the map editor's room, shops), whatever its records: the window implements it
// with its own SelectRecord, SelectRoom, SelectShop ... and its RecordProtocol.
class RecordEditor {
public:
    virtual ~RecordEditor() = default;
    // The window's own select: commits the shown record, then shows record i, none outside 1..count.
    virtual void Select(int i) = 0;
    // The number of records the editor steps through.
    virtual int RecordCount() const = 0;
    // The record shown, 0 when none is.
    virtual int Shown() const = 0;
    // The controls hold edits that committing would write into the shown record.
    virtual bool HoldsEdits() const = 0;
    // Commits the shown record and goes on showing it, its fields as they are (Save As, Check, a
    // pick list or a drag about to use the records).
    virtual void CommitShown() = 0;
    // New or Open replaced the area under the editor: the record it showed is gone and nothing is
    // committed; a visible editor shows the new area's records.
    virtual void AreaReplaced() = 0;
};

}  // namespace tirnel
