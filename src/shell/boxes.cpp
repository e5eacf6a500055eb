/*
 * Gives dialogs their shared rows: a helper makes a widget as a child of the box, names it,
 * appends it to the caller's layout and returns a pointer that the box owns.
 */
#include "shell/boxes.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/about_info.h"

namespace tirnel::boxes {

QLabel* AddLine(QDialog& box, QVBoxLayout& lines, const char* name, const QString& text)
{
    auto* label = new QLabel(text, &box);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignHCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lines.addWidget(label);
    return label;
}

QLabel* AddVersionLine(QDialog& box, QVBoxLayout& lines)
{
    QLabel* version = AddLine(box, lines, "Version", QLatin1String(VersionLine));
    QFont large = version->font();
    large.setBold(true);
    // Doubles the size the label starts with, so 9 points become 18.
    large.setPointSizeF(large.pointSizeF() * 2);
    version->setFont(large);
    return version;
}

QPushButton* AddOkButton(QDialog& box, QVBoxLayout& lines)
{
    auto* ok = new QPushButton(QStringLiteral("&Ok"), &box);
    ok->setObjectName(QStringLiteral("BOk"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);
    auto* row = new QHBoxLayout;
    // The stretch before the button pushes it to the right; the one added to the column below
    // pushes the row to the bottom.
    row->addStretch();
    row->addWidget(ok);
    lines.addStretch();
    lines.addLayout(row);
    return ok;
}

}  // namespace tirnel::boxes
