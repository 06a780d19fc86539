// SPDX-License-Identifier: MIT
// dib::readBitmap and dib::readIcon over arbitrary bytes, checked against what they promise.
// Built with libFuzzer (ZAFFIRA_LIBFUZZER) it is a fuzz target; built without, a program that
// replays the files and folders it is given, and a fixed sweep of spoilt copies of each picture.
#include "dib.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What the readers gave back, as the replay tallies it.
enum Outcome
{
    Nothing,
    Bitmap,
    Icon,
    OutcomeCount
};

const char *currentInput = "the fuzzer's input";

[[noreturn]] void broken(const char *what)
{
    std::fprintf(stderr, "the picture reader broke its contract on %s: %s\n", currentInput, what);
    std::abort();
}

// A picture no larger than the limit, and with no more pixels than the file has bits: every
// stored row takes at least one bit a pixel.
void checkSize(const QImage &image, std::size_t size)
{
    if (image.width() > 16384 || image.height() > 16384)
        broken("a picture over 16384 pixels wide or high");
    if (std::uint64_t(image.width()) * std::uint64_t(image.height()) > std::uint64_t(size) * 8)
        broken("more pixels than the file has bits");
}

Outcome checkOne(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char *>(data), qsizetype(size));
    const QImage bitmap = dib::readBitmap(file);
    if (!bitmap.isNull()) {
        if (bitmap.format() != QImage::Format_RGB32)
            broken("a bitmap that is not RGB32");
        checkSize(bitmap, size);
        for (int y = 0; y < bitmap.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(bitmap.constScanLine(y));
            for (int x = 0; x < bitmap.width(); ++x) {
                if (qAlpha(row[x]) != 255)
                    broken("a bitmap's pixel that is not opaque");
            }
        }
    }
    const QList<QImage> icons = dib::readIcon(file);
    for (const QImage &icon : icons) {
        if (icon.isNull() || icon.format() != QImage::Format_ARGB32_Premultiplied)
            broken("an icon image that is not premultiplied ARGB32");
        checkSize(icon, size);
        for (int y = 0; y < icon.height(); ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(icon.constScanLine(y));
            for (int x = 0; x < icon.width(); ++x) {
                const int alpha = qAlpha(row[x]);
                if (qRed(row[x]) > alpha || qGreen(row[x]) > alpha || qBlue(row[x]) > alpha)
                    broken("an icon's colour brighter than its alpha allows");
            }
        }
    }
    if (!bitmap.isNull() && !icons.isEmpty())
        broken("one file read as both a bitmap and an icon");
    return !bitmap.isNull() ? Bitmap : icons.isEmpty() ? Nothing : Icon;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkOne(data, size);
    return 0;
}

#ifndef ZAFFIRA_LIBFUZZER

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

const char *const outcomeNames[OutcomeCount] = {"nothing", "bitmap", "icon images"};

// Each input in a buffer of exactly its size, so that AddressSanitizer sees a read past the end.
Outcome check(const std::vector<std::uint8_t> &bytes)
{
    const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    return checkOne(exact.data(), exact.size());
}

void putWord(std::vector<std::uint8_t> &bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        bytes[at + i] = std::uint8_t(value >> 8 * i);
}

// A copy of a picture spoilt in one of the ways a broken file is: cut short, bytes of its headers
// changed at random, or one of their words set to a size at some limit.
std::vector<std::uint8_t> spoilt(const std::vector<std::uint8_t> &bytes, std::mt19937 &generator)
{
    std::vector<std::uint8_t> copy = bytes;
    const std::size_t headers = std::min<std::size_t>(copy.size(), 80);
    switch (generator() % 3) {
    case 0:
        return std::vector<std::uint8_t>(copy.begin(), copy.begin() + generator() % copy.size());
    case 1:
        for (int i = 1 + generator() % 4; i > 0; --i)
            copy[generator() % headers] = std::uint8_t(generator());
        return copy;
    default: {
        const auto size = std::uint32_t(copy.size());
        const std::uint32_t limits[] = {0,          1,           2,           16384, 16385,
                                        0x7fffffff, 0x80000000u, 0xffffffffu, size,  size + 1};
        putWord(copy, generator() % headers, limits[generator() % std::size(limits)]);
        return copy;
    }
    }
}

} // namespace

// Replays the files given (or the files of the folders given), and after each file that reads as
// a picture, spoilt copies of it drawn from a fixed seed. Fails unless every outcome was reached.
int main(int argc, char *argv[])
{
    long tally[OutcomeCount] = {};
    long files = 0;
    long copies = 0;
    std::mt19937 generator(20240611);
    constexpr int copiesEach = 100;
    const auto replay = [&](const std::filesystem::path &path) {
        static std::string name;
        name = path.string();
        currentInput = name.c_str();
        std::ifstream stream(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(stream), {}};
        ++files;
        const Outcome outcome = check(bytes);
        ++tally[outcome];
        if (outcome == Nothing)
            return;
        name += " (spoilt)";
        for (int i = 0; i < copiesEach; ++i, ++copies)
            ++tally[check(spoilt(bytes, generator))];
    };
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto &entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file())
                    replay(entry.path());
            }
        } else {
            replay(path);
        }
    }
    bool everyOutcome = true;
    for (int outcome = 0; outcome < OutcomeCount; ++outcome) {
        std::printf("%-12s %ld\n", outcomeNames[outcome], tally[outcome]);
        everyOutcome = everyOutcome && tally[outcome] > 0;
    }
    std::printf("replayed %ld files and %ld spoilt copies: contract kept\n", files, copies);
    if (!everyOutcome) {
        std::fprintf(stderr, "the files given miss some outcome of the picture reader\n");
        return 1;
    }
    return 0;
}

#endif
