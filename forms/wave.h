// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QtEndian>
#include <optional>

namespace forms {

// A PCM wave recording as its file holds it: the format and a view of the samples, read in place.
struct Wave
{
    int channels = 0;
    int rate = 0;
    int bits = 0;
    QByteArrayView samples;
};

// The recording in a RIFF wave file, or nothing if the file is not uncompressed 8- or 16-bit PCM
// with one or two channels. Samples beyond the file's end are cut off, and a last half frame is
// dropped.
inline std::optional<Wave> readWave(QByteArrayView file)
{
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(file.data() + at); };
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(file.data() + at); };
    if (file.size() < 12 || file.first(4) != "RIFF" || file.sliced(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<Wave> wave;
    bool haveFormat = false;
    for (qsizetype at = 12; file.size() - at >= 8;) {
        const QByteArrayView id = file.sliced(at, 4);
        const qsizetype size = u32(at + 4);
        const qsizetype body = at + 8;
        const qsizetype available = std::min(size, file.size() - body);
        if (id == "fmt ") {
            if (available < 16 || u16(body) != 1)
                return std::nullopt;
            wave = Wave{.channels = u16(body + 2),
                        .rate = int(u32(body + 4)),
                        .bits = u16(body + 14),
                        .samples = {}};
            if (wave->channels < 1 || wave->channels > 2 || (wave->bits != 8 && wave->bits != 16) ||
                wave->rate < 1000 || wave->rate > 192000)
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            const qsizetype frame = wave->channels * wave->bits / 8;
            wave->samples = file.sliced(body, available - available % frame);
            return wave;
        }
        // Chunks are padded to an even size.
        if (size > file.size() - body)
            break;
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace forms
