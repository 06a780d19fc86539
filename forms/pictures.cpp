// SPDX-License-Identifier: MIT
#include "pictures.h"

#include "dib.h"

#include <QFileInfo>
#include <QImageReader>
#include <QResource>

namespace {

// A resource's bytes where they are mapped into the program; empty for anything else.
QByteArray resourceBytes(const QString &path)
{
    const QResource resource(path);
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return resource.uncompressedData();
    return QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                   resource.size());
}

} // namespace

// Our own bitmaps are decoded straight from the resource; anything else goes to Qt's readers.
QPixmap picture(const QString &path)
{
    if (path.endsWith(u".bmp", Qt::CaseInsensitive)) {
        QImage image = dib::readBitmap(resourceBytes(path));
        if (!image.isNull())
            return QPixmap::fromImage(std::move(image));
    }
    // Read by the format its name gives: left to guess, the reader first asks every image plugin
    // and so loads them all, with their libraries, at the program's first picture.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The window's icon, without Qt's ico plugin, which would first have to be found and loaded.
QIcon icon(const QString &path)
{
    QIcon images;
    for (QImage &image : dib::readIcon(resourceBytes(path)))
        images.addPixmap(QPixmap::fromImage(std::move(image)));
    return images.isNull() ? QIcon(path) : images;
}

