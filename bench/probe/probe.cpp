// SPDX-License-Identifier: MIT
#include "probe.h"

#include <QAbstractButton>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>

namespace probe {

namespace {
qint64 ns(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    // Widened before the multiplication, so that the product is 64-bit even where tv_sec is a
    // narrower type.
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// The fields of /proc/self/stat after the command name, which may hold blanks.
QList<QByteArray> statFields()
{
    QFile file(QStringLiteral("/proc/self/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = file.readAll();
    // Skips the last ")" and the blank after it, so the list begins at field 3 and field n stands
    // at index n - 3: "12 (a b) S 1" gives "S", "1". Searching from the end keeps a ")" inside the
    // name from cutting it short.
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}
} // namespace

qint64 nowNs()
{
    return ns(CLOCK_MONOTONIC);
}

qint64 cpuNs()
{
    return ns(CLOCK_PROCESS_CPUTIME_ID);
}

qint64 threadCpuNs()
{
    return ns(CLOCK_THREAD_CPUTIME_ID);
}

qint64 processStartNs()
{
    const QByteArray given = qgetenv("ZAFFIRA_BENCH_T0");
    if (!given.isEmpty())
        return given.toLongLong();
    // Field 22, starttime, in clock ticks since boot; CLOCK_MONOTONIC counts from boot too.
    const QList<QByteArray> fields = statFields();
    if (fields.size() < 20)
        return -1;
    // Index 19 is field 22. Multiplying first keeps the fraction of a second: at 100 ticks per
    // second, 12345 ticks become 123,450,000,000 ns, where dividing first would give 123 s.
    return fields[19].toLongLong() * 1'000'000'000 / sysconf(_SC_CLK_TCK);
}

long threadPageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

qint64 procCpuTicks()
{
    const QList<QByteArray> fields = statFields();
    if (fields.size() < 13)
        return -1;
    // Fields 14 and 15, in clock ticks, not nanoseconds.
    return fields[11].toLongLong() + fields[12].toLongLong();
}

long statusKb(const char *field)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The colon makes the whole field name match, not just its beginning. From "VmRSS:   1234 kB"
    // the key is cut off, the rest trimmed and split, and 1234 returned; a field that is not there
    // gives -1.
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

namespace {
struct Mark
{
    // Only the pointer is kept, so the text must outlive the list; callers pass string literals.
    const char *name;
    qint64 at;
    qint64 cpu; // of the thread that set it
};

QList<Mark> &markList()
{
    // Built on first use, so a mark can be set before the application object exists. Nothing locks
    // it: marks belong on the main thread.
    static QList<Mark> list;
    return list;
}
} // namespace

void mark(const char *name)
{
    markList().append({name, nowNs(), threadCpuNs()});
}

QJsonObject marks()
{
    QJsonObject object;
    // A name marked twice keeps its last time. A double holds whole nanoseconds exactly up to
    // 2^53, about 104 days.
    for (const Mark &m : std::as_const(markList()))
        object[QLatin1String(m.name)] = double(m.at);
    return object;
}

QJsonObject cpuMarks()
{
    QJsonObject object;
    for (const Mark &m : std::as_const(markList()))
        object[QLatin1String(m.name)] = double(m.cpu);
    return object;
}

void finishAfterIdle(std::function<void(QJsonObject &)> fill)
{
    // Unset, zero, negative or unreadable values all fall back to ten seconds.
    const int idleMs = qEnvironmentVariableIntValue("ZAFFIRA_BENCH_IDLE_MS") > 0
                           ? qEnvironmentVariableIntValue("ZAFFIRA_BENCH_IDLE_MS")
                           : 10'000;
    const qint64 wall = nowNs();
    const qint64 cpu = cpuNs();
    const qint64 ticks = procCpuTicks();
    // The cast is unchecked: the running application must be a BenchApplication.
    auto *app = static_cast<BenchApplication *>(QCoreApplication::instance());
    const qint64 timers = app->timerCpuNs;
    // Captures by value, because this function returns long before the timer fires. What fill
    // itself refers to must still be alive then. The idle figures are read first, so that the work
    // of filling the report is not counted as idling.
    QTimer::singleShot(idleMs, Qt::PreciseTimer, [=] {
        QJsonObject report;
        report[QStringLiteral("idleWallNs")] = double(nowNs() - wall);
        report[QStringLiteral("idleCpuNs")] = double(cpuNs() - cpu);
        report[QStringLiteral("idleTimerCpuNs")] = double(app->timerCpuNs - timers);
        report[QStringLiteral("idleProcTicks")] = double(procCpuTicks() - ticks);
        report[QStringLiteral("clockTicksPerSecond")] = double(sysconf(_SC_CLK_TCK));
        fill(report);
        report[QStringLiteral("marks")] = marks();
        report[QStringLiteral("cpuMarks")] = cpuMarks();
        report[QStringLiteral("vmHwmKb")] = double(statusKb("VmHWM"));
        for (const char *field : {"VmRSS", "RssAnon", "RssFile", "RssShmem"})
            report[QLatin1String(field) + QLatin1String("Kb")] = double(statusKb(field));
        writeReport(report);
        QCoreApplication::exit(0);
    });
}

void writeReport(const QJsonObject &report)
{
    const QByteArray text = QJsonDocument(report).toJson(QJsonDocument::Compact) + '\n';
    const QString path = qEnvironmentVariable("ZAFFIRA_BENCH_REPORT");
    QFile file(path);
    // An existing report is replaced; if the file cannot be opened, nothing is written.
    if (path.isEmpty() ? file.open(stdout, QIODevice::WriteOnly)
                       : file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text);
}

} // namespace probe

BenchApplication::BenchApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool BenchApplication::notify(QObject *receiver, QEvent *event)
{
    // Only the window system's thread is measured; the audio thread's events pass through here
    // too and must not end a frame or a click.
    if (QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    // The receiver may be gone once the event is delivered (a deferred delete, a close): all that
    // is needed of it is read before.
    const QEvent::Type type = event->type();
    // A release delivered while another click's handler still runs, as from a message box's own
    // loop, is no new click; its time belongs to the outer one.
    const bool click = !inClick && type == QEvent::MouseButtonRelease && receiver->isWidgetType() &&
                       qobject_cast<QAbstractButton *>(receiver);
    const bool firstPaint = type == QEvent::Paint && firstPaintNs < 0 && receiver->isWidgetType() &&
                            static_cast<QWidget *>(receiver)->isWindow() &&
                            receiver->objectName() == firstFrameOf;
    QString button;
    if (click) {
        const QWidget *window = static_cast<QWidget *>(receiver)->window();
        button = window->objectName() + u'.' + receiver->objectName();
    }
    qint64 start = 0;
    qint64 cpuStart = 0;
    long faultsStart = 0;
    qint64 excludedBefore = 0;
    if (click) {
        inClick = true;
        windowsOpened = 0;
        excludedBefore = excludedNs;
        start = probe::nowNs();
        cpuStart = probe::threadCpuNs();
        faultsStart = probe::threadPageFaults();
    }

    // Counted before delivery, while the receiver surely exists.
    if (inClick && type == QEvent::Show && receiver->isWidgetType() &&
        static_cast<QWidget *>(receiver)->isWindow() &&
        !static_cast<QWidget *>(receiver)->isModal())
        ++windowsOpened;
    if (type == QEvent::Expose && !exposed) {
        exposed = true;
        probe::mark("exposed");
    }
    if (firstPaint)
        probe::mark("painting");
    // Only events straight from the event loop count. A timer firing in a loop nested inside a
    // handler arrives at a greater depth, and its cost stays with the outer event.
    const bool timer = type == QEvent::Timer && depth == 0;
    const qint64 timerStart = timer ? probe::threadCpuNs() : 0;
    ++depth;
    const bool result = QApplication::notify(receiver, event);
    --depth;
    if (timer)
        timerCpuNs += probe::threadCpuNs() - timerStart;
    // Read once, before the bookkeeping below, so that a click and a frame ending with this event
    // share the same end.
    const qint64 end = probe::nowNs();

    if (click) {
        inClick = false;
        // totalNs still contains the excluded time: a 50 ms click with a 45 ms message box is
        // stored as 50 and 45, leaving 5 ms for the handler.
        clicks.append({button, start, end - start, excludedNs - excludedBefore,
                       probe::threadCpuNs() - cpuStart, probe::threadPageFaults() - faultsStart,
                       windowsOpened});
    }
    if (firstPaint) {
        firstPaintNs = end;
        framePending = true;
    }
    // A paint usually arrives nested in the window-system event that caused it, so the frame is
    // complete only when the outermost event returns. With the paint at depth 1, firstPaintNs is
    // set there and firstFrameNs one level up; a paint delivered at depth 0 gives both the same
    // time.
    if (framePending && depth == 0) {
        framePending = false;
        firstFrameNs = end;
        probe::mark("framed");
    }
    if (afterEvent)
        afterEvent(receiver, type, end);
    return result;
}
