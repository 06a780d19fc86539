// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QList>

// The program's own bitmaps and icons, decoded straight from their bytes: QImageReader costs
// several times as much a pixel, and for an icon first finds and loads Qt's ico plugin.
namespace dib {

// A whole .bmp file: uncompressed, 1, 4 or 8 bits with a palette or 24 bits, either row order.
// Format_RGB32, so that QPixmap::fromImage takes it as it is; null for anything else.
QImage readBitmap(QByteArrayView file);

// Every image of an .ico whose bitmap it can read (1, 4, 8, 24 or 32 bits), in the order of the
// icon's directory, each Format_ARGB32_Premultiplied with the AND mask applied. PNG images and
// unreadable entries are left out.
QList<QImage> readIcon(QByteArrayView file);

} // namespace dib
