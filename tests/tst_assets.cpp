// SPDX-License-Identifier: MIT
// The pictures, icons and sounds are made by assets/make_assets.py; these checks pin the exact
// formats the game loads, so a regenerated file that drifts is caught before it ships.

#include "forms/wave.h"

#include <QByteArray>
#include <QColor>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QResource>
#include <QSize>
#include <QTest>

#include <cmath>

using namespace forms;

namespace {

// The directory is a string literal set by the build, joined to the slash at compile time. The
// path leads to the file on disk, not to the copy embedded in the program.
QString assetPath(const QString &name)
{
    return QStringLiteral(ZAFFIRA_ASSETS_DIR "/") + name;
}

// A file that cannot be opened gives the same empty array as an empty one; the tests reject both
// and print the path.
QByteArray readAsset(const QString &name)
{
    QFile file(assetPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Reads a four-letter chunk name as raw bytes, which the stream's byte order does not touch. A
// short read gives an empty array, which equals no tag.
QByteArray readTag(QDataStream &in)
{
    QByteArray tag(4, '\0');
    if (in.readRawData(tag.data(), 4) != 4)
        return {};
    return tag;
}

// Row stride of a Windows DIB: rows are padded to whole 32-bit words.
int dibStride(int width, int bitsPerPixel)
{
    // Adding 31 rounds up to the next word. A row 105 pixels wide at 8 bits has 840 bits: (840 +
    // 31) / 32 = 27 words, or 108 bytes, three of them padding.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

// The 40-byte header that bitmaps and icon images share. The fields stand in file order and are
// read one by one, so neither struct padding nor the host's byte order matters.
struct BitmapInfoHeader
{
    quint32 size = 0;
    qint32 width = 0;
    // Signed, because a negative height marks a bitmap stored from the top down.
    qint32 height = 0;
    quint16 planes = 0;
    quint16 bitCount = 0;
    quint32 compression = 0;
    quint32 sizeImage = 0;
    qint32 xPelsPerMeter = 0;
    qint32 yPelsPerMeter = 0;
    quint32 clrUsed = 0;
    quint32 clrImportant = 0;
};

// The order of the reads is the file layout. The caller must have set the stream to little endian,
// as QDataStream starts out big endian.
QDataStream &operator>>(QDataStream &in, BitmapInfoHeader &h)
{
    return in >> h.size >> h.width >> h.height >> h.planes >> h.bitCount >> h.compression >>
           h.sizeImage >> h.xPelsPerMeter >> h.yPelsPerMeter >> h.clrUsed >> h.clrImportant;
}

// Pixels stored without compression; only then can the size of the data be worked out from the
// stride.
constexpr quint32 BI_RGB = 0;
constexpr quint16 WAVE_FORMAT_PCM = 1;
// "Non-silent" means more than 1 % of full scale away from the silence level.
constexpr double silenceThreshold = 0.01;

} // namespace

// Each test takes one file per row, reads its headers by hand against the exact numbers in the
// table, and then has it decoded by the code that loads such files. A deliberate change to an
// asset therefore needs a change to its row.
class TestAssets : public QObject
{
    Q_OBJECT

private slots:
    void bitmaps_data();
    void bitmaps();
    void icons_data();
    void icons();
    void sounds_data();
    void sounds();
};

// A palette size of 0 stands for pictures that keep the full colour in each pixel; the 8-bit ones
// carry all 256 entries.
void TestAssets::bitmaps_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("paletteSize");

    // The file name also serves as the row's name, so a failure says which picture it was.
    const auto row = [](const char *file, int w, int h, int bits, int palette) {
        QTest::newRow(file) << QString::fromLatin1(file) << w << h << bits << palette;
    };
    row("title_banner.bmp", 628, 82, 24, 0);
    row("title_picture.bmp", 320, 200, 24, 0);
    row("congrats.bmp", 320, 240, 24, 0);
    row("champagne.bmp", 122, 115, 24, 0);
    row("trophy.bmp", 178, 250, 24, 0);
    row("clap1.bmp", 105, 101, 8, 256);
    row("clap2.bmp", 105, 101, 8, 256);
    row("clap3.bmp", 105, 101, 8, 256);
    row("clap4.bmp", 105, 101, 8, 256);
    row("splash_word.bmp", 145, 95, 24, 0);
    row("splash_prize.bmp", 353, 76, 24, 0);
    row("gameover.bmp", 139, 105, 24, 0);
    row("logo.bmp", 100, 90, 24, 0);
}

// The header is taken apart first, since a decoder may accept variants that these checks rule out.
// Only then does Qt load the picture for a look at its pixels.
void TestAssets::bitmaps()
{
    QFETCH(QString, file);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bitsPerPixel);
    QFETCH(int, paletteSize);

    const QByteArray bytes = readAsset(file);
    QVERIFY2(!bytes.isEmpty(), qPrintable(assetPath(file)));

    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    // The two letters are read raw, so they come out in file order.
    const QByteArray magic = [&] {
        QByteArray m(2, '\0');
        in.readRawData(m.data(), 2);
        return m;
    }();
    quint32 fileSize = 0;
    quint16 reserved1 = 0;
    quint16 reserved2 = 0;
    quint32 dataOffset = 0;
    BitmapInfoHeader info;
    in >> fileSize >> reserved1 >> reserved2 >> dataOffset >> info;
    // The status keeps the first error, so one check after all the reads is enough to catch a file
    // that ends too early.
    QCOMPARE(in.status(), QDataStream::Ok);

    QCOMPARE(magic, QByteArray("BM"));
    // The size the file claims must be its real one, which catches both a cut-off file and
    // trailing bytes.
    QCOMPARE(qsizetype(fileSize), bytes.size());
    QCOMPARE(info.size, 40u);
    QCOMPARE(info.width, width);
    QCOMPARE(info.height, height); // positive height: rows stored bottom-up
    QCOMPARE(info.planes, quint16(1));
    QCOMPARE(int(info.bitCount), bitsPerPixel);
    QCOMPARE(info.compression, BI_RGB);
    // biClrUsed 0 means "all 2^bits colours" for paletted bitmaps.
    const int colours =
        (bitsPerPixel <= 8 && info.clrUsed == 0) ? (1 << bitsPerPixel) : int(info.clrUsed);
    QCOMPARE(colours, paletteSize);
    // The pixels must follow the 14-byte file header, the info header and the palette without a
    // gap: at 54 without a palette, at 14 + 40 + 4 * 256 = 1078 with 256 colours.
    QCOMPARE(dataOffset, quint32(14 + 40 + 4 * paletteSize));
    // For a picture of 105 by 101 at 8 bits this asks for 1078 + 108 * 101 = 11986 bytes at least.
    QVERIFY(bytes.size() >= qsizetype(dataOffset) + dibStride(width, bitsPerPixel) * height);

    const QImage image(assetPath(file));
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(width, height));
    // Every picture is drawn on black, and something must be drawn.
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
    // The search stops at the first pixel brighter than middle grey. qGray weighs the channels, so
    // even pure green, at 127, does not count, while yellow or white does.
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y) {
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = qGray(image.pixel(x, y)) > 128;
    }
    QVERIFY2(drawn, "picture is empty");
}

// The sizes are listed in the order the images have in the file, because the test compares them by
// index.
void TestAssets::icons_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<QSize>>("sizes");

    const QSize big(32, 32);
    const QSize small(16, 16);
    QTest::newRow("quiz.ico") << QStringLiteral("quiz.ico") << QList<QSize>{big};
    QTest::newRow("splash.ico") << QStringLiteral("splash.ico") << QList<QSize>{big};
    QTest::newRow("gameover.ico") << QStringLiteral("gameover.ico") << QList<QSize>{big};
    QTest::newRow("rules.ico") << QStringLiteral("rules.ico") << QList<QSize>{big, small};
    QTest::newRow("about.ico") << QStringLiteral("about.ico") << QList<QSize>{big, small};
}

// Follows the icon directory to each image and checks its header and length, then reads the same
// images through Qt to see that the transparency works.
void TestAssets::icons()
{
    QFETCH(QString, file);
    QFETCH(QList<QSize>, sizes);
    // Every icon image is a 16-colour one.
    constexpr int bitCount = 4;
    constexpr int paletteColours = 16;

    const QByteArray bytes = readAsset(file);
    QVERIFY2(!bytes.isEmpty(), qPrintable(assetPath(file)));

    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    quint16 reserved = 0;
    quint16 type = 0;
    quint16 count = 0;
    in >> reserved >> type >> count;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(reserved, quint16(0));
    QCOMPARE(type, quint16(1)); // 1 = icon, 2 = cursor
    // Must hold before the loop, which takes a size from the table for every entry in the file.
    QCOMPARE(int(count), sizes.size());

    for (int i = 0; i < count; ++i) {
        const QSize size = sizes.at(i);
        // The directory entries follow the header back to back.
        quint8 w = 0, h = 0, colourCount = 0, entryReserved = 0;
        quint16 planes = 0, entryBits = 0;
        quint32 bytesInRes = 0, offset = 0;
        in >> w >> h >> colourCount >> entryReserved >> planes >> entryBits >> bytesInRes >> offset;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(int(w), size.width());
        QCOMPARE(int(h), size.height());
        QCOMPARE(int(colourCount), paletteColours);
        QCOMPARE(int(entryBits), bitCount);
        // The sum is formed in qsizetype, so on a 64-bit build two large 32-bit values cannot wrap
        // round and pass. It also has to come before the skip to the offset.
        QVERIFY(qsizetype(offset) + bytesInRes <= bytes.size());

        // A second stream reads the image, so that the first stays at the next directory entry.
        // The offset counts from the start of the file.
        QDataStream image(bytes);
        image.setByteOrder(QDataStream::LittleEndian);
        image.skipRawData(int(offset));
        BitmapInfoHeader info;
        image >> info;
        QCOMPARE(image.status(), QDataStream::Ok);
        QCOMPARE(info.size, 40u);
        QCOMPARE(info.width, size.width());
        QCOMPARE(info.height, 2 * size.height()); // colour bitmap + transparency mask
        QCOMPARE(info.planes, quint16(1));
        QCOMPARE(int(info.bitCount), bitCount);
        QCOMPARE(info.compression, BI_RGB);
        // Header, palette, colour rows and one-bit mask rows. For 32 by 32 that is 40 + 64 + 16 *
        // 32 + 4 * 32 = 744 bytes, for 16 by 16 it is 40 + 64 + 8 * 16 + 4 * 16 = 296.
        const int expectedBytes = 40 + 4 * paletteColours +
                                  dibStride(size.width(), bitCount) * size.height() +
                                  dibStride(size.width(), 1) * size.height();
        QCOMPARE(int(bytesInRes), expectedBytes);
    }

    // From here on Qt's own icon reader must find the same number of images, in the same order and
    // sizes.
    QImageReader reader(assetPath(file));
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QCOMPARE(reader.imageCount(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), sizes.at(i));
        // The mask must cut the corner away and keep the middle of the symbol.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
    }
}

// The last column is the length of the sample data alone. The jingle's 705664 bytes at 88200 a
// second last about 8 seconds. The three 8-bit clips have odd lengths, so they need the pad byte.
void TestAssets::sounds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("dataBytes");

    QTest::newRow("start.wav") << QStringLiteral("start.wav") << 22050 << 8 << 1 << 41057;
    QTest::newRow("nav.wav") << QStringLiteral("nav.wav") << 22050 << 8 << 1 << 7545;
    QTest::newRow("gameover.wav") << QStringLiteral("gameover.wav") << 22050 << 8 << 1 << 19777;
    QTest::newRow("jingle.wav") << QStringLiteral("jingle.wav") << 22050 << 16 << 2 << 705664;
}

// Walks the chunks of the file, then checks the format, the samples at both ends and finally the
// embedded copy. The later steps rely on the data offset and the format found by the walk.
void TestAssets::sounds()
{
    QFETCH(QString, file);
    QFETCH(int, rate);
    QFETCH(int, bits);
    QFETCH(int, channels);
    QFETCH(int, dataBytes);

    const QByteArray bytes = readAsset(file);
    QVERIFY2(!bytes.isEmpty(), qPrintable(assetPath(file)));

    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    QCOMPARE(readTag(in), QByteArray("RIFF"));
    quint32 riffSize = 0;
    in >> riffSize;
    // The RIFF size leaves out the tag and the size field themselves, 8 bytes together.
    QCOMPARE(qsizetype(riffSize), bytes.size() - 8);
    QCOMPARE(readTag(in), QByteArray("WAVE"));

    bool haveFormat = false;
    quint16 formatTag = 0, fileChannels = 0, blockAlign = 0, fileBits = 0;
    quint32 fileRate = 0, byteRate = 0;
    // Stays negative if no data chunk turns up, which the check after the loop catches.
    qsizetype dataOffset = -1;
    quint32 dataSize = 0;
    // The RIFF tag, the size and the WAVE tag are already read. From here pos is kept in step with
    // the stream by hand.
    qsizetype pos = 12;
    // Every pass moves pos on by at least the 8 bytes of a chunk header, so the walk comes to an
    // end.
    while (pos < bytes.size()) {
        const QByteArray id = readTag(in);
        quint32 size = 0;
        in >> size;
        // The size is used only once it is known to have been read in full.
        QCOMPARE(in.status(), QDataStream::Ok);
        pos += 8;
        if (id == "fmt ") {
            // The six fields read next fill exactly 16 bytes; a longer format chunk would leave
            // the stream behind pos.
            QCOMPARE(size, 16u);
            in >> formatTag >> fileChannels >> fileRate >> byteRate >> blockAlign >> fileBits;
            haveFormat = true;
        } else {
            if (id == "data") {
                // pos is already past the chunk's header, so this is the place of the first
                // sample.
                dataOffset = pos;
                dataSize = size;
            }
            in.skipRawData(int(size));
        }
        // Chunks are word aligned: an odd-sized chunk is followed by one pad byte.
        if (size % 2)
            in.skipRawData(1);
        // The pad byte is not part of the chunk's size: 41057 bytes of data move pos on by 41058.
        pos += size + size % 2;
    }
    QCOMPARE(in.status(), QDataStream::Ok);
    // The last chunk must end exactly where the file does, with no stray bytes after it.
    QCOMPARE(pos, bytes.size());
    QVERIFY(haveFormat);
    QVERIFY(dataOffset > 0);

    QCOMPARE(formatTag, WAVE_FORMAT_PCM);
    QCOMPARE(int(fileRate), rate);
    QCOMPARE(int(fileChannels), channels);
    QCOMPARE(int(fileBits), bits);
    // Bytes per sample across all channels: 2 * 16 / 8 = 4 for the jingle, 1 for an 8-bit mono
    // clip.
    QCOMPARE(int(blockAlign), channels * bits / 8);
    QCOMPARE(int(byteRate), rate * channels * bits / 8);
    // Once this holds, the table's length can serve as the limit for reading samples below.
    QCOMPARE(int(dataSize), dataBytes);

    // Samples as fractions of full scale; 8-bit PCM is unsigned around 128.
    const auto sample = [&](qsizetype index) {
        // A byte of 128 gives 0, a byte of 0 gives -1 and 255 gives just under 1.
        if (bits == 8)
            return (quint8(bytes.at(dataOffset + index)) - 128) / 128.0;
        // Two bytes make a sample, low byte first. Taking them as unsigned keeps a negative char
        // from spreading its sign over the other half; low 0x00 and high 0x80 give -32768, or -1.
        const auto lo = quint8(bytes.at(dataOffset + 2 * index));
        const auto hi = quint8(bytes.at(dataOffset + 2 * index + 1));
        return qint16(quint16(lo | hi << 8)) / 32768.0;
    };
    // Counts single values, not moments in time: the channels are interleaved, so a stereo clip
    // has two for each moment.
    const qsizetype samples = dataBytes / (bits / 8);

    // Latency is measured from the first non-silent sample: it must come within 5 ms.
    const qsizetype firstFiveMs = qsizetype(rate) * 5 / 1000 * channels;
    // At 22050 a second the limit is 110 values per channel, so 220 in the stereo clip. The search
    // ends at the first one that is loud enough.
    bool sounding = false;
    for (qsizetype i = 0; i < firstFiveMs && !sounding; ++i)
        sounding = std::abs(sample(i)) > silenceThreshold;
    QVERIFY2(sounding, "silent during the first 5 ms");

    // A sound that stops away from silence clicks when playback ends.
    for (int c = 0; c < channels; ++c)
        QVERIFY(std::abs(sample(samples - channels + c)) <= silenceThreshold);

    // The player reads the embedded copy in place: the same format, every sample, no copy.
    const QResource embedded(QStringLiteral(":/assets/") + file);
    QVERIFY(embedded.isValid());
    // With compression, data() would return the packed bytes, and no sample could be read in
    // place.
    QCOMPARE(embedded.compressionAlgorithm(), QResource::NoCompression);
    const QByteArrayView mapped(embedded.data(), embedded.size());
    // The embedded copy must equal the file on disk byte for byte, so the checks above hold for it
    // too and dataOffset fits both.
    QCOMPARE(mapped, QByteArrayView(bytes));
    // The game's own reader has to accept the clip and arrive at the same format as the walk
    // above.
    const std::optional<Wave> wave = readWave(mapped);
    QVERIFY(wave);
    QCOMPARE(wave->rate, rate);
    QCOMPARE(wave->bits, bits);
    QCOMPARE(wave->channels, channels);
    QCOMPARE(wave->samples.data(), mapped.data() + dataOffset);
    QCOMPARE(wave->samples.size(), dataBytes);
}

// No application object is created: images, resources and files can be read without one, and so
// the test needs no display.
QTEST_APPLESS_MAIN(TestAssets)

#include "tst_assets.moc"
