// SPDX-License-Identifier: MIT
#include "forms/pictures.h"

#include <QFileInfo>
#include <QImageReader>

namespace forms {

QPixmap picture(const QString &path)
{
    // Read by the format its name gives: left to guess, the reader first asks every image plugin
    // and so loads them all, with their libraries, at the program's first picture.
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon icon(const QString &path)
{
    return QIcon(path);
}

} // namespace forms
