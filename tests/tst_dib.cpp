// SPDX-License-Identifier: MIT
// The fast reader of our bitmaps and icons: the same pixels as Qt's readers for every asset, the
// palettes, row orders and row padding of small files built here, and nothing at all, read
// safely, from a broken file.
#include "dib.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTest>

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace {

// A path that cannot be opened gives an empty array, not an error; the callers notice it because
// Qt's reader then finds no image in the bytes.
QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every image Qt's reader finds in the bytes, in the format ours gives.
QList<QImage> qtImages(const QByteArray &bytes, const char *format, QImage::Format as)
{
    // The buffer is declared before the reader because the reader keeps a pointer to it, and the
    // reader opens it for reading by itself.
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, format);
    // With detection off the named format alone decides which handler reads the bytes, so an icon
    // is never tried as something else.
    reader.setAutoDetectImageFormat(false);
    QList<QImage> images;
    // A handler that cannot tell its number of images may report 0, so at least one read is tried.
    // The first image is read without jumpToImage, which fails for formats that hold a single
    // image.
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count && (i == 0 || reader.jumpToImage(i)); ++i) {
        const QImage image = reader.read();
        if (!image.isNull())
            images.append(image.convertToFormat(as));
    }
    return images;
}

// A copy in a buffer of exactly its size, so that AddressSanitizer sees any read past the end
// (a QByteArray has a terminating zero and often spare room behind its data).
std::vector<char> exact(const QByteArray &bytes)
{
    return std::vector<char>(bytes.begin(), bytes.end());
}

// QImage's comparison leaves out the alpha byte of RGB32, which must still be 0xff.
QImage withAlphaByte(QImage image)
{
    // This relabels the pixels and converts nothing, so a stray alpha byte such as 0x00 survives
    // to be compared. The image is taken by value, so the caller's keeps its format.
    image.reinterpretAsFormat(QImage::Format_ARGB32);
    return image;
}

// The copy is freed on return, so the image handed back must own its pixels. Empty input gives a
// view of length 0 whose pointer may be null.
QImage readBitmap(const QByteArray &bytes)
{
    const std::vector<char> copy = exact(bytes);
    return dib::readBitmap(QByteArrayView(copy.data(), qsizetype(copy.size())));
}

QList<QImage> readIcon(const QByteArray &bytes)
{
    const std::vector<char> copy = exact(bytes);
    return dib::readIcon(QByteArrayView(copy.data(), qsizetype(copy.size())));
}

// Low byte first, and bits above the sixteenth are dropped. Both bytes must already be there, as
// nothing here grows the array.
void put16(QByteArray &bytes, qsizetype at, quint32 value)
{
    bytes[at] = char(value);
    bytes[at + 1] = char(value >> 8);
}

// The low half goes first, so 0x10000 is stored as 00 00 01 00. Negative numbers are passed as
// quint32: -6 becomes 0xfffffffa, stored as fa ff ff ff.
void put32(QByteArray &bytes, qsizetype at, quint32 value)
{
    put16(bytes, at, value);
    put16(bytes, at + 2, value >> 16);
}

QByteArray le16(quint32 value)
{
    QByteArray bytes(2, '\0');
    put16(bytes, 0, value);
    return bytes;
}

QByteArray le32(quint32 value)
{
    QByteArray bytes(4, '\0');
    put32(bytes, 0, value);
    return bytes;
}

// A small picture to store: palette indices for up to 8 bits a pixel, else colours, and for an
// icon the pixels its mask hides.
struct Picture
{
    int width = 0;
    // Always the positive number of visible rows. A top-down bitmap's minus sign and an icon's
    // doubled height are put in only when the header is written.
    int height = 0;
    int bits = 0;
    // Left empty for 24 and 32 bits. It may also be shorter or longer than the bit depth allows,
    // which some tests want.
    QList<QRgb> palette;
    QList<QList<quint32>> pixels; // [y][x], top row first
    // True where the icon is transparent; bitmaps ignore it.
    QList<QList<bool>> masked;

    // The colour stored, opaque but for 32 bits; an index past the palette is black.
    QRgb colour(int x, int y) const
    {
        // With 8 bits and 5 colours, the pixel at x 1, y 0 holds index 7, which lies past the
        // palette and so comes out as 0xff000000.
        const quint32 value = pixels[y][x];
        if (bits <= 8)
            return qsizetype(value) < palette.size() ? palette[value] | 0xff000000 : 0xff000000;
        return bits == 32 ? value : value | 0xff000000;
    }
};

// Values that differ from pixel to pixel and from row to row, so that a row read from the wrong
// place or a pixel from the wrong bits shows.
Picture makePicture(int width, int height, int bits, int colours)
{
    Picture picture{width, height, bits, {}, {}, {}};
    // Each channel moves by its own step, so swapped channels show: colour 1 is red 17, green 226,
    // blue 101.
    for (int i = 0; i < colours; ++i)
        picture.palette.append(qRgb(17 * i % 256, 255 - 29 * i % 256, 101 * i % 256));
    // The number of indices the depth can hold, 16 for 4 bits. Deeper pictures take no index, and
    // shifting a 32-bit 1 by 32 would be undefined.
    const quint32 spread = bits <= 8 ? quint32(1) << bits : 0;
    for (int y = 0; y < height; ++y) {
        QList<quint32> row;
        QList<bool> hidden;
        for (int x = 0; x < width; ++x) {
            // The x * y term makes the step along a row 7 + y, so no row is merely a shifted copy
            // of another. At x 1, y 1 the seed is 21, which gives index 5 at 4 bits.
            const quint32 seed = quint32(x * 7 + y * 13 + x * y);
            // At x 1, y 0 the seed is 7: 24 bits store 0x275583, and 32 bits store red 31, green
            // 255, blue 35, alpha 124. Seed 0 has alpha 9, so a 32-bit picture never starts out
            // with its alpha all zero.
            if (bits <= 8)
                row.append(seed % spread);
            else if (bits == 24)
                row.append((seed * 0x010305 + 0x204060) & 0xffffff);
            else // straight alpha, as an icon stores it
                row.append(
                    qRgba(seed * 41 % 256, seed * 73 % 256, seed * 5 % 256, (seed * 53 + 9) % 256));
            // Diagonal stripes: in row 0 the pixels 0 and 3 are hidden, in row 1 the pixel 2. A
            // mask read upside down or shifted by a bit gives another pattern.
            hidden.append((x + y) % 3 == 0);
        }
        picture.pixels.append(row);
        picture.masked.append(hidden);
    }
    return picture;
}

// Rows padded to 32-bit words; padding and unused bits are set, so that a reader that takes them
// for pixels goes wrong.
QByteArray packRows(int width, int height, int bits, bool topDown,
                    const std::function<quint32(int, int)> &value)
{
    // Rounds the bits up to whole words, in bytes: 5 pixels of 24 bits are 120 bits and take 16
    // bytes, one of them padding; 33 pixels of 1 bit take 8 bytes.
    const int stride = (width * bits + 31) / 32 * 4;
    QByteArray rows;
    for (int i = 0; i < height; ++i) {
        // The stored row i is the picture's row y; bottom-up files begin with the last row.
        const int y = topDown ? i : height - 1 - i;
        QByteArray row(stride, char(0xff));
        for (int x = 0; x < width; ++x) {
            const quint32 v = value(x, y);
            if (bits >= 8) {
                // Lowest byte first, so a colour 0xRRGGBB is stored as blue, green, red, and a
                // 32-bit one has its alpha last.
                for (int b = 0; b < bits / 8; ++b)
                    row[x * bits / 8 + b] = char(v >> 8 * b);
            } else {
                const int bit = x * bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, x 0 is shifted by 4 and
                // x 1 by 0; at 1 bit, x 10 lands in byte 1 with a shift of 5.
                const int shift = 8 - bits - bit % 8;
                const uchar mask = uchar(((1u << bits) - 1) << shift);
                uchar &byte = reinterpret_cast<uchar &>(row[bit / 8]);
                // The pixel's bits must be cleared first, because the row starts out as all ones
                // and an OR alone would leave every pixel at its highest value.
                byte = uchar((byte & ~mask) | (v << shift & mask));
            }
        }
        rows += row;
    }
    return rows;
}

// The tests patch these fields by their distance from the header's start: width 4, height 8,
// planes 12, bits 14, compression 16, colours 32. Reordering or resizing a field breaks them. The
// height is passed separately because bitmaps may negate it and icons double it.
QByteArray infoHeader(const Picture &picture, qint32 height, quint32 imageSize)
{
    return le32(40) + le32(quint32(picture.width)) + le32(quint32(height)) + le16(1) +
           le16(quint32(picture.bits)) + le32(0) + le32(imageSize) + le32(2835) + le32(2835) +
           le32(quint32(picture.palette.size())) + le32(0);
}

// The mask clears the alpha that qRgb sets, so the fourth byte is zero. Colour 1 is stored as 65
// e2 11 00.
QByteArray paletteBytes(const Picture &picture)
{
    QByteArray bytes;
    for (QRgb c : picture.palette)
        bytes += le32(c & 0xffffff); // blue, green, red, zero
    return bytes;
}

QByteArray colourRows(const Picture &picture, bool topDown)
{
    return packRows(picture.width, picture.height, picture.bits, topDown,
                    [&](int x, int y) { return picture.pixels[y][x]; });
}

// The pixels follow the palette directly: with 4 colours they start at 14 + 40 + 16 = 70. A
// top-down file differs in two ways that must agree, the order of its rows and the sign of its
// height.
QByteArray bmpFile(const Picture &picture, bool topDown)
{
    const QByteArray rows = colourRows(picture, topDown);
    const QByteArray palette = paletteBytes(picture);
    const quint32 offset = quint32(14 + 40 + palette.size());
    return "BM" + le32(offset + quint32(rows.size())) + le32(0) + le32(offset) +
           infoHeader(picture, topDown ? -picture.height : picture.height, quint32(rows.size())) +
           palette + rows;
}

// The colour rows come first, then a 1-bit mask with its own padding, both bottom-up; the header's
// height counts both. A 5 x 3 picture of 4 bits says height 6 and takes 40 + 64 + 12 + 12 = 128
// bytes.
QByteArray iconImage(const Picture &picture)
{
    const QByteArray rows = colourRows(picture, false) +
                            packRows(picture.width, picture.height, 1, false,
                                     [&](int x, int y) { return quint32(picture.masked[y][x]); });
    return infoHeader(picture, 2 * picture.height, quint32(rows.size())) + paletteBytes(picture) +
           rows;
}

// The directory must be complete before the data, so offsets count from its end: a single image
// starts at 6 + 16 = 22. The entries give zero for width and height and 4 bits whatever the image
// holds, so the real values have to come from the image's own header.
QByteArray icoFile(const QList<QByteArray> &images)
{
    QByteArray directory = le16(0) + le16(1) + le16(quint32(images.size()));
    QByteArray data;
    quint32 offset = quint32(6 + 16 * images.size());
    for (const QByteArray &image : images) {
        directory += QByteArray(4, '\0') + le16(1) + le16(4) + le32(quint32(image.size())) +
                     le32(offset + quint32(data.size()));
        data += image;
    }
    return directory + data;
}

// A new QImage has undefined contents, so every pixel is set.
QImage expectedBitmap(const Picture &picture)
{
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            image.setPixel(x, y, picture.colour(x, y));
    }
    return image;
}

// setPixel stores the value as it is in this format, so it must be premultiplied already. With
// alpha the mask plays no part: the pixel at 0, 0 is masked, yet 0x09000000 is expected there and
// not 0.
QImage expectedIcon(const Picture &picture, bool alpha)
{
    QImage image(picture.width, picture.height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const QRgb colour = picture.colour(x, y);
            image.setPixel(x, y,
                           alpha                  ? qPremultiply(colour)
                           : picture.masked[y][x] ? 0
                                                  : colour | 0xff000000);
        }
    }
    return image;
}

constexpr int headerAt = 14; // the info header, after the file header

} // namespace

// Qt Test calls each function ending in _data first, then runs the test of the same name once for
// each row it added. The names must therefore be changed in pairs.
class TestDib : public QObject
{
    Q_OBJECT

private slots:
    void assetBitmapsReadAsQtReadsThem_data();
    void assetBitmapsReadAsQtReadsThem();
    void assetIconsReadAsQtReadsThem_data();
    void assetIconsReadAsQtReadsThem();
    void palettesRowOrderAndPadding_data();
    void palettesRowOrderAndPadding();
    void iconMasksAndAlpha_data();
    void iconMasksAndAlpha();
    void unreadableIconImagesAreLeftOut();
    void brokenBitmapsGiveNothing_data();
    void brokenBitmapsGiveNothing();
    void brokenIconsGiveNothing_data();
    void brokenIconsGiveNothing();
    void everyCutFileGivesNothing_data();
    void everyCutFileGivesNothing();
};

void TestDib::assetBitmapsReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("path");
    for (const char *name :
         {"title_banner", "title_picture", "congrats", "champagne", "trophy", "clap1", "clap2",
          "clap3", "clap4", "splash_word", "splash_prize", "gameover", "logo"})
        QTest::newRow(name) << QStringLiteral(":/assets/%1.bmp").arg(QLatin1String(name));
}

void TestDib::assetBitmapsReadAsQtReadsThem()
{
    QFETCH(QString, path);
    const QByteArray bytes = resource(path);
    const QList<QImage> qt = qtImages(bytes, "bmp", QImage::Format_RGB32);
    // QCOMPARE leaves the test when it fails, so qt[0] below is read only when it exists.
    QCOMPARE(qt.size(), 1);
    const QImage ours = readBitmap(bytes);
    QCOMPARE(ours.format(), QImage::Format_RGB32);
    QCOMPARE(ours.size(), qt[0].size());
    QCOMPARE(withAlphaByte(ours), withAlphaByte(qt[0]));
}

void TestDib::assetIconsReadAsQtReadsThem_data()
{
    QTest::addColumn<QString>("path");
    for (const char *name : {"quiz", "splash", "gameover", "rules", "about"})
        QTest::newRow(name) << QStringLiteral(":/assets/%1.ico").arg(QLatin1String(name));
}

void TestDib::assetIconsReadAsQtReadsThem()
{
    QFETCH(QString, path);
    const QByteArray bytes = resource(path);
    const QList<QImage> qt = qtImages(bytes, "ico", QImage::Format_ARGB32_Premultiplied);
    // Without this, an asset that cannot be opened would pass: both lists would be empty and the
    // loop would compare nothing.
    QVERIFY(!qt.isEmpty());
    const QList<QImage> ours = readIcon(bytes);
    // Guards qt[i] in the loop. The images are compared by position, so their order counts too.
    QCOMPARE(ours.size(), qt.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        QCOMPARE(ours[i].format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(ours[i].size(), qt[i].size());
        QCOMPARE(ours[i], qt[i]);
    }
}

void TestDib::palettesRowOrderAndPadding_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("colours");
    QTest::addColumn<bool>("topDown");

    // The widths are chosen so that rows need padding: here 9 bytes of pixels are filled up to 12.
    QTest::newRow("24 bits, 3 wide") << 3 << 4 << 24 << 0 << false;
    QTest::newRow("24 bits, 5 wide, top-down") << 5 << 3 << 24 << 0 << true;
    QTest::newRow("8 bits, 5 wide") << 5 << 3 << 8 << 256 << false;
    QTest::newRow("8 bits, 3 wide, top-down") << 3 << 4 << 8 << 256 << true;
    QTest::newRow("4 bits, 5 wide") << 5 << 3 << 4 << 16 << false;
    QTest::newRow("4 bits, 3 wide, top-down") << 3 << 2 << 4 << 16 << true;
    QTest::newRow("1 bit, 5 wide") << 5 << 3 << 1 << 2 << false;
    // The last pixel falls into a fifth byte and so into a second word, which a row length rounded
    // down would miss.
    QTest::newRow("1 bit, 33 wide, top-down") << 33 << 3 << 1 << 2 << true;
    // Indices past the colours the file stores.
    QTest::newRow("8 bits, 5 colours") << 5 << 4 << 8 << 5 << false;
    QTest::newRow("4 bits, 3 colours") << 5 << 3 << 4 << 3 << true;
}

void TestDib::palettesRowOrderAndPadding()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    QFETCH(int, colours);
    QFETCH(bool, topDown);

    const Picture picture = makePicture(width, height, bits, colours);
    const QByteArray file = bmpFile(picture, topDown);
    const QImage expected = expectedBitmap(picture);
    QCOMPARE(withAlphaByte(readBitmap(file)), withAlphaByte(expected));
    // The file is one Qt reads the same way.
    const QList<QImage> qt = qtImages(file, "bmp", QImage::Format_RGB32);
    // The file and the expected image come from the same Picture, so a mistake in the helpers
    // could hide in both. Qt's reader is the independent check.
    QCOMPARE(qt.size(), 1);
    QCOMPARE(qt[0], expected);
}

void TestDib::iconMasksAndAlpha_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("colours");
    // Says whether the stored alpha is to be used, not whether the depth has room for it.
    QTest::addColumn<bool>("alpha");

    QTest::newRow("4 bits, 5 wide") << 5 << 3 << 4 << 16 << false;
    QTest::newRow("4 bits, 3 colours") << 3 << 4 << 4 << 3 << false;
    QTest::newRow("1 bit, 3 wide") << 3 << 2 << 1 << 2 << false;
    QTest::newRow("1 bit, 33 wide") << 33 << 2 << 1 << 2 << false;
    QTest::newRow("8 bits, 5 wide") << 5 << 2 << 8 << 256 << false;
    QTest::newRow("24 bits, 3 wide") << 3 << 3 << 24 << 0 << false;
    QTest::newRow("32 bits with alpha") << 5 << 4 << 32 << 0 << true;
    QTest::newRow("32 bits, alpha all zero") << 5 << 4 << 32 << 0 << false;
}

void TestDib::iconMasksAndAlpha()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    QFETCH(int, colours);
    QFETCH(bool, alpha);

    Picture picture = makePicture(width, height, bits, colours);
    // When every alpha byte is zero, the mask must decide and the pixels shown become opaque:
    // 0x7c1fff23 is stored as 0x001fff23 and expected as 0xff1fff23.
    if (bits == 32 && !alpha) {
        for (QList<quint32> &row : picture.pixels) {
            for (quint32 &pixel : row)
                pixel &= 0xffffff;
        }
    }
    const QList<QImage> images = readIcon(icoFile({iconImage(picture)}));
    QCOMPARE(images.size(), 1);
    QCOMPARE(images[0].format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(images[0], expectedIcon(picture, alpha));
}

void TestDib::unreadableIconImagesAreLeftOut()
{
    const Picture large = makePicture(5, 3, 4, 16);
    const Picture small = makePicture(3, 2, 1, 2);
    QByteArray compressed = iconImage(small);
    // The offset counts from the info header, since an image in an icon has no file header.
    put32(compressed, 16, 2); // RLE4
    // The zeros make the entry longer than an info header, so it is not left out merely for being
    // short.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, '\0');
    // Each unreadable image stands before a readable one, so a reader that stops at the first
    // failure would lose images. The rest must keep their order.
    const QList<QImage> images =
        readIcon(icoFile({png, iconImage(large), compressed, iconImage(small)}));
    QCOMPARE(images.size(), 2);
    QCOMPARE(images[0], expectedIcon(large, false));
    QCOMPARE(images[1], expectedIcon(small, false));
}

void TestDib::brokenBitmapsGiveNothing_data()
{
    QTest::addColumn<QByteArray>("file");

    const Picture picture = makePicture(5, 3, 8, 4);
    const QByteArray good = bmpFile(picture, false);
    const qsizetype pixels = 14 + 40 + 4 * 4;
    // Shows that the file reads before it is changed, so that a row's failure comes from its one
    // change.
    QVERIFY(!readBitmap(good).isNull());

    // Each call changes a fresh copy. Planes and bits are neighbouring 16-bit fields and need wide
    // set to false, or a write to the planes would also overwrite the bits.
    const auto patched = [&](const char *name, int at, quint32 value, bool wide = true) {
        QByteArray file = good;
        if (wide)
            put32(file, at, value);
        else
            put16(file, at, value);
        QTest::newRow(name) << file;
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("magic alone") << QByteArray("BM");
    QTest::newRow("cut in the file header") << good.left(10);
    QTest::newRow("cut in the info header") << good.left(headerAt + 30);
    QTest::newRow("cut in the palette") << good.left(headerAt + 40 + 6);
    QTest::newRow("cut before the pixels") << good.left(pixels);
    // The byte lost is only padding, as each row has 5 pixels and 3 bytes of filling. The file
    // must be refused all the same.
    QTest::newRow("cut in the last row") << good.chopped(1);
    QTest::newRow("wrong magic") << "MB" + good.mid(2);
    patched("offset past the end", 10, quint32(good.size() + 1));
    patched("offset at the end", 10, quint32(good.size()));
    patched("offset 0xffffffff", 10, 0xffffffff);
    // Here the pixels would begin at 66, inside the last of the 4 palette entries, which end at
    // 70.
    patched("offset inside the palette", 10, quint32(pixels - 4));
    patched("core header (12 bytes)", headerAt, 12);
    patched("header size 39", headerAt, 39);
    patched("header past the end", headerAt, 0x10000);
    patched("header size 0xffffffff", headerAt, 0xffffffff);
    patched("width 0", headerAt + 4, 0);
    patched("width negative", headerAt + 4, quint32(-5));
    patched("width 16385", headerAt + 4, 16385);
    patched("height 0", headerAt + 8, 0);
    patched("height -16385", headerAt + 8, quint32(-16385));
    // The positive counterpart does not fit in a qint32, so a reader that simply negates the
    // height overflows.
    patched("height most negative", headerAt + 8, quint32(std::numeric_limits<qint32>::min()));
    patched("height 16384 over few bytes", headerAt + 8, 16384);
    patched("planes 0", headerAt + 12, 0, false);
    patched("planes 2", headerAt + 12, 2, false);
    patched("0 bits", headerAt + 14, 0, false);
    patched("2 bits", headerAt + 14, 2, false);
    patched("16 bits", headerAt + 14, 16, false);
    patched("32 bits", headerAt + 14, 32, false);
    patched("RLE8", headerAt + 16, 1);
    patched("bit fields", headerAt + 16, 3);
    // Five colours would end at 54 + 20 = 74, past the pixels' start at 70.
    patched("palette past the offset", headerAt + 32, 5);
    // Four bytes for each colour overflow 32 bits, so a size worked out in 32 bits would wrap
    // round and might pass a check.
    patched("0xffffffff colours", headerAt + 32, 0xffffffff);
    // In these three files all the bytes are present, so it is the number of colours or the depth
    // that must be refused, not a missing end.
    QTest::newRow("257 colours, all stored") << bmpFile(makePicture(5, 3, 8, 257), false);
    QTest::newRow("32 bits, all stored") << bmpFile(makePicture(3, 2, 32, 0), false);
    QTest::newRow("3 colours of 1 bit, all stored") << bmpFile(makePicture(5, 3, 1, 3), false);

    // 16384 x 16384 at 24 bits would be a gigabyte of rows, the file has a few bytes of them.
    QByteArray huge = bmpFile(makePicture(2, 2, 24, 0), false);
    // A row would be 49152 bytes, so the header asks for 805306368 bytes while 16 are stored.
    put32(huge, headerAt + 4, 16384);
    put32(huge, headerAt + 8, 16384);
    QTest::newRow("16384 x 16384 over few bytes") << huge;
}

void TestDib::brokenBitmapsGiveNothing()
{
    QFETCH(QByteArray, file);
    QVERIFY(readBitmap(file).isNull());
}

void TestDib::brokenIconsGiveNothing_data()
{
    QTest::addColumn<QByteArray>("file");

    const QByteArray image = iconImage(makePicture(5, 3, 4, 16));
    const QByteArray good = icoFile({image});
    constexpr int entry = 6;
    // Where the image's info header starts in a file with one entry; the header's field distances
    // are added to it.
    constexpr int bitmap = 6 + 16;
    QCOMPARE(readIcon(good).size(), 1);

    const auto patched = [&](const char *name, int at, quint32 value, bool wide = true) {
        QByteArray file = good;
        if (wide)
            put32(file, at, value);
        else
            put16(file, at, value);
        QTest::newRow(name) << file;
    };
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut in the directory") << good.left(4);
    QTest::newRow("cut in the entry") << good.left(entry + 12);
    QTest::newRow("cut in the mask") << good.chopped(1);
    patched("reserved 1", 0, 1, false);
    patched("cursor", 2, 2, false);
    // The first entry is still good, but a directory of 6 + 16 * 65535 bytes does not fit in the
    // file, and then no image at all may come back.
    patched("65535 entries", 4, 0xffff, false);
    patched("no entries", 4, 0, false);
    patched("bytes past the end", entry + 8, quint32(image.size() + 1));
    patched("bytes 0xffffffff", entry + 8, 0xffffffff);
    patched("offset past the end", entry + 12, quint32(good.size()));
    patched("offset 0xffffffff", entry + 12, 0xffffffff);
    // The file itself is whole; the entry claims 127 of the image's 128 bytes, and the reader must
    // keep to that.
    patched("no room for the mask", entry + 8, quint32(image.size() - 1));
    patched("header size 12", bitmap, 12);
    patched("header size past the image", bitmap, quint32(image.size() + 1));
    patched("width 0", bitmap + 4, 0);
    patched("width 16385", bitmap + 4, 16385);
    // Half of 1 rounds down to 0 rows, because the height counts colours and mask together.
    patched("height 1, no whole row", bitmap + 8, 1);
    patched("height 0", bitmap + 8, 0);
    // Bitmaps may be stored top-down, icons may not: a negative height is refused here.
    patched("top-down", bitmap + 8, quint32(-6));
    patched("height 16384 over few bytes", bitmap + 8, 2 * 16384);
    patched("planes 0", bitmap + 12, 0, false);
    patched("16 bits", bitmap + 14, 16, false);
    patched("RLE4", bitmap + 16, 2);
    patched("0xffffffff colours", bitmap + 32, 0xffffffff);
    QTest::newRow("17 colours of 4 bits, all stored")
        << icoFile({iconImage(makePicture(5, 3, 4, 17))});

    QByteArray png = good;
    // Eight bytes replace eight, so the size and offset in the entry stay right and only the
    // image's start differs.
    png.replace(bitmap, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
    QTest::newRow("PNG") << png;
}

void TestDib::brokenIconsGiveNothing()
{
    QFETCH(QByteArray, file);
    QVERIFY(readIcon(file).isEmpty());
}

void TestDib::everyCutFileGivesNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("icon");

    QTest::newRow("24-bit bitmap") << bmpFile(makePicture(5, 3, 24, 0), true) << false;
    QTest::newRow("4-bit bitmap") << bmpFile(makePicture(3, 4, 4, 16), false) << false;
    QTest::newRow("1-bit icon") << icoFile({iconImage(makePicture(3, 2, 1, 2))}) << true;
    QTest::newRow("32-bit icon") << icoFile({iconImage(makePicture(3, 2, 32, 0))}) << true;
}

void TestDib::everyCutFileGivesNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, icon);

    // The whole file must give exactly one image; otherwise the cuts below could give nothing for
    // some other reason.
    QCOMPARE(icon ? readIcon(file).size() : qsizetype(!readBitmap(file).isNull()), 1);
    // Every length from 0 up to one byte short is tried. The helpers copy each cut into a buffer
    // of its own size, so a read past the cut is also a read past the buffer.
    for (qsizetype size = 0; size < file.size(); ++size) {
        const QByteArray cut = file.left(size);
        if (icon)
            QVERIFY2(readIcon(cut).isEmpty(), qPrintable(QString::number(size)));
        else
            QVERIFY2(readBitmap(cut).isNull(), qPrintable(QString::number(size)));
    }
}

// QImage and QImageReader work without a QGuiApplication, so no window system is needed. A test
// using QPixmap would need another main.
QTEST_GUILESS_MAIN(TestDib)
#include "tst_dib.moc"
