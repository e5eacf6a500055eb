#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tirnel {

// The box shown once, when the main window first appears.
class TIntro : public QDialog {
    Q_OBJECT
public:
    TIntro();

    QLabel* Version;
    QLabel* Disclaimer1;
    QLabel* Disclaimer2;
    QLabel* Disclaimer3;
    QPushButton* BOk;
};

}  // namespace tirnel
