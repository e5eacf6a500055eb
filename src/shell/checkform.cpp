/*
 * Checks the open area, alone or within an area list, and shows the findings in a tree under a
 * summary. CheckOpenArea and CheckWorld choose the mode; Recheck gathers the findings for it and
 * hands them to ShowFindings when they differ from findings_. A tree row carries the index of its
 * finding, which a double click turns back into a record request. Changes of the area arrive
 * through a listener and start a zero-interval timer, so a burst ends in one Recheck. A replaced
 * area sets the mode to None, and nothing runs until a check is asked for again.
 */
#include "shell/checkform.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/area_model.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/window_context.h"

namespace tirnel {

// The switch has no default label, so a compiler can warn when Severity gains a value. The empty
// text at the end is for a value outside the listed cases.
QString SeverityText(Severity severity)
{
    switch (severity) {
    case Severity::Stops: return QStringLiteral("stops the server");
    case Severity::Undefined: return QStringLiteral("corrupts the server");
    case Severity::Bug: return QStringLiteral("BUG line");
    case Severity::Silent: return QStringLiteral("read otherwise");
    case Severity::Elsewhere: return QStringLiteral("from another area");
    case Severity::LeftOut: return QStringLiteral("left out");
    }
    return {};
}

// The vnum field is not always a number: for a help it holds the keywords, for a reset the line
// itself. Kinds without a return of their own come out as "file".
QString RecordText(const Finding& f)
{
    const QString vnum = FromModel(f.vnum);
    switch (f.kind) {
    case RecordKind::Area: return QStringLiteral("header");
    case RecordKind::Help: return QStringLiteral("help ") + vnum;
    case RecordKind::Mobile: return QStringLiteral("mobile ") + vnum;
    case RecordKind::Object: return QStringLiteral("object ") + vnum;
    case RecordKind::Room: return QStringLiteral("room ") + vnum;
    case RecordKind::Reset: {
        // The line's values, without the comment a file may have behind them.
        const qsizetype comment = vnum.indexOf(u'*', 1);
        // The search starts at index 1, so a star in the first place cuts nothing away. "M 0 3001
        // 1 3054 * guard" gives "reset M 0 3001 1 3054", simplified() taking off the blank before
        // the star.
        return QStringLiteral("reset ") + (comment > 0 ? vnum.left(comment) : vnum).simplified();
    }
    case RecordKind::Shop: return QStringLiteral("shop of ") + vnum;
    case RecordKind::Special: return QStringLiteral("special of ") + vnum;
    case RecordKind::Social: return QStringLiteral("social ") + vnum;
    case RecordKind::Trigger: return QStringLiteral("triggers");
    case RecordKind::Town: return QStringLiteral("town");
    case RecordKind::None: break;
    }
    return QStringLiteral("file");
}

namespace {

// Counted from 0, the last of the four header labels. The column is shown for a world check, where
// findings can come from several files.
constexpr int FileColumn = 3;

QString Counted(std::size_t n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString FileName(const std::string& path) { return QFileInfo(QString::fromLocal8Bit(path)).fileName(); }

}  // namespace

TCheckForm::TCheckForm(WindowContext& context, QWidget* parent) : QWidget(parent, Qt::Window), context_(context)
{
    setObjectName(QStringLiteral("CheckForm"));
    setWindowTitle(QStringLiteral("Check"));
    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setWordWrap(true);
    Findings = new QTreeWidget(this);
    Findings->setObjectName(QStringLiteral("Findings"));
    Findings->setRootIsDecorated(false);
    Findings->setUniformRowHeights(true);
    Findings->setWordWrap(false);
    Findings->setHeaderLabels(
        {QStringLiteral("Severity"), QStringLiteral("Record"), QStringLiteral("Finding"), QStringLiteral("File")});
    Findings->header()->setStretchLastSection(false);
    // Section 2 holds the finding's text and takes the width that the other columns leave.
    Findings->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    Findings->setColumnHidden(FileColumn, true);
    connect(Findings, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { FindingsDoubleClick(item); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Summary);
    layout->addWidget(Findings, 1);
    resize(820, 420);

    // Changes come in bursts (a drop that also sets limits, a record committed as another is
    // shown): the check runs once the event loop is free again.
    again_ = new QTimer(this);
    again_->setSingleShot(true);
    again_->setInterval(0);
    connect(again_, &QTimer::timeout, this, &TCheckForm::Recheck);
    // A replaced area is handled at once and not through the timer: a delayed pass would check an
    // area for which no check was asked.
    listening_ = Listen(context_.area, [this](const AreaChange& change) {
        switch (change.How) {
        case AreaChange::Cause::Saved: break;  // the model is as it was
        case AreaChange::Cause::Replaced: AreaReplaced(); break;
        default: AreaChanged(); break;
        }
    });
}

TCheckForm::~TCheckForm() = default;

void TCheckForm::CheckOpenArea()
{
    mode_ = Mode::Area;
    // The summary's wording depends on the mode, so a check of a new kind must redraw even when it
    // finds exactly what the last one did.
    fresh_ = true;
    world_.reset();
    Findings->setColumnHidden(FileColumn, true);
    Recheck();
}

bool TCheckForm::CheckWorld(const QString& list)
{
    // Loaded into a local first: when the list cannot be read, mode_, world_ and the findings on
    // show stay those of the check before.
    auto world = std::make_unique<AreaInWorld>();
    std::string reason;
    if (!world->Load(PathToModel(list), context_.area.AreaPath.str(), reason)) {
        context_.dialogs.Message(MessageKind::Error,
                                 QStringLiteral("Cannot read %1: %2.").arg(list, QString::fromLocal8Bit(reason)));
        return false;
    }
    mode_ = Mode::World;
    fresh_ = true;
    world_ = std::move(world);
    Findings->setColumnHidden(FileColumn, false);
    Recheck();
    return true;
}

void TCheckForm::AreaChanged()
{
    if (mode_ != Mode::None && !again_->isActive())
        again_->start();
}

void TCheckForm::Recheck()
{
    // A check made now covers the changes still waiting for the timer, so the pending run is
    // dropped.
    again_->stop();
    std::vector<Finding> found;
    switch (mode_) {
    case Mode::None: return;
    case Mode::Area:
        // Stored before the check, because the findings carry this name and both ShowFindings and
        // the double click compare against it. In world mode the address of areaFile_ goes to
        // Check instead.
        areaFile_ = context_.area.AreaPath.empty() ? std::string("(new area)") : context_.area.AreaPath.str();
        found = CheckRom24Form(context_.area, areaFile_);
        break;
    case Mode::World: found = world_->Check(context_.area, &areaFile_); break;
    }
    // Most changes leave the findings as they were: the list stays, and where the builder was in it.
    if (fresh_ || found != findings_)
        ShowFindings(found);
    fresh_ = false;
    // Sent whether or not the list was redrawn, so the tally is passed on after a check that
    // changed nothing too.
    emit Checked(Status());
}

void TCheckForm::AreaReplaced()
{
    mode_ = Mode::None;
    world_.reset();
    again_->stop();
    findings_.clear();
    Findings->clear();
    Summary->clear();
    hide();
    emit Checked(QString());
}

// What is neither an error nor a Bug counts as a note: 55 findings with 3 errors and 12 warnings
// leave 40 notes.
QString TCheckForm::Status() const
{
    if (mode_ == Mode::None)
        return {};
    std::size_t errors = 0, warnings = 0;
    for (const Finding& f : findings_) {
        errors += IsError(f.severity);
        warnings += f.severity == Severity::Bug;
    }
    return Counted(errors, "error", "errors") + QStringLiteral(", ") + Counted(warnings, "warning", "warnings") +
           QStringLiteral(", ") + Counted(findings_.size() - errors - warnings, "note", "notes");
}

void TCheckForm::ShowFindings(const std::vector<Finding>& findings)
{
    // The finding the builder stood on, and how far down the list was.
    const QTreeWidgetItem* current = Findings->currentItem();
    // A row holds an index into findings_, so the old finding must be looked up before findings_
    // is overwritten below. It is remembered as text, since the same finding may have another
    // index in the new list.
    const int was = current ? current->data(0, Qt::UserRole).toInt() : -1;
    const std::string stood = was >= 0 && was < static_cast<int>(findings_.size())
                                  ? FormatFinding(findings_[static_cast<std::size_t>(was)])
                                  : std::string();
    const int scrolled = Findings->verticalScrollBar()->value();

    findings_ = findings;
    Findings->clear();
    int stops = 0;
    QList<QTreeWidgetItem*> items;
    QTreeWidgetItem* again = nullptr;
    for (std::size_t i = 0; i < findings_.size(); ++i) {
        const Finding& f = findings_[i];
        stops += IsError(f.severity);
        QString text = FromModel(f.text);
        if (!f.message.empty())
            text += QStringLiteral("  [") + FromModel(f.message) + u']';
        QString where = FileName(f.file);
        // The open area's lines are those of a save not made yet; the other files' are on disk.
        if (f.line > 0 && f.file != areaFile_)
            where += u':' + QString::number(f.line);
        auto* item = new QTreeWidgetItem({SeverityText(f.severity), RecordText(f), text, where});
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setToolTip(2, text);
        items << item;
        // When several findings have the same text, the first of them becomes the current row.
        if (!again && !stood.empty() && FormatFinding(f) == stood)
            again = item;
    }
    Findings->addTopLevelItems(items);
    for (const int column : {0, 1, FileColumn})
        Findings->resizeColumnToContents(column);
    if (again)
        Findings->setCurrentItem(again);
    // Comes after setCurrentItem, which may scroll to the chosen row and so lose the old position.
    // The scroll bar itself limits a value past the end of a shorter list.
    Findings->verticalScrollBar()->setValue(scrolled);

    const bool world = mode_ == Mode::World && world_;
    // Empty for the area alone, so the same sentences below serve both modes.
    const QString where = world ? QStringLiteral("With the other files of %1, ").arg(FileName(world_->List())) : QString();
    QString summary;
    if (findings_.empty())
        summary = world ? where + QStringLiteral("the world loads on a stock Rom 2.4 server without a word.")
                        : QStringLiteral("Saved in the Rom 2.4 form, the area loads on a stock Rom 2.4 server without a word.");
    else if (findings_.size() == 1)
        summary = where + (stops ? QStringLiteral("1 finding; it would stop a Rom 2.4 server at boot.")
                                 : QStringLiteral("1 finding; it would not stop a Rom 2.4 server."));
    else if (stops > 0)
        summary = where + QStringLiteral("%1 findings; %2 of them would stop a Rom 2.4 server at boot.")
                              .arg(findings_.size())
                              .arg(stops);
    else
        summary = where + QStringLiteral("%1 findings; none of them would stop a Rom 2.4 server.").arg(findings_.size());
    if (world && !world_->AreaListed())
        summary += QStringLiteral(" The list does not name the open area: it is checked as the last file.");
    Summary->setText(summary);
}

void TCheckForm::FindingsDoubleClick(QTreeWidgetItem* item)
{
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(findings_.size()))
        return;
    const Finding& f = findings_[static_cast<std::size_t>(i)];
    // Only the open area's records have an editor here.
    if (f.file != areaFile_)
        return;
    // The other kinds are not requested from here, and a finding without a vnum names no record
    // that could be looked up.
    const bool editable = f.kind == RecordKind::Mobile || f.kind == RecordKind::Object || f.kind == RecordKind::Room ||
                          f.kind == RecordKind::Help || f.kind == RecordKind::Shop || f.kind == RecordKind::Special;
    if (editable && !f.vnum.empty())
        emit RecordRequested(f.kind, FromModel(f.vnum));
}

}  // namespace tirnel
