// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What differs between the two Qts the program builds with: Qt 6 on Linux
// and 64-bit Windows, Qt 5.15 for the 32-bit Windows line (Windows 7 SP1
// and later). Everything else is written once for both; the build's side of
// it is the Qt block of the top CMakeLists.txt.

#include <QtGlobal>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QLibraryInfo>
#include <QSize>
#include <QString>

namespace qtversions {

// Before the application exists: sizes follow the screen's scale exactly
// (150 % makes the window one and a half times as large), as Qt 6 always
// does; Qt 5 leaves scaling off unless asked, and rounds the factor.
inline void scaleWithScreen()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
}

// Refuses, before decoding, a picture that would need more than `mib` MiB.
// Qt 6 checks every allocation of the decoder; Qt 5 has no such check, so
// there the size the file's header gives is weighed, at 4 bytes a pixel.
inline bool limitDecoding(QImageReader &reader, int mib)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    reader.setAllocationLimit(mib);
    return true;
#else
    const QSize size = reader.size();
    return qint64(size.width()) * size.height() * 4 <= qint64(mib) * 1024 * 1024;
#endif
}

// Qt's own folder of translations.
inline QString translationsFolder()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

// The picture a label shows, null when none: Qt 5 hands out a pointer.
inline QPixmap labelPixmap(const QLabel &label)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return label.pixmap();
#else
    return label.pixmap(Qt::ReturnByValue);
#endif
}

} // namespace qtversions

#if QT_VERSION < QT_VERSION_CHECK(6, 3, 0)
// For the tests, which include QtTest: its "throws" check under the name
// that Qt 6.3 gave it.
#define QVERIFY_THROWS_EXCEPTION(type, ...) QVERIFY_EXCEPTION_THROWN((__VA_ARGS__), type)
#endif
