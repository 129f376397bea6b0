#include "browser_page.h"

#include <QColor>
#include <QtGlobal>

#ifdef Q_OS_WASM
#include <emscripten/val.h>

#include <string>
#endif

void fitPageToWindow([[maybe_unused]] const QSize &size, [[maybe_unused]] const QColor &colour)
{
#ifdef Q_OS_WASM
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
#endif
}
