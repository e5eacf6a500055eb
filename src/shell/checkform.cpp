#include "shell/checkform.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "model/area_model.h"
#include "platform/convert.h"
#include "platform/window_context.h"

namespace tirnel {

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

QString RecordText(const Finding& f)
{
    const QString vnum = FromModel(f.vnum);
    switch (f.kind) {
    case RecordKind::Area: return QStringLiteral("header");
    case RecordKind::Help: return QStringLiteral("help ") + vnum;
    case RecordKind::Mobile: return QStringLiteral("mobile ") + vnum;
    case RecordKind::Object: return QStringLiteral("object ") + vnum;
    case RecordKind::Room: return QStringLiteral("room ") + vnum;
    case RecordKind::Reset: return QStringLiteral("reset ") + vnum;
    case RecordKind::Shop: return QStringLiteral("shop of ") + vnum;
    case RecordKind::Special: return QStringLiteral("special of ") + vnum;
    case RecordKind::Social: return QStringLiteral("social ") + vnum;
    case RecordKind::Trigger: return QStringLiteral("triggers");
    case RecordKind::Town: return QStringLiteral("town");
    case RecordKind::None: break;
    }
    return QStringLiteral("file");
}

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
    Findings->setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Record"), QStringLiteral("Finding")});
    Findings->header()->setStretchLastSection(true);
    connect(Findings, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { FindingsDoubleClick(item); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(Summary);
    layout->addWidget(Findings, 1);
    resize(820, 420);
}

void TCheckForm::CheckOpenArea()
{
    const std::string path = context_.area.AreaPath.empty() ? std::string("(new area)") : context_.area.AreaPath.str();
    ShowFindings(CheckRom24Form(context_.area, path));
}

void TCheckForm::ShowFindings(const std::vector<Finding>& findings)
{
    findings_ = findings;
    Findings->clear();
    int stops = 0;
    QList<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < findings_.size(); ++i) {
        const Finding& f = findings_[i];
        stops += IsError(f.severity);
        QString text = FromModel(f.text);
        if (!f.message.empty())
            text += QStringLiteral("  [") + FromModel(f.message) + u']';
        auto* item = new QTreeWidgetItem({SeverityText(f.severity), RecordText(f), text});
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        item->setToolTip(2, text);
        items << item;
    }
    Findings->addTopLevelItems(items);
    for (int column = 0; column < 2; ++column)
        Findings->resizeColumnToContents(column);
    if (findings_.empty())
        Summary->setText(QStringLiteral("Saved in the Rom 2.4 form, the area loads on a stock Rom 2.4 server without a word."));
    else if (findings_.size() == 1)
        Summary->setText(stops ? QStringLiteral("1 finding; it would stop a Rom 2.4 server at boot.")
                               : QStringLiteral("1 finding; it would not stop a Rom 2.4 server."));
    else if (stops > 0)
        Summary->setText(QStringLiteral("%1 findings; %2 of them would stop a Rom 2.4 server at boot.")
                             .arg(findings_.size())
                             .arg(stops));
    else
        Summary->setText(QStringLiteral("%1 findings; none of them would stop a Rom 2.4 server.").arg(findings_.size()));
}

void TCheckForm::FindingsDoubleClick(QTreeWidgetItem* item)
{
    const int i = item->data(0, Qt::UserRole).toInt();
    if (i < 0 || i >= static_cast<int>(findings_.size()))
        return;
    const Finding& f = findings_[static_cast<std::size_t>(i)];
    const bool editable = f.kind == RecordKind::Mobile || f.kind == RecordKind::Object || f.kind == RecordKind::Help ||
                          f.kind == RecordKind::Shop || f.kind == RecordKind::Special;
    if (editable && !f.vnum.empty())
        emit RecordRequested(f.kind, FromModel(f.vnum));
}

}  // namespace tirnel
