#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "model/text.h"
#include "model/text_ops.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tirnel {

// A control as a binder sees it: a model text goes in, a model text comes out. Write and Read
// convert (Windows-1252, CR LF in memos); Clear empties the control when no record is shown.
struct FieldControl {
    std::function<void(std::string_view)> Write;
    std::function<std::string()> Read;
    std::function<void()> Clear;
};

FieldControl LineEditField(QLineEdit& edit);
// Lines with CR LF in the model, "\n" in the control.
FieldControl MemoField(QPlainTextEdit& memo);
// A combo box whose text is the value, typed or picked.
FieldControl ComboTextField(QComboBox& combo);
// A combo box whose item n stands for values[n]. A value that is not in the list shows no item;
// left so, it is kept as it was (see FieldBinder).
FieldControl ComboListField(QComboBox& combo, std::vector<std::string> values);
// A check box: checked stands for `on`, unchecked for `off`.
FieldControl CheckField(QCheckBox& box, std::string on, std::string off);

// What an empty control stores: the empty text, or "0" where a field must not be empty.
enum class EmptyText { Kept, Zero };

// The controls of one record editor, each bound to a text field of the record type Rec. Show puts
// a record's fields into the controls; Store copies the controls back, each cut to its field's
// width.
//
// The promise: a control that the user did not change stores nothing, so the field keeps exactly
// what it held (no cut, no normalised line ends, no "0" for an empty text, no value for an entry
// a list cannot show). Showing and committing a record without an edit never changes the file.
// A control counts as changed when it reads back another text than it did right after Show.
template <class Rec>
class FieldBinder {
public:
    // A field that is a member of the record.
    template <class Field>
    void Bind(FieldControl control, Field Rec::*field, EmptyText empty = EmptyText::Kept)
    {
        BindWith(std::move(control), [field](auto& record) -> auto& { return record.*field; }, empty);
    }

    // A field reached through `access`, which is called on const and non-const records alike:
    // [](auto& r) -> auto& { return r.Values[2]; }. The field is a BoundedText or a LongText.
    template <class Access>
    void BindWith(FieldControl control, Access access, EmptyText empty = EmptyText::Kept)
    {
        Binding b;
        b.control = std::move(control);
        b.empty = empty;
        b.value = [access](const Rec& r) { return std::string(access(r).view()); };
        b.store = [access](Rec& r, const std::string& text) {
            auto& field = access(r);
            auto stored = field;
            Assign(stored, text);
            if (stored == field)
                return false;
            field = std::move(stored);
            return true;
        };
        b.differs = [access](const Rec& r, const std::string& text) {
            const auto& field = access(r);
            auto stored = field;
            Assign(stored, text);
            return !(stored == field);
        };
        bindings_.push_back(std::move(b));
    }

    // A value that is not one text (a list of lines ...), shown and typed as a text: `format` gives
    // the text of the record's value, `parse` the value of a typed text; `access` reaches the value
    // as in BindWith. An untouched control stores nothing, as for every binding.
    template <class Access, class Format, class Parse>
    void BindAs(FieldControl control, Access access, Format format, Parse parse)
    {
        Binding b;
        b.control = std::move(control);
        b.value = [access, format](const Rec& r) { return format(access(r)); };
        b.store = [access, parse](Rec& r, const std::string& text) {
            auto value = parse(text);
            auto& field = access(r);
            if (value == field)
                return false;
            field = std::move(value);
            return true;
        };
        b.differs = [access, parse](const Rec& r, const std::string& text) { return !(parse(text) == access(r)); };
        bindings_.push_back(std::move(b));
    }

    // The record's fields into the controls.
    void Show(const Rec& record)
    {
        shown_ = true;
        for (Binding& b : bindings_) {
            b.control.Write(b.value(record));
            b.shown = b.control.Read();
        }
    }

    // No record: the controls are emptied and nothing is bound until the next Show.
    void ShowNone()
    {
        shown_ = false;
        for (Binding& b : bindings_)
            b.control.Clear();
    }

    // Nothing is bound any more; the controls stay as they are (the record they showed is gone).
    void Forget() { shown_ = false; }

    // Some control reads otherwise than right after Show.
    bool Edited() const
    {
        if (!shown_)
            return false;
        for (const Binding& b : bindings_)
            if (b.control.Read() != b.shown)
                return true;
        return false;
    }

    // Storing would change the record's fields.
    bool Differs(const Rec& record) const
    {
        if (!shown_)
            return false;
        for (const Binding& b : bindings_) {
            const std::string text = b.control.Read();
            if (text != b.shown && b.differs(record, Typed(b, text)))
                return true;
        }
        return false;
    }

    // The changed controls into the record; true when a field changed.
    bool Store(Rec& record)
    {
        if (!shown_)
            return false;
        bool changed = false;
        for (Binding& b : bindings_) {
            std::string text = b.control.Read();
            if (text == b.shown)
                continue;
            changed = b.store(record, Typed(b, text)) || changed;
            b.shown = std::move(text);
        }
        return changed;
    }

    bool ShowsRecord() const { return shown_; }

private:
    struct Binding {
        FieldControl control;
        EmptyText empty = EmptyText::Kept;
        std::function<std::string(const Rec&)> value;
        std::function<bool(Rec&, const std::string&)> store;
        std::function<bool(const Rec&, const std::string&)> differs;
        std::string shown;  // the control's text right after Show
    };

    template <class Field>
    static void Assign(Field& field, const std::string& text)
    {
        if constexpr (std::is_same_v<Field, LongText>)
            field.set(text);
        else
            field = text;
    }

    // What the control's text stores.
    static std::string Typed(const Binding& b, const std::string& text)
    {
        return b.empty == EmptyText::Zero ? TextOrZero(text) : text;
    }

    std::vector<Binding> bindings_;
    bool shown_ = false;
};

}  // namespace tirnel
