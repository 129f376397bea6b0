// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "backdrop.h"

#include <QPainter>

Backdrop::Backdrop(QWidget *parent)
    : QWidget(parent), picture_(QStringLiteral(":/kidsum/background.jpg"))
{
}

void Backdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Natural size in logical pixels; on a high-DPI screen Qt must still
    // enlarge it, and smooth beats doubled pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(0, 0, picture_);
}
