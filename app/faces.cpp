// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "faces.h"

#include "platform/platform.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStringList>

#ifdef KIDSUM_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace faces {

// Qt tries the families in order, so the platform's list decides which installed face the controls
// get.
QFont dialog()
{
    QFont font;
    font.setFamilies(platform::dialogFamilies());
    font.setPointSize(9);
    return font;
}

QFont question()
{
    QFont font;
    // The order matters: SimSun by either name, then the program's own serif cut, then the whole
    // Noto face for any character the cut lacks, then the UMing faces.
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                      QString::fromLatin1(ownSerifFamily), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("AR PL UMing CN"),
                      QStringLiteral("AR PL UMing")});
    // A default QFont starts from the application's font, so each style is set here to keep the
    // large font plain whatever that font is.
    font.setPointSize(42);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QString ownFacesFolder()
{
    // On Linux this link names the running program; where it cannot be read the target is empty,
    // and so is the folder.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return program.isEmpty() ? QString() : QFileInfo(program).path() + QStringLiteral("/fonts");
}

int addOwnFaces(const QString &folder)
{
    int added = 0;
#ifdef KIDSUM_HAVE_FONTCONFIG
    // Qt's own FcInit later finds it started, with the faces added.
    if (folder.isEmpty() || !FcInit())
        return 0;
    // At most two faces, so the count runs from 0 to 2.
    for (const char *file : {ownSansFile, ownSerifFile}) {
        const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(file));
        // A file, not a folder: fontconfig writes a cache for a folder added.
        if (FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>(path.constData())))
            ++added;
    }
#else
    Q_UNUSED(folder);
#endif
    return added;
}

int addOwnFacesToApplication(const QString &folder)
{
    int added = 0;
    for (const char *file : {ownSansFile, ownSerifFile}) {
        // A negative id means Qt could not load the file, for example when it is missing, and that
        // face is not counted.
        if (QFontDatabase::addApplicationFont(folder + QLatin1Char('/') + QLatin1String(file)) >= 0)
            ++added;
    }
    return added;
}

} // namespace faces
