// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUrl>

// The help page beside the executable. The website's pages are in
// web_entries.h.
namespace menus {

// The help page's file path: the folder, a separator only when missing, "help.htm".
QString helpPath(const QString &folder);

// The same as a file URL, so spaces and Chinese folder names reach the browser intact.
QUrl helpUrl(const QString &folder);

// In the browser the application folder is a folder of the program's own
// file system, which no other tab can read: a file there (the help page) is
// the file of the same name beside the page, at pageBase (the page's
// document.baseURI). Every other address is returned as it is.
QUrl besideThePage(const QUrl &address, const QString &appFolder, const QUrl &pageBase);

} // namespace menus
