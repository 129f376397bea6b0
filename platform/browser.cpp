// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The browser: the program is a page. Its files are Qt resources, it has no
// fonts but its own, pages open in new tabs, the page's element and keypad
// follow the window, and the program's end is the page's to tell.
#include "platform.h"

#include "app/faces.h"
#include "app/keypad.h"
#include "controls/picture_file.h"
#include "controls/services.h"
#include "menus/addresses.h"

#include <QApplication>
#include <QColor>
#include <QPointer>
#include <QWidget>

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <string>
#include <utility>

namespace platform {

namespace {

// A new tab of the browser, opened at once: the menu's click or key is still
// being handled, so no popup blocker stops it. The new tab gets no handle on
// this one. A file of the program's folder (the help page) is the file of
// the same name beside the page.
class BrowserPages : public PageOpener {
public:
    explicit BrowserPages(QString appFolder) : appFolder_(std::move(appFolder)) {}
    void open(const QUrl &address) override
    {
        using emscripten::val;
        const QUrl base(QString::fromStdString(val::global("document")["baseURI"].as<std::string>()));
        const QUrl url = menus::besideThePage(address, appFolder_, base);
        val::global("window").call<val>("open", url.toString(QUrl::FullyEncoded).toStdString(),
                                        std::string("_blank"), std::string("noopener"));
    }

private:
    QString appFolder_;
};

// The program's end. Closing the last window quits the application as on
// the desktop, but there app.exec() has long returned to the browser and
// nothing ends: the runtime ends here instead, which tells the page (its
// onExit), and the page says so. Called from a timer of its own, not from
// within Qt's handling of the menu, which the end would cut short.
void endProgram(void *)
{
    emscripten_force_exit(0);
}

// The element of the page that Qt draws in takes the window's own size,
// times the scale the page chose for the screen (Qt shows a window there
// full screen, without a frame of its own), and `colour` shows behind Qt's
// pictures.
void fitPageToWindow(const QSize &size, const QColor &colour)
{
    // The page may have Qt scale the window to fit the screen (its
    // QT_SCALE_FACTOR); the element is measured in the page's pixels.
    bool given = false;
    double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
    if (!given || factor <= 0)
        factor = 1;
    const emscripten::val container = emscripten::val::module_property("qtContainerElements")[0];
    emscripten::val style = container["style"];
    style.set("width", std::to_string(size.width() * factor) + "px");
    style.set("height", std::to_string(size.height() * factor) + "px");

    // Scaled by a fraction, Qt leaves a device pixel here and there
    // transparent at the edge of what it draws anew, where the grey of its
    // window element behind the picture shows as thin lines. The window's
    // own colour behind every picture of Qt's hides them. Qt's elements lie
    // in the shadow root of its screen, the container's child; browsers
    // without constructed style sheets keep the lines.
    emscripten::val root = container["firstElementChild"]["shadowRoot"];
    const emscripten::val sheetType = emscripten::val::global("CSSStyleSheet");
    if (root.isNull() || root.isUndefined() || sheetType.typeOf().as<std::string>() != "function"
        || root["adoptedStyleSheets"].isUndefined())
        return;
    emscripten::val sheet = sheetType.new_();
    sheet.call<void>("replaceSync", ".qt-window-canvas-container { background-color: "
                                        + colour.name().toStdString() + "; }");
    emscripten::val sheets = emscripten::val::global("Array").call<emscripten::val>(
        "from", root["adoptedStyleSheets"]);
    sheets.call<void>("push", sheet);
    root.set("adoptedStyleSheets", sheets);
}

// The page's keypad on a touch screen calls kidsumKeypad(key) with a digit's
// character code or 8 for its delete key; it types into this box.
QPointer<QWidget> keypadAnswerBox;

void keypadKey(int key)
{
    typeOnKeypad(keypadAnswerBox, QChar(key));
}

EMSCRIPTEN_BINDINGS(kidsum_keypad)
{
    emscripten::function("kidsumKeypad", &keypadKey);
}

} // namespace

void beforeApplication() {}

// Qt finds no executable file in the browser and names no folder: the build
// compiles the program's files in as Qt resources below this one
// (cmake/web_page.cmake).
QString applicationFolder()
{
    return QStringLiteral(KIDSUM_WEB_APP_FOLDER);
}

void addFacesTheSystemLacks(const QString &appFolder)
{
    faces::addOwnFacesToApplication(appFolder + QStringLiteral("/fonts"));
}

void setUpApplication(QApplication &app)
{
    // Qt's classic Windows style, the look nearest the Windows program's: it
    // draws the frames with lines, where Fusion stretches a picture over
    // each, which alone cost the first frame some 50 ms.
    QApplication::setStyle(QStringLiteral("Windows"));
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [] { emscripten_async_call(endProgram, nullptr, 0); });
}

QStringList dialogFamilies()
{
    // The only face the page has.
    return {QString::fromLatin1(faces::ownSansFamily)};
}

// The page's own icon stands in its tab; the window has no title bar.
QIcon windowIcon()
{
    return {};
}

// The browser draws a message box a title bar of its own, with Qt's logo
// where the box has no icon: the box takes the program's.
QIcon messageBoxIcon()
{
    return programIcon({16, 32});
}

std::unique_ptr<PageOpener> pageOpener(const QString &appFolder)
{
    return std::make_unique<BrowserPages>(appFolder);
}

void windowMade(QWidget &window, QWidget *answerBox)
{
    fitPageToWindow(window.size(), window.palette().color(QPalette::Window));
    keypadAnswerBox = answerBox;
}

} // namespace platform
