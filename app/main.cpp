// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls/qt_versions.h"
#include "controls/real_services.h"
#include "controls/window.h"
#include "faces.h"
#include "form1.h"
#include "platform/platform.h"
#include "qt_texts.h"
#include "start_up.h"

#include <QApplication>
#include <QLineEdit>

#include <memory>

// The same on every platform: what differs lies behind platform/platform.h.
int main(int argc, char *argv[])
{
    platform::beforeApplication();
    qtversions::scaleWithScreen();
    QApplication app(argc, argv);
    const QString folder = platform::applicationFolder();
    platform::addFacesTheSystemLacks(folder);
    platform::setUpApplication(app);
    QApplication::setApplicationName(QStringLiteral("kidsum"));
    // Matches the window to its desktop entry (icon and name in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("kidsum"));
    QApplication::setFont(faces::dialog());
    // Before any widget exists: buttons and menus take their texts when made.
    installQtChineseTexts(app, qtCatalogueFolders(folder, qtversions::translationsFolder()));

    DialogMessages messages(platform::messageBoxIcon());
    ClockRandom random;
    const std::unique_ptr<PageOpener> pages = platform::pageOpener(folder);
    Form1 form({messages, random, *pages, folder});
    Form_Load(form.window());
    platform::windowMade(form, form.window().txtAnswer);
    // In the browser Qt activates the window before its controls show, and
    // so moves the focus on from the first list to the next; given back here.
    // (Elsewhere the focus is already there.)
    QWidget *const firstFocus = form.focusWidget();
    form.show();
    if (firstFocus)
        firstFocus->setFocus();
    return app.exec();
}
