// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Title, " V", then major, minor and revision in plain decimal: "… V1.2.3".
QString applicationCaption(const QString &title, int major, int minor, int revision);
