// SPDX-License-Identifier: MIT
#include "forms/look.h"

#include <QApplication>
#include <QByteArrayView>
#include <QPalette>
#include <QStyleFactory>
#include <cmath>

namespace forms {

namespace {

// The Windows default scheme, so that the game looks alike whatever the desktop's theme.
QColor systemColor(int index)
{
    switch (index) {
    case 0x0A: // active window border
    case 0x0F: // button face
        return {212, 208, 200};
    case 0x12: // button text
        return Qt::black;
    case 0x18: // tool-tip background
        return {255, 255, 225};
    default:
        return Qt::black;
    }
}

// Liberation Sans has Arial's metrics; the dialog font takes it too, at MS Sans Serif's 8.25.
constexpr const char *fixedFamily = "Liberation Sans";
constexpr double dialogPoints = 8.25;

} // namespace

QColor toQColor(VbColor color)
{
    if (color & 0x80000000u)
        return systemColor(int(color & 0xFF));
    return {int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)};
}

QFont resolveFont(const FontSpec &spec)
{
    QFont font(QString::fromLatin1(fixedFamily));
    // Pixel sizes at 96 dpi, the dpi the twips layout is drawn at, whatever the display reports.
    const double points = spec.face ? spec.points : dialogPoints;
    font.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void useProgramLook()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Every button face in the scheme's colours, from which the style shades it.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Button, toQColor(vb::buttonFace));
    palette.setColor(QPalette::ButtonText, toQColor(vb::buttonText));
    QApplication::setPalette(palette);
    QApplication::setFont(resolveFont({}));
}

} // namespace forms
