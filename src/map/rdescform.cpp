#include "map/rdescform.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

#include "mapcore/description_wrap.h"
#include "platform/convert.h"

namespace tirnel {

namespace {

// The memo's place inside the window: what is left of the window less its frame.
constexpr int MemoMargin = 3;
// The lines are broken at 80 characters; all of them and the caret after them are in view.
constexpr int Columns = 80;

}  // namespace

TRDescriptionForm::TRDescriptionForm(WindowContext&) : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("RDescriptionForm"));
    setWindowTitle(QStringLiteral("Description"));
    Description = new QPlainTextEdit(this);
    Description->setObjectName(QStringLiteral("Description"));
    Description->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Description->setLineWrapMode(QPlainTextEdit::NoWrap);
    Description->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusProxy(Description);
    connect(Description, &QPlainTextEdit::textChanged, this, &TRDescriptionForm::DescriptionChange);

    // Wide enough for a whole line at the memo's font, whatever the font; bottom right of the
    // screen, above a task bar; never larger than the screen.
    const int line = Description->fontMetrics().horizontalAdvance(QString(Columns + 1, u'x'));
    const int memo = line + 2 * Description->frameWidth() +
                     2 * static_cast<int>(std::ceil(Description->document()->documentMargin())) +
                     Description->verticalScrollBar()->sizeHint().width();
    QSize size(std::max(541, memo + 2 * MemoMargin), 216);
    if (const QScreen* screen = this->screen()) {
        const QRect s = screen->availableGeometry();
        size = size.boundedTo(s.size() - QSize(0, 40));
        resize(size);
        move(s.right() + 1 - frameGeometry().width(), s.bottom() + 1 - frameGeometry().height() - 40);
    } else {
        resize(size);
    }
    Description->clear();
}

FieldControl TRDescriptionForm::DescriptionField()
{
    return {
        [this](std::string_view text) {
            WrapActive = true;
            Description->setPlainText(MemoFromModel(text));
            WrapActive = false;
        },
        [this] { return MemoToModel(Description->toPlainText()); },
        [this] {
            WrapActive = true;
            Description->clear();
            WrapActive = false;
        },
    };
}

void TRDescriptionForm::DescriptionChange()
{
    if (WrapActive)
        return;
    std::u16string text = Description->toPlainText().toStdU16String();
    std::size_t caret = static_cast<std::size_t>(Description->textCursor().position());
    if (!WrapDescription(text, caret))
        return;
    WrapActive = true;
    Description->setUpdatesEnabled(false);
    QTextCursor all(Description->document());
    all.select(QTextCursor::Document);
    all.insertText(QString::fromStdU16String(text));
    QTextCursor at(Description->document());
    at.setPosition(static_cast<int>(std::min<std::size_t>(caret, static_cast<std::size_t>(text.size()))));
    Description->setTextCursor(at);
    // The line typed past the edge was broken: the view goes back to its first column, or the
    // lines would stay scrolled by what the long line had pushed out.
    Description->horizontalScrollBar()->setValue(0);
    Description->ensureCursorVisible();
    Description->setUpdatesEnabled(true);
    WrapActive = false;
}

void TRDescriptionForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Description->setGeometry(MemoMargin, MemoMargin, width() - 2 * MemoMargin, height() - 2 * MemoMargin);
}

}  // namespace tirnel
