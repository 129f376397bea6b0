// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture_file.h"

#include "core/runtime_failure.h"
#include "qt_versions.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace {
// Far above any picture we ship (161 x 161), far below what would strain
// memory: a 20000 x 20000 picture is refused before it is decoded.
constexpr int allocationLimitMiB = 64;
} // namespace

QPixmap loadPictureFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        throw RuntimeFailure("picture file missing or not a regular file");
    QImageReader reader(path);
    if (!qtversions::limitDecoding(reader, allocationLimitMiB))
        throw RuntimeFailure("picture too large to decode");
    const QImage image = reader.read();
    if (image.isNull())
        throw RuntimeFailure("picture file unreadable");
    return QPixmap::fromImage(image);
}

QIcon programIcon(std::initializer_list<int> sizes)
{
    QIcon icon;
    for (const int size : sizes)
        icon.addFile(QStringLiteral(":/kidsum/icon-%1.png").arg(size), QSize(size, size));
    return icon;
}

const QPixmap &SharedPicture::get()
{
    // The empty path removes the picture, as it does for a single slot.
    if (!pixmap_)
        pixmap_ = path_.isEmpty() ? QPixmap() : loadPictureFile(path_);
    return *pixmap_;
}
