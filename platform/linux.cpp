// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Linux: the program brings its own cut of its faces and adds them to
// fontconfig, where Qt takes its fonts from (app/faces.h).
#include "platform.h"

#include "app/faces.h"

namespace platform {

void beforeApplication()
{
    faces::addOwnFaces(faces::ownFacesFolder());
}

void setUpApplication(QApplication &) {}

QStringList dialogFamilies()
{
    // The own cut first; a character outside it comes from the whole face
    // next in the list.
    return {QString::fromLatin1(faces::ownSansFamily), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Microsoft YaHei"),
            QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("SimSun")};
}

} // namespace platform
