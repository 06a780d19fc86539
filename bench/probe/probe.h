// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <QJsonObject>
#include <QString>
#include <functional>

// What the benchmark programs measure about themselves. Times are CLOCK_MONOTONIC nanoseconds,
// so that they compare with the launcher's start time and the sound recorder's clock.
namespace probe {

qint64 nowNs();
// When the launcher was about to exec this process; from /proc (10 ms steps) without it.
qint64 processStartNs();
qint64 cpuNs();                   // this process, all threads
qint64 threadCpuNs();             // the calling thread
long threadPageFaults();          // the calling thread's, minor and major
qint64 procCpuTicks();            // utime + stime from /proc/self/stat
long statusKb(const char *field); // VmHWM, VmRSS, ... from /proc/self/status

// Measures the cost of idling (all threads, and the share of timer events) from now on for
// ZAFFIRA_BENCH_IDLE_MS (10 s), then adds the peak memory and what fill adds, writes the report and
// ends the program.
void finishAfterIdle(std::function<void(QJsonObject &)> fill);

// Named moments of the start-up, in the order they happened, for the report's "marks".
void mark(const char *name);
QJsonObject marks();
QJsonObject cpuMarks(); // the thread CPU time at each mark, to tell work from waiting

// Writes the report where ZAFFIRA_BENCH_REPORT says, else to stdout.
void writeReport(const QJsonObject &report);

} // namespace probe

// Times, from inside QApplication::notify, the window system's events as the program sees them:
// the first frame of one window, and every mouse release on a button up to its return.
class BenchApplication : public QApplication
{
public:
    BenchApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The top-level window, by object name, whose first painted frame is timed.
    QString firstFrameOf;
    qint64 firstPaintNs = -1; // end of its first paint event
    qint64 firstFrameNs = -1; // end of the window-system event that painted and flushed it

    // Time inside handlers that is not the handler's own (an open message box); added by the
    // services while a handler runs, subtracted from the click.
    qint64 excludedNs = 0;

    struct Click
    {
        QString button;
        qint64 startNs;
        qint64 totalNs;
        qint64 excludedNs;
        qint64 cpuNs; // of the window system's thread, box calls included
        long pageFaults;
        int windowsOpened; // top-level windows shown, modal boxes not counted
    };
    QList<Click> clicks;

    // CPU time of the main thread spent in timer events from the event loop.
    qint64 timerCpuNs = 0;

    // Called after every delivered event, at any depth; the receiver may be gone by then, so it
    // is only to be compared.
    std::function<void(const QObject *, QEvent::Type, qint64 endNs)> afterEvent;

private:
    int depth = 0;
    bool framePending = false;
    bool inClick = false;
    int windowsOpened = 0;
    bool exposed = false;
};
