#include "mobobj/flagform.h"

#include <QCheckBox>
#include <QEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "edit/flag_text.h"
#include "document/document.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "platform/convert.h"
#include "platform/window_ops.h"

namespace tirnel {

namespace {

constexpr int Columns[3] = {33, 189, 345};
constexpr int Rows[11] = {15, 33, 52, 71, 89, 107, 126, 145, 163, 182, 201};
// The help memo as designed: two lines of the old system font.
constexpr int MemoHeight = 43;
constexpr int FormWidth = 503;
constexpr int FormHeight = 295;

// The height the memo's text takes when wrapped as the memo wraps it, margins included.
double TextHeight(const QString& text, const QFont& font, double width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return height;
}

}  // namespace

TFlagForm::TFlagForm(AreaModel& area)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      area_(area)
{
    setObjectName(QStringLiteral("FlagForm"));
    setWindowTitle(QStringLiteral("Flags"));
    setFixedSize(FormWidth, FormHeight);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    for (int n = 1; n <= 32; ++n) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(n));
        const int row = n <= 30 ? (n - 1) / 3 : 10;
        const int column = n <= 30 ? (n - 1) % 3 : n - 31;
        box->setGeometry(Columns[column], Rows[row], 152, 18);
        box->setMouseTracking(true);
        box->installEventFilter(this);
        CheckBoxes[static_cast<std::size_t>(n - 1)] = box;
    }

    BOk = new QPushButton(QStringLiteral("&Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    // On the row of boxes 31 and 32, below box 30.
    BOk->setGeometry(341, Rows[10], 75, 25);
    BOk->setDefault(true);
    connect(BOk, &QPushButton::clicked, this, &TFlagForm::BOkClick);

    BCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    BCancel->setObjectName(QStringLiteral("BCancel"));
    BCancel->setGeometry(419, Rows[10], 75, 25);
    connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);

    Helptxt = new QPlainTextEdit(this);
    Helptxt->setObjectName(QStringLiteral("Helptxt"));
    Helptxt->setGeometry(13, 241, 479, MemoHeight);
    Helptxt->setReadOnly(true);
    // Long helps wrap; a line longer than the memo never needs a sideways scroll.
    Helptxt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Helptxt->setFocusPolicy(Qt::NoFocus);
    QPalette grey = Helptxt->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    Helptxt->setPalette(grey);

    FormCreate();
}

void TFlagForm::FormCreate() { Helptxt->clear(); }

void TFlagForm::SetupFlagForm(const FlagTable& table, int count, std::string_view current, const QString& caption)
{
    setWindowTitle(caption);
    FlagResult = current;
    table_ = &table;
    // Never more boxes than there are, nor entries than the table has.
    count_ = static_cast<std::int16_t>(std::clamp(count, 0, std::min<int>(32, table.Count())));
    entries_.clear();
    for (int n = 1; n <= count_; ++n)
        entries_.push_back(&table[n]);
    // The boxes show what a server reads from the text, also from a number ("24" is D and E).
    shownSet_ = FlagsSetIn(table, count_, ServerFlagLetters(current));
    const std::vector<bool>& set = shownSet_;

    for (int n = 1; n <= 32; ++n) {
        QCheckBox* box = CheckBoxes[static_cast<std::size_t>(n - 1)];
        if (n > count_) {
            box->hide();
            continue;
        }
        const TFlagEntry& entry = *entries_[static_cast<std::size_t>(n - 1)];
        box->setVisible(true);
        // A name is shown as written; "&" is not a mnemonic here.
        box->setText(FromModel(entry.Name).replace(u'&', QLatin1String("&&")));
        box->setChecked(set[static_cast<std::size_t>(n - 1)]);
    }
    // The help of another use would describe a flag of another table.
    Helptxt->clear();
    FitHelpMemo();
}

void TFlagForm::FitHelpMemo()
{
    // Each help shows whole at the font in use: the pointer cannot scroll the memo without
    // leaving the box whose help it shows.
    const QFont font = Helptxt->font();
    const double margin = Helptxt->document()->documentMargin();
    const int frame = Helptxt->frameWidth();
    const double width = Helptxt->width() - 2 * frame - 2 * margin - Helptxt->cursorWidth();
    double text = 0;
    for (const TFlagEntry* entry : entries_)
        text = std::max(text, TextHeight(FromModel(entry->Help), font, width));
    const int needed = static_cast<int>(std::ceil(text + 2 * margin)) + 2 * frame + 1;
    const int memo = std::max(MemoHeight, needed);
    Helptxt->resize(Helptxt->width(), memo);
    setFixedSize(FormWidth, FormHeight + memo - MemoHeight);
}

std::string TFlagForm::PickFlags(const FlagTable& table, int count, std::string_view current, const QString& caption)
{
    SetupFlagForm(table, count, current, caption);
    ShowModal(*this);
    return FlagResult.str();
}

void TFlagForm::BOkClick()
{
    std::vector<bool> set;
    for (int n = 1; n <= count_; ++n)
        set.push_back(CheckBoxes[static_cast<std::size_t>(n - 1)]->isChecked());
    // Boxes left as they were keep the text exactly: a number, a letter twice or a code the table
    // lacks is built anew only from boxes the builder changed.
    if (set != shownSet_)
        FlagResult = table_ ? FlagTextOf(*table_, set) : std::string("0");
    accept();
}

void TFlagForm::ShowHelp(int tag)
{
    if (tag >= 1 && tag <= count_)
        Helptxt->setPlainText(FromModel(entries_[static_cast<std::size_t>(tag - 1)]->Help));
}

void TFlagForm::CheckBoxMouseMove(int tag) { ShowHelp(tag); }

void TFlagForm::CheckBox1Enter(int tag) { ShowHelp(tag); }

bool TFlagForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::FocusIn) {
        const auto found = std::find(CheckBoxes.begin(), CheckBoxes.end(), watched);
        if (found != CheckBoxes.end()) {
            const int tag = static_cast<int>(found - CheckBoxes.begin()) + 1;
            if (event->type() == QEvent::MouseMove)
                CheckBoxMouseMove(tag);
            else
                CheckBox1Enter(tag);
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tirnel
