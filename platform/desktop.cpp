// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What Linux and Windows share: the program's files lie beside it, pages
// open in the system's browser, and the window has a title bar of its own.
#include "platform.h"

#include "controls/picture_file.h"
#include "controls/services.h"

#include <QCoreApplication>
#include <QDesktopServices>

namespace platform {

namespace {

// The desktop's default browser (xdg-open on Linux); returns at once. No
// message when no browser starts: the window stays as it is.
class DesktopPages : public PageOpener {
public:
    void open(const QUrl &address) override { QDesktopServices::openUrl(address); }
};

} // namespace

QString applicationFolder()
{
    return QCoreApplication::applicationDirPath();
}

void addFacesTheSystemLacks(const QString &) {}

QIcon windowIcon()
{
    // The sizes of a title bar, task bar and task switcher, up to 128. On
    // X11 every size is decoded and sent to the window manager before the
    // first frame, so the 256 one, which only launchers show (from the
    // desktop entry's icon), stays out: it would be three quarters of the
    // icon's pixels at start-up.
    return programIcon({16, 32, 48, 64, 128});
}

QIcon messageBoxIcon()
{
    return {};
}

std::unique_ptr<PageOpener> pageOpener(const QString &)
{
    return std::make_unique<DesktopPages>();
}

void windowMade(QWidget &, QWidget *) {}

} // namespace platform
