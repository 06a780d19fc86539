// SPDX-License-Identifier: MIT
// The floor: an empty window of the quiz window's size, started and measured as the game is, so
// that the game's figures can be read against what Qt itself costs here.
// With ZAFFIRA_BENCH_FLOOR_LABEL=1 the window shows one line of text: what Qt's text machinery
// and its accessibility bridge cost, which any window with a label pays. Built as
// zaffira_floor_sound, it is linked against Qt Multimedia as the game is, and plays nothing before
// its first frame; with ZAFFIRA_BENCH_FLOOR_TONE=1 it plays a tone from then on: what the sound
// stack costs in memory.
#include "probe.h"

#include <QCursor>
#include <QLabel>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#ifdef ZAFFIRA_FLOOR_SOUND
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <cmath>
#endif

namespace {

// One synchronous request to the X server, as Qt makes one for a cursor query.
qint64 roundTripNs()
{
    std::vector<qint64> times;
    for (int i = 0; i < 21; ++i) {
        const qint64 start = probe::nowNs();
        (void)QCursor::pos();
        times.push_back(probe::nowNs() - start);
    }
    std::nth_element(times.begin(), times.begin() + 10, times.end());
    return times[10];
}

// What opening a second window of the same size takes: building, showing (Qt waits for the X
// server there) and a first paint.
qint64 windowOpenNs()
{
    const qint64 start = probe::nowNs();
    QWidget second;
    second.setFixedSize(416, 414);
    second.show();
    const qint64 shown = probe::nowNs();
    second.hide();
    return shown - start;
}

#ifdef ZAFFIRA_FLOOR_SOUND
// A second of a quiet tone in the jingle's format. The sink is made here, after the first frame,
// so that the start-up pays only for the link.
class Tone
{
public:
    Tone() : samples(22050 * 4, Qt::Uninitialized), source(&samples)
    {
        QAudioFormat format;
        format.setSampleRate(22050);
        format.setChannelCount(2);
        format.setSampleFormat(QAudioFormat::Int16);
        auto *frames = reinterpret_cast<qint16 *>(samples.data());
        for (int i = 0; i < 22050; ++i)
            frames[2 * i] = frames[2 * i + 1] = qint16(2000 * std::sin(i * 0.125));
        source.open(QIODevice::ReadOnly);
        sink = std::make_unique<QAudioSink>(format);
        sink->start(&source);
    }

private:
    QByteArray samples;
    QBuffer source;
    std::unique_ptr<QAudioSink> sink;
};
#endif

} // namespace

int main(int argc, char *argv[])
{
    probe::mark("main");
    BenchApplication app(argc, argv);
    probe::mark("application");
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setQuitOnLastWindowClosed(false);
    const qint64 startNs = probe::processStartNs();

    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setObjectName(QStringLiteral("Floor"));
    window.setWindowTitle(QStringLiteral("Die Zaffira"));
    window.setFixedSize(416, 414); // 6240 x 6210 twips
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::black);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    QLabel *label = nullptr;
    if (qEnvironmentVariableIntValue("ZAFFIRA_BENCH_FLOOR_LABEL") == 1) {
        label = new QLabel(QStringLiteral("Wilkommen bei der Zaffira"), &window);
        label->setGeometry(16, 16, 384, 24);
        QPalette white = label->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(white);
    }
    app.firstFrameOf = window.objectName();
    probe::mark("built");
    window.show();
    probe::mark("shown");

    // With ZAFFIRA_BENCH_TICK_MS it idles with a timer of that interval that does nothing: what
    // ticking costs in itself, against the game's ticking win animation.
    const int tickMs = qEnvironmentVariableIntValue("ZAFFIRA_BENCH_TICK_MS");
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(tickMs);
    QObject::connect(&tick, &QTimer::timeout, [] {});

#ifdef ZAFFIRA_FLOOR_SOUND
    std::unique_ptr<Tone> tone;
    const bool playTone = qEnvironmentVariableIntValue("ZAFFIRA_BENCH_FLOOR_TONE") == 1;
#endif
    // Once the first frame is out and settled, idle as the game does after its win.
    QTimer wait;
    wait.setInterval(50);
    QObject::connect(&wait, &QTimer::timeout, [&] {
#ifdef ZAFFIRA_FLOOR_SOUND
        if (playTone && !tone && app.firstFrameNs >= 0)
            tone = std::make_unique<Tone>();
#endif
        if (app.firstFrameNs < 0 || probe::nowNs() - app.firstFrameNs < 500'000'000)
            return;
        wait.stop();
        if (tickMs > 0)
            tick.start();
        const qint64 roundTrip = roundTripNs();
        const qint64 windowOpen = windowOpenNs();
        probe::finishAfterIdle([&, roundTrip, windowOpen](QJsonObject &report) {
            report[QStringLiteral("program")] = QStringLiteral("floor");
            report[QStringLiteral("label")] = label != nullptr;
#ifdef ZAFFIRA_FLOOR_SOUND
            report[QStringLiteral("multimedia")] = true;
            report[QStringLiteral("tone")] = tone != nullptr;
#endif
            report[QStringLiteral("roundTripNs")] = double(roundTrip);
            report[QStringLiteral("windowOpenNs")] = double(windowOpen);
            report[QStringLiteral("tickMs")] = tickMs;
            report[QStringLiteral("startNs")] = double(startNs);
            report[QStringLiteral("firstPaintNs")] = double(app.firstPaintNs);
            report[QStringLiteral("firstFrameNs")] = double(app.firstFrameNs);
        });
    });
    wait.start();
    return app.exec();
}
