#pragma once

#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tirnel {

// What the intro and about boxes have in common: the large version line, the disclaimer lines
// and an "&Ok" button at the bottom right.
namespace boxes {

QLabel* AddLine(QDialog& box, QVBoxLayout& lines, const char* name, const QString& text);
QLabel* AddVersionLine(QDialog& box, QVBoxLayout& lines);
QPushButton* AddOkButton(QDialog& box, QVBoxLayout& lines);

}  // namespace boxes

}  // namespace tirnel
