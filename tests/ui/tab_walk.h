#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace tirnel::test {

// The names of the controls that Tab takes the focus through in `window`, from `first` on, as a
// builder pressing it would see them.
inline QStringList TabWalk(QWidget& window, QWidget& first, int count)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    first.setFocus(Qt::TabFocusReason);
    QStringList names;
    for (QWidget* focused = QApplication::focusWidget(); focused && names.size() < count;
         focused = QApplication::focusWidget()) {
        names << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    return names;
}

}  // namespace tirnel::test
