// SPDX-License-Identifier: MIT
#pragma once

#include "forms/look.h"

#include <QPoint>
#include <Qt>
#include <optional>

namespace forms {

enum class ControlKind
{
    CommandButton,
    Label,
    TextField,
    PictureBox,
    Image,
    Line,
    Timer,
    SoundObject
};

// One row of a window's control table, in the window system's terms: places and sizes in twips,
// texts as the program holds them (UTF-8).
struct ControlSpec
{
    const char *name;
    ControlKind kind;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    const char *text = "";
    const char *source = ""; // pictures and sounds: the resource path
    int interval = 0;        // timers: milliseconds
    QPoint from = {};        // lines: the two ends, in twips
    QPoint to = {};
    const char *toolTip = "";
    bool visible = true;
    bool enabled = true;
    int tab = -1;
    FontSpec font = {};
    std::optional<VbColor> fore = {};
    std::optional<VbColor> back = {};
    Qt::Alignment align = Qt::AlignLeft;
    bool opaque = false;          // labels: paint the back colour
    bool wordWrap = false;        // labels: break at blanks
    bool stretch = false;         // images: scale the picture to the control
    bool border = true;           // text fields and picture boxes
    bool defaultButton = false;   // Enter anywhere in the window clicks it
    bool cancelButton = false;    // Escape clicks it
    int lineWidth = 1;            // lines
    const char *parent = nullptr; // a picture box that holds the control
};

enum class BorderStyle
{
    FixedSingle,
    FixedDialog,
    Sizable
};

struct FormSpec
{
    const char *name;
    const char *caption;
    int width; // client area, twips
    int height;
    BorderStyle border;
    bool closeBox;
    const char *icon;
};

} // namespace forms
