#pragma once

#include <QSize>

// In the browser, the element of the page that Qt draws in takes the
// window's own size: Qt shows a window there full screen, without a frame
// of its own. Does nothing elsewhere.
void fitPageToWindow(const QSize &size);
