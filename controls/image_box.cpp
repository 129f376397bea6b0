// SPDX-FileCopyrightText: 2026 The kidsum authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "image_box.h"

#include "picture_file.h"
#include "qt_versions.h"

#include <QMouseEvent>

ImageBox::ImageBox(QWidget *parent, Fit fit) : QLabel(parent)
{
    // Stretch scales the pixmap to the label's size. NaturalSize draws it unscaled, placed at the
    // top-left by the alignment below.
    setScaledContents(fit == Fit::Stretch);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void ImageBox::setPicture(const QString &path)
{
    if (path.isEmpty()) {
        display(QPixmap(), QString());
        return;
    }
    // loadPictureFile throws before display runs, so a failed load changes neither the pixmap nor
    // path_.
    display(loadPictureFile(path), path);
}

void ImageBox::setPicture(SharedPicture &picture)
{
    display(picture.get(), picture.path());
}

QPixmap ImageBox::shownPixmap() const
{
    return qtversions::labelPixmap(*this);
}

void ImageBox::display(const QPixmap &pixmap, const QString &path)
{
    if (pixmap.isNull())
        clear();
    else
        setPixmap(pixmap);
    // hasPicture reads path_, so taken before path_ is assigned it gives the old state.
    // shownChanged fires only when the path goes from empty to non-empty or back.
    const bool wasShown = hasPicture();
    path_ = path;
    if (wasShown != hasPicture())
        emit shownChanged(hasPicture());
}

void ImageBox::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    emit mouseDown();
}

void ImageBox::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    emit mouseUp();
}
