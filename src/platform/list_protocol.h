#pragma once

#include <QLabel>
#include <QObject>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "document/document.h"
#include "model/table.h"
#include "platform/dialogs.h"
#include "platform/field_binder.h"

namespace tirnel {

// The part every list dialog shares (the extra descriptions of a room or an object, an object's
// applies and affect lines, a trigger's acoustic entries), as the record protocol is for the
// record editors: the record whose list the dialog works on, the entry shown with its fields bound
// to the controls, the scroll bar that steps through the entries and the guard that keeps the
// dialog's own moves of it from selecting again, the "n of m" counter, Add and Delete, and the
// ways in and out.
//
// Open(owner) commits what the dialog shows and starts on the owner's list with no entry shown.
// Select(k) commits the shown entry, then shows entry k, or none when k is outside 1..count.
// Every way out of the dialog (Ok, the close box, Escape) is Close: it commits once and lets go of
// the owner, so that the next opening commits nothing into it.
//
// A commit is one step of the area's history under the dialog's label, made through the door; a
// commit that changes nothing leaves no step, so a list shown and left untouched stays exactly as
// it was. The dialogs are modal: while one is open nothing else changes its list.
template <class Owner, class Entry, int Cap>
class ListProtocol {
public:
    using List = BoundedList<Entry, Cap>;

    ListProtocol(AreaModel& area, List Owner::*list, std::function<std::string(const Owner&)> label)
        : area_(area), list_(list), label_(std::move(label))
    {
    }
    ListProtocol(const ListProtocol&) = delete;
    ListProtocol& operator=(const ListProtocol&) = delete;

    FieldBinder<Entry>& Fields() { return fields_; }

    // After entry k was put into the bound controls.
    std::function<void(int k)> OnShow;
    // After the bound controls were emptied because k is no entry.
    std::function<void(int k)> OnShowNone;
    // Stores what the binder does not hold, inside the commit's step: `shown` is the entry shown,
    // or null when none is (a dialog that shows the whole list stores it here).
    std::function<void(Owner& owner, Entry* shown)> OnCommit;

    Owner* Owned() const { return owner_; }
    bool IsOpen() const { return owner_ != nullptr; }
    int Count() const { return owner_ ? (owner_->*list_).Count() : 0; }
    // The entry shown, 0 for none.
    int Shown() const { return shown_; }
    bool ShowsEntry() const { return shown_ >= 1 && shown_ <= Count(); }
    Entry* ShownEntry() { return ShowsEntry() ? &(owner_->*list_)[shown_] : nullptr; }

    void Open(Owner& owner)
    {
        Commit();
        owner_ = &owner;
        Forget();
    }

    void Close()
    {
        Commit();
        Forget();
        owner_ = nullptr;
    }

    void Select(int k)
    {
        const Guard guard(*this);
        Commit();
        Show(k);
    }

    // Shows entry k again as the list holds it now, committing nothing.
    void Reshow(int k)
    {
        const Guard guard(*this);
        fields_.Forget();
        Show(k);
    }

    // The shown entry, and what OnCommit stores, into the owner: one step, or none when nothing
    // changed.
    void Commit()
    {
        if (!owner_)
            return;
        Change edit(area_, label_(*owner_));
        edit.Touch(*owner_);
        Entry* shown = ShownEntry();
        if (shown)
            fields_.Store(*shown);
        if (OnCommit)
            OnCommit(*owner_, shown);
    }

    // Nothing is shown or committed any more; the controls stay as they are until the next Select.
    void Forget()
    {
        shown_ = 0;
        fields_.Forget();
    }

    // Enabled while an entry is shown, disabled while none is.
    void EnableWhileShown(std::vector<QWidget*> widgets) { whileShown_ = std::move(widgets); }

    // The scroll bar that steps through the entries (from 1, up to the count or 1 when there are
    // none): a move by the builder selects its position with the dialog's own select.
    void AttachScrollBar(QScrollBar& bar, std::function<void(int)> select)
    {
        bar_ = &bar;
        QObject::connect(&bar, &QScrollBar::valueChanged, &bar, [this, select = std::move(select)](int position) {
            if (!guard_)
                select(position);
        });
    }

    // The labels of "n of m": the entry shown and the count.
    void AttachCounter(QLabel& shown, QLabel& count)
    {
        shownLabel_ = &shown;
        countLabel_ = &count;
    }

    // Set while the dialog moves its own scroll bar.
    bool Guarded() const { return guard_; }

    // The core's `add` appends an entry to the owner's list and gives the entry to show, 0 for
    // none (the list was full). The shown entry is committed first, so that its typing is a step
    // of its own before the new entry's.
    void Add(const std::function<int(AreaModel&, Owner&)>& add)
    {
        if (!owner_)
            return;
        Commit();
        const int k = add(area_, *owner_);
        if (k > 0)
            Select(k);
    }

    // The delete question, Yes and No, when an entry is shown. On Yes the core's `erase` removes
    // the shown entry without committing it, and the entry that took its place is shown (the new
    // last when it was the last, none when the list is empty); true then.
    bool DeleteShown(Dialogs& dialogs, const QString& question,
                     const std::function<void(AreaModel&, Owner&, int)>& erase)
    {
        if (!ShowsEntry() || !dialogs.Ask(Question::YesNo, question))
            return false;
        const int k = shown_;
        Forget();
        erase(area_, *owner_, k);
        Select(std::min(k, Count()));
        return true;
    }

private:
    class Guard {
    public:
        explicit Guard(ListProtocol& p) : p_(p), was_(p.guard_) { p_.guard_ = true; }
        ~Guard() { p_.guard_ = was_; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        ListProtocol& p_;
        bool was_;
    };

    void Show(int k)
    {
        const int count = Count();
        shown_ = k >= 1 && k <= count ? k : 0;
        if (bar_) {
            bar_->setRange(1, std::max(1, count));
            bar_->setValue(std::max(1, shown_));
        }
        const bool shows = shown_ > 0;
        for (QWidget* w : whileShown_)
            w->setEnabled(shows);
        if (shows) {
            fields_.Show((owner_->*list_)[shown_]);
            if (OnShow)
                OnShow(shown_);
        } else {
            fields_.ShowNone();
            if (OnShowNone)
                OnShowNone(k);
        }
        if (shownLabel_)
            shownLabel_->setNum(shown_);
        if (countLabel_)
            countLabel_->setNum(count);
    }

    AreaModel& area_;
    List Owner::*list_;
    std::function<std::string(const Owner&)> label_;
    FieldBinder<Entry> fields_;
    Owner* owner_ = nullptr;
    int shown_ = 0;
    bool guard_ = false;
    std::vector<QWidget*> whileShown_;
    QScrollBar* bar_ = nullptr;
    QLabel* shownLabel_ = nullptr;
    QLabel* countLabel_ = nullptr;
};

}  // namespace tirnel
