// SPDX-License-Identifier: MIT
#include "forms/soundclips.h"

#include "forms/wave.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QDirIterator>
#include <QResource>
#include <QTimer>

namespace forms {

namespace {

// The recording where it lies among the program's resources; nothing, and a report, where it
// cannot be played from there: silence alone would hide a broken build.
std::optional<Wave> mappedWave(const QString &path)
{
    const QResource resource(path);
    const bool mapped =
        resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression;
    auto wave = mapped ? readWave(QByteArrayView(resource.data(), resource.size())) : std::nullopt;
    if (!wave)
        qCritical("sound: %s cannot be played: %s", qUtf8Printable(path),
                  mapped ? "not an 8- or 16-bit PCM wave of one or two channels"
                         : "not an uncompressed resource");
    return wave;
}

} // namespace

// One recording, played from the program's resources, which stay mapped for the program's life:
// nothing is copied.
class Clip
{
public:
    explicit Clip(const QString &path)
    {
        const auto wave = mappedWave(path);
        if (!wave)
            return;
        format.setSampleRate(wave->rate);
        format.setChannelCount(wave->channels);
        format.setSampleFormat(wave->bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        samples = QByteArray::fromRawData(wave->samples.data(), wave->samples.size());
        buffer.setBuffer(&samples);
        buffer.open(QIODevice::ReadOnly);
        // An open stream costs the server's timing updates even when silent: it is closed once
        // the clip has surely played out, with the server's buffer drained.
        const qint64 frames = samples.size() / format.bytesPerFrame();
        release.setSingleShot(true);
        release.setInterval(int(frames * 1000 / wave->rate) + 1000);
        QObject::connect(&release, &QTimer::timeout, &release, [this] { sink->stop(); });
        openSink();
    }

    void play()
    {
        if (!buffer.isOpen())
            return;
        // A sink that failed (the sound server went away) is made anew, to find the server again.
        if (sink->error() == QAudio::OpenError || sink->error() == QAudio::FatalError ||
            sink->error() == QAudio::IOError)
            openSink();
        buffer.seek(0);
        // Left to run dry, the sink plays out what the server still holds and goes idle.
        sink->start(&buffer);
        release.start();
    }

private:
    void openSink()
    {
        sink.reset(); // one stream at a time per clip
        sink = std::make_unique<QAudioSink>(format);
    }

    QAudioFormat format;
    QByteArray samples;
    QBuffer buffer;
    std::unique_ptr<QAudioSink> sink;
    QTimer release;
};

void SoundClips::checkRecordings()
{
    QDirIterator recordings(QStringLiteral(":/"), {QStringLiteral("*.wav")}, QDir::Files,
                            QDirIterator::Subdirectories);
    while (recordings.hasNext())
        mappedWave(recordings.next());
}

SoundClips::SoundClips() = default;
SoundClips::~SoundClips() = default;

void SoundClips::prepare(const QString &path)
{
    clipFor(path);
}

void SoundClips::play(const QString &path)
{
    clipFor(path).play();
}

Clip &SoundClips::clipFor(const QString &path)
{
    std::unique_ptr<Clip> &clip = clips[path];
    if (!clip)
        clip = std::make_unique<Clip>(path);
    return *clip;
}

} // namespace forms
