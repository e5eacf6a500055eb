// The five list dialogs through the one protocol they share: stepping, adding, deleting after a
// question, committing, and the history of what they did.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "document/document.h"
#include "editors/acusticform.h"
#include "map/rextraform.h"
#include "mapcore/map_state.h"
#include "mobobj/appliesform.h"
#include "mobobj/objflagform.h"
#include "mobobj/oextraform.h"
#include "mobobj_support.h"

namespace tirnel {
namespace {

// One list dialog as a builder drives it. A dialog that does not step through its entries (the
// applies) has no step, add or remove.
struct Driver {
    const char* name;
    std::function<void()> open;
    std::function<int()> count;        // the entries of the record's list
    std::function<int()> shown;        // the entry shown, 0 for none
    std::function<void(int)> step;     // the builder moves the scroll bar
    std::function<void()> add;
    std::function<void()> remove;      // the delete button, which asks first
    QString question;
    QLineEdit* field;                  // the first field of an entry
    std::function<void()> close;       // Ok
};

// Midgaard with a room and an object that have extra descriptions, the object two affect lines,
// an object with applies,
// and a trigger with three acoustic entries; every list dialog built alone on it.
class ListDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!w.loaded)
            GTEST_SKIP() << "no midgaard.are in " << test::CorpusDir();
        w.context.map = &state;
        for (int i = 1; i <= w.area.Rooms.Count() && !room; ++i)
            if (w.area.Rooms[i].Extras.Count() >= 2) {
                room = &w.area.Rooms[i];
                state.CurrentRoom = i;
            }
        for (auto& o : w.area.Objs) {
            if (!obj && o->Extras.Count() >= 2)
                obj = o.get();
            if (!armed && o->Applies.Count() >= 2)
                armed = o.get();
        }
        ASSERT_TRUE(room && obj && armed);
        *obj->Affects.Add() = TAffectRec{"A", "0", "0", "B"};
        *obj->Affects.Add() = TAffectRec{"v", "0", "0", "C"};
        TTriggerRec& t = *w.area.Triggers.AppendNew();
        t.Vnum = "3090";
        for (const char* keyword : {"grind", "squeak", "rumble"}) {
            TAcousticRec& a = *t.Acoustics.Add();
            a.Flag = "say";
            a.Keyword = keyword;
            a.Effect.set(std::string("It goes ") + keyword + ".\r\n");
        }
        trigger = &t;
        before = w.Saved();
        w.dialogs.Log.clear();
    }

    std::vector<Driver> Drivers()
    {
        return {
            {"room extras", [this] { rextras.SelectExtra(1); }, [this] { return int(room->Extras.Count()); },
             [this] { return rextras.ShownExtra(); }, [this](int k) { rextras.Hscroll->setValue(k); },
             [this] { rextras.BAdd->click(); }, [this] { rextras.BDelete->click(); },
             QStringLiteral("Do you really want to delete this extra description ?"), rextras.keyword,
             [this] { rextras.BOk->click(); }},
            {"object extras",
             [this] {
                 oextras.SetObject(*obj);
                 oextras.ShowExtra(1);
             },
             [this] { return int(obj->Extras.Count()); }, [this] { return oextras.Current(); },
             [this](int k) { oextras.Hscroll->setValue(k); }, [this] { oextras.BAdd->click(); },
             [this] { oextras.BDelete->click(); },
             QStringLiteral("Do you really want to delete this extra description ?"), oextras.keyword,
             [this] { oextras.BOk->click(); }},
            {"affect lines", [this] { affects.FormShow(*obj); }, [this] { return int(obj->Affects.Count()); },
             [this] { return affects.Current(); }, [this](int k) { affects.Hscroll->setValue(k); },
             [this] { affects.BAdd->click(); }, [this] { affects.BDelete->click(); },
             QStringLiteral("Do you really want to delete this affect line ?"), affects.modifier,
             [this] { affects.BOk->click(); }},
            {"acoustics",
             [this] {
                 acoustics.SetTrigger(*trigger);
                 acoustics.FormShow();
             },
             [this] { return int(trigger->Acoustics.Count()); }, [this] { return acoustics.AcousticIndex(); },
             [this](int k) { acoustics.hscroll->setValue(k); }, [this] { acoustics.BAdd->click(); },
             [this] { acoustics.BDelete->click(); },
             QStringLiteral("Do you really want to delete this acoustic entry ?"), acoustics.keyword,
             [this] { acoustics.BOk->click(); }},
            {"applies", [this] { applies.FormShow(*armed); }, [this] { return int(armed->Applies.Count()); }, nullptr,
             nullptr, nullptr, nullptr, QString(), applies.Edits[0], [this] { applies.BOk->click(); }},
        };
    }

    test::OneWindowOnStock w{"midgaard.are"};
    MapState state;
    TRExtraForm rextras{w.context};
    TOExtraForm oextras{w.context};
    TObjFlagForm affects{w.context};
    TAcusticForm acoustics{w.context};
    TAppliesForm applies{w.context};
    TRoomRec* room = nullptr;
    TObjRec* obj = nullptr;
    TObjRec* armed = nullptr;  // with applies
    TTriggerRec* trigger = nullptr;
    std::string before;
};

TEST_F(ListDialogs, SteppedThroughAndClosedUntouchedTheyLeaveTheFileAsItWas)
{
    for (const Driver& d : Drivers()) {
        SCOPED_TRACE(d.name);
        d.open();
        if (d.step) {
            EXPECT_EQ(d.shown(), 1);
            for (int k = d.count(); k >= 1; --k)
                d.step(k);
            EXPECT_EQ(d.shown(), 1);
        }
        d.close();
        EXPECT_EQ(w.Saved(), before);
        EXPECT_FALSE(CanUndo(w.area));
        EXPECT_FALSE(w.area.AreaModified);
    }
}

TEST_F(ListDialogs, AddTypeAndDeleteAreStepsThatUndoAndRedo)
{
    for (const Driver& d : Drivers()) {
        if (!d.add)
            continue;
        SCOPED_TRACE(d.name);
        const int n = d.count();
        d.open();
        // A new entry at the end is shown; what was typed into the one before is committed first.
        d.field->setText(QStringLiteral("typed"));
        d.add();
        ASSERT_EQ(d.count(), n + 1);
        EXPECT_EQ(d.shown(), n + 1);
        EXPECT_TRUE(d.field->isEnabled());
        d.field->setText(QStringLiteral("new"));
        d.step(1);
        EXPECT_EQ(d.field->text(), QStringLiteral("typed"));
        d.step(n + 1);
        EXPECT_EQ(d.field->text(), QStringLiteral("new"));
        const std::string edited = w.Saved();

        // Delete asks; No keeps the entry, Yes shows the one that took its place.
        d.step(1);
        w.dialogs.Answer(false);
        d.remove();
        EXPECT_EQ(d.count(), n + 1);
        d.step(2);
        const QString second = d.field->text();
        d.step(1);
        w.dialogs.Answer(true);
        d.remove();
        EXPECT_EQ(d.count(), n);
        EXPECT_EQ(d.shown(), 1);
        EXPECT_EQ(d.field->text(), second);
        EXPECT_EQ(w.dialogs.Log, QStringList(2, QStringLiteral("yesno:") + d.question));
        w.dialogs.Log.clear();
        d.close();
        EXPECT_TRUE(w.area.AreaModified);

        // Typing, the new entry and its text, and the delete: four steps back to the file as it was.
        ASSERT_TRUE(Undo(w.area));
        EXPECT_EQ(w.Saved(), edited);
        int steps = 1;
        while (Undo(w.area))
            ++steps;
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(w.Saved(), before);
        EXPECT_FALSE(w.area.AreaModified);
        while (Redo(w.area)) {
        }
        EXPECT_EQ(d.count(), n);
        while (Undo(w.area)) {
        }
        ClearHistory(w.area);
    }
}

TEST_F(ListDialogs, AnEmptyListShowsNoEntryAndDeletingTheLastLeavesNone)
{
    for (const Driver& d : Drivers()) {
        if (!d.add)
            continue;
        SCOPED_TRACE(d.name);
        d.open();
        while (d.count() > 0) {
            w.dialogs.Answer(true);
            d.remove();
        }
        EXPECT_EQ(d.shown(), 0);
        EXPECT_FALSE(d.field->isEnabled());
        EXPECT_TRUE(d.field->text().isEmpty());
        d.close();
        d.open();
        EXPECT_EQ(d.shown(), 0);
        // Delete with nothing shown asks nothing.
        d.remove();
        d.add();
        EXPECT_EQ(d.shown(), 1);
        d.close();
        while (Undo(w.area)) {
        }
        EXPECT_EQ(w.Saved(), before);
        ClearHistory(w.area);
        w.dialogs.Log.clear();
    }
}

TEST_F(ListDialogs, AppliesTypedAreOneStepThatUndoes)
{
    applies.FormShow(*armed);
    applies.Edits[0]->setText(QStringLiteral("+2"));
    applies.BOk->click();
    EXPECT_NE(w.Saved(), before);
    EXPECT_EQ(UndoLabel(w.area), "applies of object " + armed->Vnum.str());
    ASSERT_TRUE(Undo(w.area));
    EXPECT_FALSE(CanUndo(w.area));
    EXPECT_EQ(w.Saved(), before);
}

// The room extras' entry goes into the room it belongs to, also when another room became current
// while it was shown.
TEST_F(ListDialogs, RoomExtrasCommitIntoTheRoomOfTheEntry)
{
    rextras.SelectExtra(1);
    const std::string keyword = room->Extras[1].Keywords.str();
    rextras.keyword->setText(QStringLiteral("moved on"));
    const int other = state.CurrentRoom == 1 ? 2 : 1;
    state.CurrentRoom = other;
    rextras.SelectExtra(1);
    EXPECT_EQ(room->Extras[1].Keywords, "moved on");
    EXPECT_EQ(rextras.maxextra->text(), QString::number(w.area.Rooms[other].Extras.Count()));
    rextras.BOk->click();
    EXPECT_EQ(UndoLabel(w.area), "extra description of room " + room->Vnum.str());
}

}  // namespace
}  // namespace tirnel
