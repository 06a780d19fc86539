// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace forms {

// The program's pictures and icons, from its resources.
QPixmap picture(const QString &path);
QIcon icon(const QString &path);

} // namespace forms
