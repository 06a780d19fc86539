// SPDX-License-Identifier: MIT
// The floor: an empty window of the quiz window's size, started and measured as the game is, so
// that the game's figures can be read against what Qt itself costs here.
#include "probe.h"

#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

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

    // Once the first frame is out and settled, idle as the game does after its win.
    QTimer wait;
    wait.setInterval(50);
    QObject::connect(&wait, &QTimer::timeout, [&] {
        if (app.firstFrameNs < 0 || probe::nowNs() - app.firstFrameNs < 500'000'000)
            return;
        wait.stop();
        if (tickMs > 0)
            tick.start();
        probe::finishAfterIdle([&](QJsonObject &report) {
            report[QStringLiteral("program")] = QStringLiteral("floor");
            report[QStringLiteral("tickMs")] = tickMs;
            report[QStringLiteral("startNs")] = double(startNs);
            report[QStringLiteral("firstPaintNs")] = double(app.firstPaintNs);
            report[QStringLiteral("firstFrameNs")] = double(app.firstFrameNs);
        });
    });
    wait.start();
    return app.exec();
}
