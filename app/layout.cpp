// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout.h"

#include <cmath>

namespace layout {

QRect toPixels(Twips t)
{
    // Each value is rounded separately: 5880 twips give 392 pixels, and both 555 and 560 give 37.
    const auto px = [](int twips) { return int(std::lround(double(twips) / twipsPerPixel)); };
    return {px(t.left), px(t.top), px(t.width), px(t.height)};
}

Twips slot(Row row, int index)
{
    int blockLeft = 0;
    int inBlock = index;
    switch (row) {
    case Row::img1: blockLeft = 240; break;
    case Row::img2: blockLeft = 3240; break;
    case Row::img3:
        // The second block of img3 starts at index 20; index 23 lands at left 9000 + 480 * 3 =
        // 10440, top 240.
        blockLeft = index < 20 ? 6480 : 9000;
        inBlock = index % 20;
        break;
    }
    const bool tall = (row == Row::img1 && index == 0) || (row == Row::img2 && index == 1);
    // For img1 index 7: left 240 + 480 * 2 = 1200, top 240 + 600 * 1 = 840.
    return {blockLeft + 480 * (inBlock % 5), 240 + 600 * (inBlock / 5), 450, tall ? 560 : 555};
}

} // namespace layout
