// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

#include <memory>

class PageOpener;
class QApplication;
class QWidget;

// Everything that differs between the platforms the program runs on, behind
// this one header, with one file a platform that the build picks
// (cmake/sources.cmake), never an #ifdef:
//   desktop.cpp  what Linux and Windows share: the folder beside the
//                program, the system's browser, the window's icon
//   linux.cpp    Linux: the own faces through fontconfig
//   windows.cpp  Windows: the style, and the list entry drawn before showing
//   browser.cpp  the browser: the folder in Qt resources, the faces, the
//                style, the page's element and keypad, new tabs, the end
// What differs between Qt 6 and Qt 5.15 stays in controls/qt_versions.h.
// main() calls these in the order they stand here; Form1 takes its icon and
// the faces their families from here, and the message boxes their icon
// through main().
namespace platform {

// Before QApplication exists (Qt reads fontconfig's list of fonts once).
void beforeApplication();

// The folder of the program's own files: its pictures, Qt's catalogue and
// the own faces.
QString applicationFolder();

// The own faces in appFolder/fonts, added through Qt where the system has no
// fonts to fall back on; elsewhere nothing (Linux adds them before the
// application, Windows uses its own).
void addFacesTheSystemLacks(const QString &appFolder);

// The style and whatever else the platform needs before any widget exists.
void setUpApplication(QApplication &app);

// The families of every control's font, the first installed taken.
QStringList dialogFamilies();

// The window's icon, for its title bar, task bar and task switcher; null
// where the window has no title bar.
QIcon windowIcon();

// The icon of a message box's title bar; null for the system's own.
QIcon messageBoxIcon();

// Opens the pages of the menus; appFolder is applicationFolder().
std::unique_ptr<PageOpener> pageOpener(const QString &appFolder);

// Once the window is made, before it shows: what around the window must fit
// it. answerBox is where the page's keypad types.
void windowMade(QWidget &window, QWidget *answerBox);

} // namespace platform
