// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows: the style of Windows 10 on every Windows, and the system's own
// Chinese UI face.
#include "platform.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace platform {

namespace {

// The first selected entry that Qt 6.8's "windowsvista" style draws makes it
// create a hidden helper window for the theme. Under Wine, that window then
// takes the keyboard focus from the list that has just opened, which closes
// the list at once, so a child's first click on a list opened nothing. Drawn
// before any window shows, the helper is made while nothing is open.
void drawOneListEntry()
{
    QStyleOptionViewItem option;
    option.state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_Active;
    option.rect = QRect(0, 0, 16, 16);
    QPixmap pixmap(option.rect.size());
    QPainter painter(&pixmap);
    QApplication::style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter);
}

} // namespace

// Windows has its own Chinese faces; the program brings none.
void beforeApplication() {}

void setUpApplication(QApplication &)
{
    // On Windows 11, Qt 6.8 picks a style of its own whose lists, check box
    // and menu bar take other sizes and glyphs than the window's places were
    // made for; every Windows keeps the style of Windows 10.
    QApplication::setStyle(QStringLiteral("windowsvista"));
    drawOneListEntry();
}

QStringList dialogFamilies()
{
    // Windows' own Chinese UI face first, as every other program there uses.
    return {QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Microsoft YaHei"),
            QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC")};
}

} // namespace platform
