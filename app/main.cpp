#include "browser_page.h"
#include "controls/qt_versions.h"
#include "controls/real_services.h"
#include "controls/window.h"
#include "faces.h"
#include "form1.h"
#include "keypad.h"
#include "qt_texts.h"
#include "start_up.h"

#include <QApplication>
#include <QLineEdit>

#ifdef Q_OS_WASM
#include <emscripten/emscripten.h>
#endif

// The folder of the program's own files (its pictures, Qt's catalogue, the
// own faces): beside the executable; in the browser, the Qt resources that
// the build makes of them, as Qt finds no executable there and names no
// folder.
static QString applicationFolder()
{
#ifdef Q_OS_WASM
    return QStringLiteral(KIDSUM_WEB_APP_FOLDER);
#else
    return QCoreApplication::applicationDirPath();
#endif
}

#ifdef Q_OS_WASM
// The program's end in the browser. Closing the last window quits the
// application as on the desktop, but there app.exec() has long returned to
// the browser and nothing ends: the runtime ends here instead, which tells
// the page (its onExit), and the page says so. Called from a timer of its
// own, not from within Qt's handling of the menu, which the end would cut
// short.
static void endProgram(void *)
{
    emscripten_force_exit(0);
}
#endif

int main(int argc, char *argv[])
{
    // Before Qt reads fontconfig's list of fonts, which it does only once.
    faces::addOwnFaces(faces::ownFacesFolder());
    qtversions::scaleWithScreen();
    QApplication app(argc, argv);
#ifdef Q_OS_WASM
    // The page has no fonts to fall back on: the own faces lie in the
    // program's folder there, as its pictures do.
    faces::addOwnFacesToApplication(applicationFolder() + QStringLiteral("/fonts"));
    // Qt's classic Windows style, the look nearest the Windows program's: it
    // draws the frames with lines, where Fusion stretches a picture over
    // each, which alone cost the first frame some 50 ms.
    QApplication::setStyle(QStringLiteral("Windows"));
#endif
#ifdef Q_OS_WIN
    // On Windows 11, Qt 6.8 picks a style of its own whose lists, check box
    // and menu bar take other sizes and glyphs than the window's places were
    // made for; every Windows keeps the style of Windows 10.
    QApplication::setStyle(QStringLiteral("windowsvista"));
    drawOneListEntry();
#endif
    QApplication::setApplicationName(QStringLiteral("kidsum"));
    // Matches the window to its desktop entry (icon and name in the task bar).
    QGuiApplication::setDesktopFileName(QStringLiteral("kidsum"));
    QApplication::setFont(faces::dialog());
    // Before any widget exists: buttons and menus take their texts when made.
    installQtChineseTexts(app, qtCatalogueFolders(applicationFolder(), qtversions::translationsFolder()));

    DialogMessages messages;
    ClockRandom random;
#ifdef Q_OS_WASM
    BrowserPages pages(applicationFolder());
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [] { emscripten_async_call(endProgram, nullptr, 0); });
#else
    DesktopPages pages;
#endif
    Form1 form({messages, random, pages, applicationFolder()});
    Form_Load(form.window());
    fitPageToWindow(form.size(), form.palette().color(QPalette::Window));
    useThePagesKeypad(form.window().txtAnswer);
    // In the browser Qt activates the window before its controls show, and
    // so moves the focus on from the first list to the next; given back here.
    // (Elsewhere the focus is already there.)
    QWidget *const firstFocus = form.focusWidget();
    form.show();
    if (firstFocus)
        firstFocus->setFocus();
    return app.exec();
}
