#include <QDir>
#include <QPixmap>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "map/previewform.h"
#include "mobobj/flagform.h"
#include "platform/convert.h"
#include "shell/aboutform.h"
#include "shell/intro.h"
#include "shell/iostatus.h"
#include "shell/mainform.h"
#include "shell/toolbar.h"
#include "ui_support.h"

namespace tirnel {
namespace {

// Every window with the sample area loaded, as a picture under the build folder, to look at.
// A window that needs a record or a setting to show something gets it before the loop.
TEST(Gallery, EveryWindowWithTheSampleArea)
{
    test::Program p;
    const WindowSet& w = p.set();
    std::filesystem::path sample = test::SamplePath();
    if (!std::filesystem::exists(sample))
        sample = test::CorpusDir() / "haon.are";
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "no area to show";
    p.dialogs.ChooseFile(QString::fromStdString(sample.string()));
    w.MainForm->ffnen1->trigger();
    ASSERT_GT(p.area.Mobs.Count(), 0);

    w.iostatus()->ShowStatus("input file: " + sample.string());
    w.iostatus()->SetStatusStep("reading rooms");
    // The picker with the longest help of its table, which must show whole.
    const FlagTable& acts = p.tables.ActFlags;
    w.FlagForm()->SetupFlagForm(acts, acts.Count(), p.area.Mobs[1].ActFlags, QStringLiteral("Action Flags"));
    int longest = 1;
    for (int n = 1; n <= acts.Count(); ++n)
        if (acts[n].Help.str().size() > acts[longest].Help.str().size())
            longest = n;
    w.FlagForm()->Helptxt->setPlainText(FromModel(acts[longest].Help));

    test::WhenModal([&](QWidget&) { w.Intro()->accept(); });
    w.MainForm->show();
    ASSERT_TRUE(test::ProcessUntil([&] { return w.ToolBar()->isVisible(); }));

    // The preview shows the area's first room (the map, shown and hidden in the loop, leaves it).
    w.Get<TPreviewForm>()->ShowRoom(1);

    const QDir folder(QStringLiteral(TIRNEL_GALLERY_DIR));
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    // Every window the registry has, so that a new one is in the gallery with its entry.
    for (const WindowEntry& e : WindowRegistry()) {
        QWidget* window = w.Of(e.Id);
        if (!window)
            continue;
        window->show();
        const QPixmap picture = window->grab();
        const QString file = folder.filePath(window->objectName() + QStringLiteral(".png"));
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(file)) << file.toStdString();
        window->hide();
    }

    // A table of 31 entries: the eleventh row beside Ok and Cancel, box 30 above them.
    FlagTable full;
    for (int n = 1; n <= 31; ++n)
        full.Entries.push_back({std::string(1, static_cast<char>('A' + n % 26)), acts[1 + n % acts.Count()].Name.str(),
                                acts[longest].Help.str()});
    w.FlagForm()->SetupFlagForm(full, full.Count(), "0", QStringLiteral("Flags"));
    w.FlagForm()->show();
    EXPECT_TRUE(w.FlagForm()->grab().save(folder.filePath(QStringLiteral("FlagForm-31.png"))));
    w.FlagForm()->hide();
}

}  // namespace
}  // namespace tirnel
