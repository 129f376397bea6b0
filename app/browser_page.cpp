#include "browser_page.h"

#ifdef Q_OS_WASM
#include <emscripten/val.h>

#include <string>
#endif

void fitPageToWindow([[maybe_unused]] const QSize &size)
{
#ifdef Q_OS_WASM
    emscripten::val style = emscripten::val::module_property("qtContainerElements")[0]["style"];
    style.set("width", std::to_string(size.width()) + "px");
    style.set("height", std::to_string(size.height()) + "px");
#endif
}
