// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture_paths.h"

#include "core/app_paths.h"

namespace feedback {

// Each path is the relative name joined to folder by paths::inFolder; none of these functions
// checks that the file exists.
QString okPicture(const QString &folder)
{
    return paths::inFolder(folder, QStringLiteral("img/ok.jpg"));
}

QString errPicture(const QString &folder)
{
    return paths::inFolder(folder, QStringLiteral("img/err.jpg"));
}

QString whitePicture(const QString &folder)
{
    return paths::inFolder(folder, QStringLiteral("img/white.jpg"));
}

// k names the folder and n the file, both written as plain decimals, so hintPicture(f, 2, 7) gives
// img/2/7.jpg under f.
QString hintPicture(const QString &folder, int k, int n)
{
    return paths::inFolder(folder, QStringLiteral("img/%1/%2.jpg").arg(k).arg(n));
}

} // namespace feedback
