/*
 * Builds the fixed-size start box from the helpers in boxes: a version line, three further lines
 * and an OK button, stacked in call order and owned by the dialog.
 */
#include "shell/intro.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/boxes.h"

namespace tirnel {

TIntro::TIntro()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Intro"));
    setWindowTitle(QStringLiteral("Tirnel"));
    setFixedSize(426, 195);

    // Must exist before the helpers run, since they append to it.
    auto* lines = new QVBoxLayout(this);
    Version = boxes::AddVersionLine(*this, *lines);
    Disclaimer1 = boxes::AddLine(*this, *lines, "Disclaimer1", QStringLiteral(" "));
    Disclaimer2 = boxes::AddLine(*this, *lines, "Disclaimer2", QString());
    Disclaimer3 = boxes::AddLine(*this, *lines, "Disclaimer3", QString());
    BOk = boxes::AddOkButton(*this, *lines);
}

}  // namespace tirnel
