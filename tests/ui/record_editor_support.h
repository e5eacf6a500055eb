#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWidget>

#include "model/area_model.h"
#include "platform/record_editor.h"
#include "platform/record_protocol.h"

namespace tirnel::test {

// The smallest record editor there is, over the helps table: a level (cut to 8, "0" when empty),
// the keywords and the text, a scroll bar, and SelectHelp delegating to the protocol. It counts
// its selects, so that a test sees whether the scroll bar selected again.
class TTestEditor : public QWidget, public RecordEditor {
public:
    explicit TTestEditor(AreaModel& area) : protocol(area, area.Helps)
    {
        level = new QLineEdit(this);
        keywords = new QLineEdit(this);
        text = new QPlainTextEdit(this);
        HScroll = new QScrollBar(Qt::Horizontal, this);
        protocol.Fields().Bind(LineEditField(*level), &THelpRec::Level, EmptyText::Zero);
        protocol.Fields().Bind(LineEditField(*keywords), &THelpRec::Keywords);
        protocol.Fields().Bind(MemoField(*text), &THelpRec::Text);
        protocol.AttachScrollBar(*HScroll, [this](int i) { SelectHelp(i); });
        protocol.OnShowNone = [this](int) { nonesShown++; };
    }

    void SelectHelp(int i)
    {
        selects++;
        protocol.Select(i);
    }

    void Select(int i) override { SelectHelp(i); }
    int RecordCount() const override { return protocol.Count(); }
    int Shown() const override { return protocol.ShownOrNone(); }
    bool HoldsEdits() const override { return protocol.HoldsEdits(); }
    void CommitShown() override { protocol.Commit(); }
    void AreaReplaced() override
    {
        replaced++;
        protocol.Forget();
    }

    RecordProtocol<THelpRec> protocol;
    QLineEdit* level;
    QLineEdit* keywords;
    QPlainTextEdit* text;
    QScrollBar* HScroll;
    int selects = 0;
    int nonesShown = 0;
    int replaced = 0;
};

}  // namespace tirnel::test
