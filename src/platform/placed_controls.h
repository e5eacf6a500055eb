#pragma once

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QString>

namespace tirnel::placed {

// Controls for windows whose designs give every control its place: each of these makes one at its
// place with its name.

inline QLabel* Label(QWidget* parent, const QString& text, int x, int y, int w = -1, int h = 17)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, w < 0 ? label->sizeHint().width() : w, h);
    return label;
}

// A label that right-aligns its text up to `right`, for the labels on the left of a field.
inline QLabel* LabelTo(QWidget* parent, const QString& text, int right, int y, int h = 17)
{
    auto* label = new QLabel(text, parent);
    const int w = label->sizeHint().width();
    label->setGeometry(right - w, y, w, h);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// An edit field that keeps the caret where it is when it gets the focus, instead of selecting
// its whole text, so that a tab into a long text does not invite typing over it.
class CaretEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        deselect();
    }
};

inline QLineEdit* CaretField(QWidget* parent, const char* name, int x, int y, int w, int h = 24)
{
    auto* edit = new CaretEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(x, y, w, h);
    return edit;
}

inline QLineEdit* Edit(QWidget* parent, const char* name, int x, int y, int w, int h = 24)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(x, y, w, h);
    return edit;
}

inline QPushButton* Button(QWidget* parent, const char* name, const QString& caption, int x, int y, int w = 75,
                           int h = 25)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, w, h);
    return button;
}

inline QLabel* Counter(QWidget* parent, const char* name, int x, int y, int w, Qt::Alignment align)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(x, y, w, 17);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

inline QScrollBar* HorizontalBar(QWidget* parent, const char* name, int x, int y, int w, int h = 17)
{
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setGeometry(x, y, w, h);
    return bar;
}

}  // namespace tirnel::placed
