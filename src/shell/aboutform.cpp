/*
 * Builds a fixed-size dialog by stacking labels and an OK button in one vertical layout through
 * the helpers in boxes, so the order of the calls is the order from top to bottom.
 */
#include "shell/aboutform.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/about_info.h"
#include "shell/boxes.h"

namespace tirnel {

TAboutForm::TAboutForm() : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About Tirnel"));
    setFixedSize(519, 305);

    // The layout is installed on the dialog itself. The dialog owns the layout and the widgets and
    // frees them with itself, so the member pointers need no delete.
    auto* lines = new QVBoxLayout(this);
    Version = boxes::AddVersionLine(*this, *lines);
    Disclaimer1 = boxes::AddLine(*this, *lines, "Disclaimer1", QStringLiteral(" "));
    Disclaimer2 = boxes::AddLine(*this, *lines, "Disclaimer2", QString());
    Disclaimer3 = boxes::AddLine(*this, *lines, "Disclaimer3", QString());
    boxes::AddLine(*this, *lines, "Bugs1", QStringLiteral("If you encounter bugs or have suggestions please "));
    boxes::AddLine(*this, *lines, "Bugs2", QStringLiteral("contact me by e-mail at:"));
    Contact = boxes::AddLine(*this, *lines, "Contact", QLatin1String(ContactAddress));
    boxes::AddLine(*this, *lines, "Newest", QStringLiteral("The newest versions of the Tirnel con be found at:"));
    Download = boxes::AddLine(*this, *lines, "Download", QLatin1String(DownloadAddress));
    BOk = boxes::AddOkButton(*this, *lines);
}

}  // namespace tirnel
