/*
 * Loads a stock area through the main window's own open action and grabs seven editor and list
 * windows as PNG files, once for each of three fonts. Every pass builds a new program, then picks
 * one weapon and one object with affect lines for the dialogs to show. The pictures are for
 * people: the checks cover making the folder, finding the weapon and writing the files, not how a
 * window looks.
 */
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "mobobj/appliesform.h"
#include "mobobj/mobform.h"
#include "mobobj/moblistform.h"
#include "mobobj/objflagform.h"
#include "mobobj/objform.h"
#include "mobobj/objlistform.h"
#include "mobobj/oextraform.h"
#include "shell/mainform.h"
#include "ui_support.h"

namespace tirnel {
namespace {

// The mobile and object windows on a stock area (a mobile, a weapon with its extra description,
// an object with affect lines, given two when the area has none), at the default font and at the sizes of the usual desktop fonts,
// as pictures to look at: gallery/mobobj-<font>-<window>.png.
TEST(Gallery, MobilesAndObjectsOnAStockArea)
{
    const std::filesystem::path file = test::CorpusDir() / "midgaard.are";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "no stock areas";
    // The application font is process-wide, so the starting one is kept here and set back after
    // the loop for tests that run later.
    const QFont original = QApplication::font();
    const QDir folder(QStringLiteral(TIRNEL_GALLERY_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const std::pair<const char*, QFont> fonts[] = {
        {"default", original},
        {"dejavu9", QFont(QStringLiteral("DejaVu Sans"), 9)},
        {"dejavu11", QFont(QStringLiteral("DejaVu Sans"), 11)},
    };
    for (const auto& [name, font] : fonts) {
        QApplication::setFont(font);
        // Built after setFont, so its windows are created under the font of this pass. The area is
        // read anew too, which keeps the affect lines added below from piling up over the passes.
        test::Program p;
        const WindowSet& w = p.set();
        // Queued before the trigger, because the open action asks for a file and the scripted
        // dialogs answer with this path.
        p.dialogs.ChooseFile(QString::fromStdString(file.string()));
        w.MainForm->ffnen1->trigger();
        const int weapon = FindObj(p.area, "3005");
        ASSERT_GT(weapon, 0);
        int affected = 0;
        for (int i = 1; i <= p.area.Objs.Count() && !affected; ++i)
            if (p.area.Objs[i].Affects.Count() > 0)
                affected = i;
        if (!affected) {
            // Stock objects rarely have affect lines: the weapon gets two for the picture.
            *p.area.Objs[weapon].Affects.Add() = TAffectRec{"A", "0", "0", "CD"};
            *p.area.Objs[weapon].Affects.Add() = TAffectRec{"R", "0", "0", "H"};
            affected = weapon;
        }

        const auto save = [&](QWidget& window, const char* what) {
            const QPixmap picture = window.grab();
            const QString path = folder.filePath(QStringLiteral("mobobj-%1-%2.png").arg(QLatin1String(name), QLatin1String(what)));
            EXPECT_TRUE(picture.save(path)) << path.toStdString();
        };
        auto& mobs = *w.Get<TMobform>();
        mobs.show();
        save(mobs, "Mobform");
        auto& objs = *w.Get<TObjForm>();
        objs.show();
        // The scroll bar's value is the 1-based record number, so this turns the form to the
        // weapon.
        objs.Hscroll->setValue(weapon);
        save(objs, "ObjForm");

        TObjRec& sword = p.area.Objs[weapon];
        auto& applies = *w.Get<TAppliesForm>();
        applies.FormShow(sword);
        applies.show();
        save(applies, "AppliesForm");
        // Each dialog is closed once its picture is taken, before the next one opens.
        applies.done(QDialog::Accepted);
        auto& extras = *w.Get<TOExtraForm>();
        extras.SetObject(sword);
        extras.ShowExtra(1);
        extras.show();
        save(extras, "OExtraForm");
        extras.done(QDialog::Accepted);
        auto& affects = *w.Get<TObjFlagForm>();
        affects.FormShow(p.area.Objs[affected]);
        affects.show();
        save(affects, "ObjFlagForm");
        affects.done(QDialog::Accepted);

        auto& mobList = *w.Get<TMobListForm>();
        mobList.show();
        save(mobList, "MobListForm");
        auto& objList = *w.Get<TObjListForm>();
        objList.show();
        save(objList, "ObjListForm");
        for (QWidget* window : std::initializer_list<QWidget*>{&mobs, &objs, &mobList, &objList})
            window->hide();
        p.dialogs.Log.clear();
    }
    QApplication::setFont(original);
}

}  // namespace
}  // namespace tirnel
