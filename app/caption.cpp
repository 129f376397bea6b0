// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "caption.h"

QString applicationCaption(const QString &title, int major, int minor, int revision)
{
    return QStringLiteral("%1 V%2.%3.%4").arg(title).arg(major).arg(minor).arg(revision);
}
