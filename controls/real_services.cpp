#include "real_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>

#include <chrono>

#ifdef Q_OS_WASM
#include "picture_file.h"

#include <emscripten/val.h>

#include <string>
#endif

void DialogMessages::show(const QString &text, const QString &title, MessageIcon icon)
{
    QMessageBox::Icon boxIcon = QMessageBox::Warning;
    switch (icon) {
    case MessageIcon::Exclamation: boxIcon = QMessageBox::Warning; break;
    case MessageIcon::Stop: boxIcon = QMessageBox::Critical; break;
    case MessageIcon::Information: boxIcon = QMessageBox::Information; break;
    }
    QMessageBox box(boxIcon, title, text, QMessageBox::Ok, QApplication::activeWindow());
#ifdef Q_OS_WASM
    // The browser draws the box a title bar of its own, with Qt's logo
    // where the window has no icon, and the window has none there (Form1):
    // the box takes the program's, from the window's pictures.
    box.setWindowIcon(programIcon({16, 32}));
#endif
    box.exec();
}

ClockRandom::ClockRandom()
{
    reseed();
}

void ClockRandom::reseed()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint64_t>(now) ^ engine_());
}

double ClockRandom::next()
{
    // 53 random bits: uniform in [0, 1), never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void DesktopPages::open(const QUrl &address)
{
    // No message when no browser starts: the window stays as it is.
    QDesktopServices::openUrl(address);
}

QUrl besideThePage(const QUrl &address, const QString &appFolder, const QUrl &pageBase)
{
    if (!address.isLocalFile())
        return address;
    QString folder = appFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString path = address.toLocalFile();
    if (!path.startsWith(folder))
        return address;
    QUrl relative;
    relative.setPath(path.mid(folder.size()));
    return pageBase.resolved(relative);
}

#ifdef Q_OS_WASM
void BrowserPages::open(const QUrl &address)
{
    using emscripten::val;
    const QUrl base(QString::fromStdString(val::global("document")["baseURI"].as<std::string>()));
    const QUrl url = besideThePage(address, appFolder_, base);
    val::global("window").call<val>("open", url.toString(QUrl::FullyEncoded).toStdString(),
                                    std::string("_blank"), std::string("noopener"));
}
#endif
