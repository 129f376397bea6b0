// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "addresses.h"

#include "core/app_paths.h"

namespace menus {

QString helpPath(const QString &folder)
{
    return paths::inFolder(folder, QStringLiteral("help.htm"));
}

QUrl helpUrl(const QString &folder)
{
    return QUrl::fromLocalFile(helpPath(folder));
}

QUrl besideThePage(const QUrl &address, const QString &appFolder, const QUrl &pageBase)
{
    // Web addresses and every other non-file scheme go back untouched; only a file URL can point
    // into the application folder.
    if (!address.isLocalFile())
        return address;
    const QString folder = paths::withSeparator(appFolder);
    const QString path = address.toLocalFile();
    if (!path.startsWith(folder))
        return address;
    QUrl relative;
    relative.setPath(path.mid(folder.size()));
    return pageBase.resolved(relative);
}

} // namespace menus
