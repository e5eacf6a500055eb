#include "map/rdescform.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextCursor>

#include "mapcore/description_wrap.h"
#include "platform/convert.h"

namespace tirnel {

namespace {

// The memo's place inside the window: what is left of the window less its frame.
constexpr int MemoMargin = 3;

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

    // Bottom right of the screen, above a task bar; never larger than the screen.
    QSize size(541, 216);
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
    Description->setUpdatesEnabled(true);
    WrapActive = false;
}

void TRDescriptionForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Description->setGeometry(MemoMargin, MemoMargin, width() - 2 * MemoMargin, height() - 2 * MemoMargin);
}

}  // namespace tirnel
