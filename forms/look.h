// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QFont>
#include <QtGlobal>

namespace forms {

// Colours as the window system stores them: &H00BBGGRR&, or &H800000nn& for a system colour.
using VbColor = quint32;

namespace vb {
inline constexpr VbColor black = 0x00000000;
inline constexpr VbColor white = 0x00FFFFFF;
inline constexpr VbColor activeBorder = 0x8000000A;
inline constexpr VbColor buttonFace = 0x8000000F;
inline constexpr VbColor buttonText = 0x80000012;
inline constexpr VbColor toolTipBack = 0x80000018;
} // namespace vb

QColor toQColor(VbColor color);

// A font as a control table names it. A null face is the window system's default dialog font.
struct FontSpec
{
    const char *face = nullptr;
    double points = 0;
    bool bold = false;
    bool italic = false;
};

// Resolves the faces the windows name to fonts that are the same on every machine, so that
// what the tests measure is what the player sees.
QFont resolveFont(const FontSpec &spec);

// The program's look: the Fusion style everywhere, button faces in the scheme's colours, and the
// dialog font for what the windows do not draw themselves (message boxes, tool tips), as the
// window system drew those in its own.
void useProgramLook();

} // namespace forms
