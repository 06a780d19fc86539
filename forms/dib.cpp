// SPDX-License-Identifier: MIT
#include "dib.h"

#include <array>

namespace dib {
namespace {

// Far past any picture of ours: a larger size is garbage, and would only cost memory.
constexpr qint64 largest = 16384;
constexpr qint64 fileHeaderSize = 14;
constexpr qint64 infoHeaderSize = 40;
constexpr QRgb opaqueBlack = 0xff000000;

const uchar *bytes(QByteArrayView view)
{
    return reinterpret_cast<const uchar *>(view.data());
}

quint32 u16(const uchar *p)
{
    return quint32(p[0]) | quint32(p[1]) << 8;
}

quint32 u32(const uchar *p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// Rows are padded to whole 32-bit words.
qint64 strideOf(qint64 width, int bits)
{
    return (width * bits + 31) / 32 * 4;
}

// What a BITMAPINFOHEADER says, once it has been found to make sense. All sizes are 64-bit, so
// that no sum or product of 32-bit fields can overflow.
struct Layout
{
    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    int bits = 0;
    qint64 headerSize = 0;
    qint64 colours = 0; // palette entries stored after the header
    qint64 stride = 0;
};

// The header at the start of dib. An icon's bitmap is twice its height, for the mask is stored
// below the colours, and always bottom-up.
bool readHeader(QByteArrayView dib, bool icon, Layout &out)
{
    if (dib.size() < infoHeaderSize)
        return false;
    const uchar *p = bytes(dib);
    const qint64 headerSize = u32(p);
    const qint64 width = qint32(u32(p + 4));
    qint64 height = qint32(u32(p + 8));
    const quint32 planes = u16(p + 12);
    const int bits = int(u16(p + 14));
    const quint32 compression = u32(p + 16);
    const qint64 colours = u32(p + 32);

    if (headerSize < infoHeaderSize || headerSize > dib.size() || planes != 1 || compression != 0)
        return false;
    const bool topDown = height < 0;
    if (topDown && icon)
        return false;
    height = topDown ? -height : height;
    if (icon)
        height /= 2;
    if (width < 1 || width > largest || height < 1 || height > largest)
        return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && !(icon && bits == 32))
        return false;

    out.width = width;
    out.height = height;
    out.topDown = topDown;
    out.bits = bits;
    out.headerSize = headerSize;
    // With more than 8 bits a palette is only a hint for a display of few colours, but it still
    // lies between the header and the pixels.
    const qint64 most = bits <= 8 ? qint64(1) << bits : 256;
    out.colours = bits <= 8 && colours == 0 ? most : colours;
    out.stride = strideOf(width, bits);
    return out.colours <= most;
}

// Entries past the stored ones stay opaque black, as Qt shows an index with no colour.
std::array<QRgb, 256> readPalette(const uchar *p, const Layout &layout)
{
    std::array<QRgb, 256> palette;
    palette.fill(opaqueBlack);
    if (layout.bits <= 8) {
        for (qint64 i = 0; i < layout.colours; ++i, p += 4)
            palette[i] = opaqueBlack | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
    }
    return palette;
}

// Every pixel in one pass, from the stored rows to the image's. 32-bit pixels keep their alpha
// as stored; all others come out opaque.
void decode(const uchar *pixels, const Layout &layout, const std::array<QRgb, 256> &palette,
            QImage &image)
{
    const qint64 width = layout.width;
    const qsizetype imageStride = image.bytesPerLine();
    uchar *const first = image.bits();
    for (qint64 y = 0; y < layout.height; ++y) {
        const uchar *s = pixels + (layout.topDown ? y : layout.height - 1 - y) * layout.stride;
        auto *d = reinterpret_cast<QRgb *>(first + y * imageStride);
        switch (layout.bits) {
        case 1:
            for (qint64 x = 0; x < width; ++x)
                d[x] = palette[s[x >> 3] >> (7 - (x & 7)) & 1];
            break;
        case 4:
            for (qint64 x = 0; x < width; ++x)
                d[x] = palette[s[x >> 1] >> (x & 1 ? 0 : 4) & 15];
            break;
        case 8:
            for (qint64 x = 0; x < width; ++x)
                d[x] = palette[s[x]];
            break;
        case 24: {
            // Four pixels from three words, then the rest of the row byte by byte. The top byte
            // of each word is the next pixel's, and is overwritten by the alpha.
            qint64 x = 0;
            for (; x + 4 <= width; x += 4, s += 12) {
                const quint32 a = u32(s), b = u32(s + 4), c = u32(s + 8);
                d[x] = opaqueBlack | a;
                d[x + 1] = opaqueBlack | b << 8 | a >> 24;
                d[x + 2] = opaqueBlack | c << 16 | b >> 16;
                d[x + 3] = opaqueBlack | c >> 8;
            }
            for (; x < width; ++x, s += 3)
                d[x] = opaqueBlack | quint32(s[2]) << 16 | quint32(s[1]) << 8 | s[0];
            break;
        }
        case 32:
            for (qint64 x = 0; x < width; ++x, s += 4)
                d[x] = quint32(s[3]) << 24 | quint32(s[2]) << 16 | quint32(s[1]) << 8 | s[0];
            break;
        }
    }
}

QImage readIconImage(QByteArrayView dib)
{
    // Large icons may be stored as PNG; those are left to Qt.
    if (dib.startsWith("\x89PNG"))
        return {};
    Layout layout;
    if (!readHeader(dib, true, layout))
        return {};
    const qint64 pixels = layout.headerSize + layout.colours * 4;
    const qint64 colourBytes = layout.stride * layout.height;
    const qint64 maskStride = strideOf(layout.width, 1);
    if (pixels > dib.size() || colourBytes > dib.size() - pixels ||
        maskStride * layout.height > dib.size() - pixels - colourBytes)
        return {};

    QImage image(int(layout.width), int(layout.height), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    const uchar *p = bytes(dib);
    decode(p + pixels, layout, readPalette(p + layout.headerSize, layout), image);

    const qsizetype imageStride = image.bytesPerLine();
    uchar *const first = image.bits();
    bool alpha = false;
    if (layout.bits == 32) {
        for (qint64 y = 0; y < layout.height && !alpha; ++y) {
            const auto *d = reinterpret_cast<const QRgb *>(first + y * imageStride);
            for (qint64 x = 0; x < layout.width && !alpha; ++x)
                alpha = qAlpha(d[x]) != 0;
        }
    }
    // A 32-bit icon with an alpha channel has its mask only for displays without one.
    const uchar *mask = p + pixels + colourBytes;
    for (qint64 y = 0; y < layout.height; ++y) {
        auto *d = reinterpret_cast<QRgb *>(first + y * imageStride);
        const uchar *m = mask + (layout.height - 1 - y) * maskStride;
        for (qint64 x = 0; x < layout.width; ++x) {
            if (alpha)
                d[x] = qPremultiply(d[x]);
            else if (m[x >> 3] >> (7 - (x & 7)) & 1)
                d[x] = 0;
            else
                d[x] |= opaqueBlack;
        }
    }
    return image;
}

} // namespace

QImage readBitmap(QByteArrayView file)
{
    if (file.size() < fileHeaderSize || !file.startsWith("BM"))
        return {};
    const uchar *p = bytes(file);
    const qint64 offset = u32(p + 10);
    Layout layout;
    if (!readHeader(file.sliced(fileHeaderSize), false, layout) || layout.bits == 32)
        return {};
    const qint64 palette = fileHeaderSize + layout.headerSize;
    if (palette + layout.colours * 4 > offset || offset > file.size() ||
        layout.stride * layout.height > file.size() - offset)
        return {};

    QImage image(int(layout.width), int(layout.height), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    decode(p + offset, layout, readPalette(p + palette, layout), image);
    return image;
}

QList<QImage> readIcon(QByteArrayView file)
{
    QList<QImage> images;
    constexpr qint64 dirSize = 6;
    constexpr qint64 entrySize = 16;
    if (file.size() < dirSize)
        return images;
    const uchar *p = bytes(file);
    const qint64 count = u16(p + 4);
    if (u16(p) != 0 || u16(p + 2) != 1 || dirSize + count * entrySize > file.size())
        return images;
    for (qint64 i = 0; i < count; ++i) {
        const uchar *entry = p + dirSize + i * entrySize;
        const qint64 size = u32(entry + 8);
        const qint64 offset = u32(entry + 12);
        if (offset > file.size() || size > file.size() - offset)
            continue;
        QImage image = readIconImage(file.sliced(offset, size));
        if (!image.isNull())
            images.append(std::move(image));
    }
    return images;
}

} // namespace dib
