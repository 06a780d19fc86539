// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace forms {

// The windows are laid out in twips, at the 15 twips to a pixel of a 96 dpi screen.
namespace twips {

inline constexpr int perPixel = 15;

constexpr int toPixels(int value)
{
    return (value + perPixel / 2) / perPixel;
}
constexpr int fromPixels(int pixels)
{
    return pixels * perPixel;
}

inline QSize size(int width, int height)
{
    return {toPixels(width), toPixels(height)};
}
inline QPoint point(int left, int top)
{
    return {toPixels(left), toPixels(top)};
}
inline QRect rect(int left, int top, int width, int height)
{
    return {point(left, top), size(width, height)};
}

} // namespace twips

} // namespace forms
