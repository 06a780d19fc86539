// SPDX-License-Identifier: MIT
// The sound module: each clip plays through a sink of Qt Multimedia straight from the recording
// in the program's resources, which stay mapped for the program's life; nothing is copied.
#include "clipplayer.h"
#include "wave.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QResource>
#include <QTimer>
#include <map>
#include <memory>

namespace {

class Clip
{
public:
    explicit Clip(const QString &path)
    {
        const QResource resource(path);
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
            return;
        const auto wave = readWave(QByteArrayView(resource.data(), resource.size()));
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

class SoundClips final : public ClipPlayer
{
public:
    void prepare(const QString &clip) override { clipFor(clip); }
    void play(const QString &clip) override { clipFor(clip).play(); }

private:
    Clip &clipFor(const QString &path)
    {
        std::unique_ptr<Clip> &clip = clips[path];
        if (!clip)
            clip = std::make_unique<Clip>(path);
        return *clip;
    }

    std::map<QString, std::unique_ptr<Clip>> clips;
};

} // namespace

extern "C" Q_DECL_EXPORT ClipPlayer *zaffira_make_clip_player()
{
    return new SoundClips;
}
