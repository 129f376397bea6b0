#pragma once

#include "services.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <random>
#include <utility>

// The services main() hands to the window.

class DialogMessages : public MessageSink {
public:
    void show(const QString &text, const QString &title, MessageIcon icon) override;
};

// Re-seeded from a nanosecond clock mixed with the generator's own state, so
// two presses within one clock tick still differ.
class ClockRandom : public RandomSource {
public:
    ClockRandom();
    void reseed() override;
    double next() override;

private:
    std::mt19937_64 engine_;
};

// The desktop's default browser (xdg-open on Linux); returns at once.
class DesktopPages : public PageOpener {
public:
    void open(const QUrl &address) override;
};

// In the browser the application folder is a folder of the program's own
// file system, which no other tab can read: a file there (the help page) is
// the file of the same name beside the page, at pageBase (the page's
// document.baseURI). Every other address is returned as it is.
QUrl besideThePage(const QUrl &address, const QString &appFolder, const QUrl &pageBase);

#ifdef Q_OS_WASM
// A new tab of the browser, opened at once: the menu's click or key is still
// being handled, so no popup blocker stops it. The new tab gets no handle on
// this one.
class BrowserPages : public PageOpener {
public:
    explicit BrowserPages(QString appFolder) : appFolder_(std::move(appFolder)) {}
    void open(const QUrl &address) override;

private:
    QString appFolder_;
};
#endif
