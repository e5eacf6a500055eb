#pragma once

#include <QObject>
#include <QScrollBar>
#include <QString>
#include <functional>

#include "document/document.h"
#include "model/table.h"
#include "platform/dialogs.h"
#include "platform/field_binder.h"
#include "platform/record_editor.h"

namespace tirnel {

// The part of the area a record editor shows.
constexpr AreaPart PartOf(const THelpRec*) { return AreaPart::Helps; }
constexpr AreaPart PartOf(const TMobRec*) { return AreaPart::Mobs; }
constexpr AreaPart PartOf(const TObjRec*) { return AreaPart::Objs; }
constexpr AreaPart PartOf(const TShopRec*) { return AreaPart::Shops; }
constexpr AreaPart PartOf(const TSpecialRec*) { return AreaPart::Specials; }
constexpr AreaPart PartOf(const TTriggerRec*) { return AreaPart::Triggers; }

// The label of the step a commit of the record makes.
inline std::string StepLabel(const THelpRec&) { return "edit help"; }
inline std::string StepLabel(const TMobRec& r) { return "edit mobile " + r.Vnum.str(); }
inline std::string StepLabel(const TObjRec& r) { return "edit object " + r.Vnum.str(); }
inline std::string StepLabel(const TRoomRec& r) { return "edit room " + r.Vnum.str(); }
inline std::string StepLabel(const TShopRec& r) { return "edit shop " + r.Keeper.str(); }
inline std::string StepLabel(const TSpecialRec&) { return "edit special"; }
inline std::string StepLabel(const TTriggerRec& r) { return "edit trigger " + r.Vnum.str(); }

// The part every record editor shares: which record is shown, its fields bound to the controls,
// the scroll bar that steps through the table and the guard that keeps the editor's own moves of
// it from selecting again. Each window keeps its own SelectRecord (SelectHelp, SelectShop ...)
// and calls Select here; what a window shows beyond its bound fields it does in OnShow and
// OnShowNone.
//
// Select(i): when a record is shown (1..count) it is committed first, the bound fields cut to
// their widths; then record i is shown, or none when i is outside 1..count. Save As selects -1,
// hiding the editor 0. Committing a record whose fields changed is one step of the area's history.
template <class Rec>
class RecordProtocol {
public:
    template <int Cap>
    RecordProtocol(AreaModel& area, Table<Rec, Cap>& table)
        : area_(area), count_([&table] { return static_cast<int>(table.Count()); }),
          at_([&table](int i) -> Rec& { return table[i]; })
    {
        // What another window, an undo or a redo changed in the table is shown at once, so that
        // the next commit does not write the old texts back.
        listening_ = Listen(area, [this](const AreaChange& change) { Heard(change); });
    }
    RecordProtocol(const RecordProtocol&) = delete;
    RecordProtocol& operator=(const RecordProtocol&) = delete;

    FieldBinder<Rec>& Fields() { return fields_; }

    // After record i was put into the bound controls (and the scroll bar moved to it).
    std::function<void(int i)> OnShow;
    // After the bound controls were emptied because i is outside 1..count.
    std::function<void(int i)> OnShowNone;
    // Commits what the binder does not hold (lists, flags kept elsewhere); true when it changed
    // the record.
    std::function<bool(Rec&)> OnCommit;
    // The controls outside the binder hold edits that OnCommit would store.
    std::function<bool(const Rec&)> OnHoldsEdits;
    // A commit changed the record's vnum.
    VnumCommitted OnVnumCommitted;

    int Shown() const { return shown_; }
    int Count() const { return count_(); }
    bool ShowsRecord() const { return shown_ >= 1 && shown_ <= count_(); }
    // The record shown, 0 when none is (also after -1 or a number past the count).
    int ShownOrNone() const { return ShowsRecord() ? shown_ : 0; }
    Rec* ShownRecord() { return ShowsRecord() ? &at_(shown_) : nullptr; }

    void Select(int i)
    {
        const Guard guard(*this);
        Commit();
        Show(i);
    }

    // Shows record i again as the table holds it now, committing nothing.
    void Reshow()
    {
        const Guard guard(*this);
        fields_.Forget();
        Show(shown_);
    }

private:
    void Show(int i)
    {
        shown_ = i;
        shownRecord_ = ShowsRecord() ? &at_(i) : nullptr;
        if (ShowsRecord()) {
            fields_.Show(at_(i));
            if (bar_)
                bar_->setValue(i);
            if (OnShow)
                OnShow(i);
        } else {
            fields_.ShowNone();
            if (OnShowNone)
                OnShowNone(i);
        }
    }

    void Heard(const AreaChange& change)
    {
        if (committing_ || change.Everything() || !change.Touches(PartOf(static_cast<const Rec*>(nullptr))))
            return;
        if (shown_ < 1)
            return;
        // The record shown may have moved in its table, or gone.
        int at = 0;
        for (int k = 1; k <= count_() && !at; ++k)
            if (&at_(k) == shownRecord_)
                at = k;
        const bool undoing = change.How != AreaChange::Cause::Edit;
        if (at == 0) {
            fields_.Forget();
            Show(std::min(shown_, count_()));
            return;
        }
        // Typing of the builder's own is kept when another window changed the table.
        if (undoing || !HoldsEditsAt(at)) {
            shown_ = at;
            Reshow();
        } else {
            shown_ = at;
        }
        if (bar_)
            SetScrollRange(1, std::max(1, count_()));
    }

    bool HoldsEditsAt(int at) const
    {
        const Rec& record = at_(at);
        return fields_.Differs(record) || (OnHoldsEdits && OnHoldsEdits(record));
    }

public:

    // Commits the shown record and keeps showing it; true when a field changed.
    bool Commit()
    {
        if (!ShowsRecord()) {
            fields_.Forget();
            return false;
        }
        Rec& record = at_(shown_);
        // One step of the history; a commit that changes nothing leaves none.
        const bool was = std::exchange(committing_, true);
        const struct Restore {
            bool& flag;
            bool was;
            ~Restore() { flag = was; }
        } restore{committing_, was};
        bool changed = false;
        bool refused = false;
        {
            Change edit(area_, StepLabel(record));
            edit.Touch(record);
            std::string old;
            if constexpr (requires { record.Vnum; })
                old = record.Vnum.str();
            changed = fields_.Store(record);
            if (OnCommit)
                changed = OnCommit(record) || changed;
            if constexpr (requires { record.Vnum; })
                if (OnVnumCommitted && record.Vnum.view() != old)
                    refused = !OnVnumCommitted(shown_, old);
        }
        if (refused)
            Reshow();
        return changed;
    }

    // The controls hold edits that a commit would write into the shown record.
    bool HoldsEdits() const
    {
        if (shown_ < 1 || shown_ > count_())
            return false;
        const Rec& record = at_(shown_);
        return fields_.Differs(record) || (OnHoldsEdits && OnHoldsEdits(record));
    }

    // No record is shown any more and nothing will be committed (it was deleted); the controls
    // stay as they are until the next Select.
    void Forget()
    {
        shown_ = 0;
        shownRecord_ = nullptr;
        fields_.Forget();
    }

    // The scroll bar that steps through the records: a move by the user selects its position with
    // the window's own select; the editor's own moves are guarded.
    void AttachScrollBar(QScrollBar& bar, std::function<void(int)> select)
    {
        bar_ = &bar;
        QObject::connect(&bar, &QScrollBar::valueChanged, &bar, [this, select = std::move(select)](int position) {
            if (!guard_)
                select(position);
        });
    }
    QScrollBar* ScrollBar() const { return bar_; }
    // Range and position, set without selecting.
    void SetScrollRange(int minimum, int maximum)
    {
        if (!bar_)
            return;
        const Guard guard(*this);
        bar_->setRange(minimum, maximum);
    }
    void SetScrollPosition(int position)
    {
        if (!bar_)
            return;
        const Guard guard(*this);
        bar_->setValue(position);
    }

    // Set while the editor moves its own scroll bar.
    bool Guarded() const { return guard_; }
    class Guard {
    public:
        explicit Guard(RecordProtocol& p) : p_(p), was_(p.guard_) { p_.guard_ = true; }
        ~Guard() { p_.guard_ = was_; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        RecordProtocol& p_;
        bool was_;
    };

    // A record the core has just created at number i (0: the table was full): the scroll bar
    // reaches to the new count and the record is shown, the one before committed.
    void ShowNew(int i)
    {
        if (i < 1)
            return;
        SetScrollRange(1, count_());
        Select(i);
    }

    // The delete question, Yes and No, when a record is shown. On Yes `erase` removes the shown
    // record (a core operation) without committing it, and true is returned; the window then
    // shows what its own rules say.
    bool DeleteShown(Dialogs& dialogs, const QString& question, const std::function<void(int)>& erase)
    {
        if (!ShowsRecord() || !dialogs.Ask(Question::YesNo, question))
            return false;
        const int i = shown_;
        Forget();
        erase(i);
        return true;
    }

private:
    AreaModel& area_;
    std::function<int()> count_;
    std::function<Rec&(int)> at_;
    FieldBinder<Rec> fields_;
    QScrollBar* bar_ = nullptr;
    bool guard_ = false;
    bool committing_ = false;
    int shown_ = 0;
    Rec* shownRecord_ = nullptr;
    Listening listening_;
};

}  // namespace tirnel
