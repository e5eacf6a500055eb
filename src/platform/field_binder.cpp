/*
 * Wraps each kind of Qt control in the three functions a FieldBinder calls to write, read and
 * clear it. The functions hold a plain pointer, so the control must outlive them.
 */
#include "platform/field_binder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <memory>

#include "platform/convert.h"

namespace tirnel {

FieldControl LineEditField(QLineEdit& edit)
{
    QLineEdit* e = &edit;
    return {
        [e](std::string_view text) { e->setText(FromModel(text)); },
        [e] { return ToModel(e->text()); },
        [e] { e->clear(); },
    };
}

FieldControl MemoField(QPlainTextEdit& memo)
{
    QPlainTextEdit* m = &memo;
    return {
        [m](std::string_view text) { m->setPlainText(MemoFromModel(text)); },
        [m] { return MemoToModel(m->toPlainText()); },
        [m] { m->clear(); },
    };
}

FieldControl ComboTextField(QComboBox& combo)
{
    QComboBox* c = &combo;
    return {
        [c](std::string_view text) {
            const QString shown = FromModel(text);
            // findText gives -1 for a text that is no item. An editable box still shows such a
            // text through its edit line; a fixed one shows nothing and reads back empty.
            c->setCurrentIndex(c->findText(shown, Qt::MatchExactly));
            if (c->isEditable())
                c->setEditText(shown);
        },
        [c] { return ToModel(c->currentText()); },
        [c] {
            c->setCurrentIndex(-1);
            if (c->isEditable())
                c->clearEditText();
        },
    };
}

FieldControl ComboListField(QComboBox& combo, std::vector<std::string> values)
{
    QComboBox* c = &combo;
    // Shared, so that Write, Read and their copies use one list.
    auto list = std::make_shared<const std::vector<std::string>>(std::move(values));
    return {
        [c, list](std::string_view text) {
            const auto found = std::find(list->begin(), list->end(), text);
            // With values {"a", "b"}, "b" selects item 1 and "x" selects none, which Read returns
            // as an empty text.
            c->setCurrentIndex(found == list->end() ? -1 : static_cast<int>(found - list->begin()));
        },
        [c, list] {
            const int index = c->currentIndex();
            return index >= 0 && index < static_cast<int>(list->size()) ? (*list)[static_cast<std::size_t>(index)]
                                                                        : std::string();
        },
        [c] { c->setCurrentIndex(-1); },
    };
}

// A text other than `on` shows unchecked and reads back as `off`. With on "1" and off "0", a field
// holding "2" reads "0", and the binder keeps the "2" as long as the box still reads "0".
FieldControl CheckField(QCheckBox& box, std::string on, std::string off)
{
    QCheckBox* b = &box;
    return {
        [b, on](std::string_view text) { b->setChecked(text == on); },
        [b, on, off] { return b->isChecked() ? on : off; },
        [b] { b->setChecked(false); },
    };
}

}  // namespace tirnel
