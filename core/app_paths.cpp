// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app_paths.h"

#include <QDir>

namespace paths {

QString withSeparator(const QString &folder)
{
    // Qt reads a native separator as "/" (on Windows "\" too; elsewhere
    // nothing changes).
    if (QDir::fromNativeSeparators(folder).endsWith(separator))
        return folder;
    return folder + separator;
}

QString inFolder(const QString &folder, const QString &relative)
{
    return withSeparator(folder) + relative;
}

} // namespace paths
