#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tirnel {

// The about box of the Help menu.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    TAboutForm();

    QLabel* Version;
    QLabel* Disclaimer1;
    QLabel* Disclaimer2;
    QLabel* Disclaimer3;
    QLabel* Contact;
    QLabel* Download;
    QPushButton* BOk;
};

}  // namespace tirnel
