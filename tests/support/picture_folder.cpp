// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture_folder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

namespace {
void writeJpeg(const QString &path, QColor colour)
{
    // A tiny 8×8 picture of one colour keeps building all the files fast; the colour is what tells
    // the files apart.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "JPG");
}
} // namespace

PictureFolder::PictureFolder(const QString &subfolder)
{
    // An empty subfolder means the temporary folder itself; otherwise mkpath below also creates
    // the subfolder as a parent of img.
    path_ = subfolder.isEmpty() ? dir_.path() : dir_.path() + '/' + subfolder;
    QDir root(path_);
    root.mkpath(QStringLiteral("img"));
    writeJpeg(file(QStringLiteral("img/ok.jpg")), Qt::green);
    writeJpeg(file(QStringLiteral("img/err.jpg")), Qt::red);
    writeJpeg(file(QStringLiteral("img/white.jpg")), Qt::white);
    for (int k = 1; k <= 3; ++k) {
        root.mkpath(QStringLiteral("img/%1").arg(k));
        // Hue steps 5 degrees per number and saturation 80 per set: set 2, picture 3 gets hue 15,
        // saturation 160; hues stay below 360 up to 66.
        for (int n = 0; n <= 66; ++n)
            writeJpeg(hint(k, n), QColor::fromHsv((n * 5) % 360, 80 * k, 200));
    }
    write(QStringLiteral("help.htm"), "<!DOCTYPE html><title>help</title>");
}

QString PictureFolder::hint(int k, int n) const
{
    return file(QStringLiteral("img/%1/%2.jpg").arg(k).arg(n));
}

bool PictureFolder::remove(const QString &relative) const
{
    return QFile::remove(file(relative));
}

void PictureFolder::write(const QString &relative, const QByteArray &bytes) const
{
    QFile out(file(relative));
    // Truncate replaces any earlier content; if the file cannot be opened, nothing is written and
    // no error is reported.
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(bytes);
}
