#pragma once

#include <QSize>

class QColor;

// In the browser, the element of the page that Qt draws in takes the
// window's own size, times the scale the page chose for the screen (Qt
// shows a window there full screen, without a frame of its own), and
// `colour` shows behind Qt's pictures. Does nothing elsewhere.
void fitPageToWindow(const QSize &size, const QColor &colour);
