// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_texts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

QStringList qtCatalogueFolders(const QString &appFolder, const QString &qtTranslationsFolder)
{
    QStringList folders;
    for (const QString &folder : {appFolder, qtTranslationsFolder}) {
        if (folder.isEmpty())
            continue;
        // cleanPath turns "a/b/" and "a/b/." into "a/b", so when Qt's folder is the application
        // folder it is searched only once.
        const QString clean = QDir::cleanPath(folder);
        if (!folders.contains(clean))
            folders.append(clean);
    }
    return folders;
}

QString installQtChineseTexts(QCoreApplication &app, const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QFileInfo file(QDir(folder).filePath(qtCatalogueFile));
        if (!file.isFile())
            continue;
        // The translator is parented to the application, so an installed one lives as long as the
        // application does; one that fails to load or install is deleted at once.
        auto *translator = new QTranslator(&app);
        if (translator->load(file.filePath()) && QCoreApplication::installTranslator(translator))
            return file.filePath();
        delete translator;
    }
    return {};
}
