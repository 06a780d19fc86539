// SPDX-License-Identifier: MIT
// The game as app/main.cpp starts it, with its windows and services timed. With
// ZAFFIRA_BENCH_AUTOPLAY=1 it also plays one whole game rightly, through the real buttons, then
// idles with the win animation's timer ticking on and reports. Without it, it reports when the
// program ends, or after ZAFFIRA_BENCH_QUIT_AFTER_MS.
#include "app/definewindows.h"
#include "forms/controls.h"
#include "forms/desktopservices.h"
#include "forms/formset.h"
#include "forms/look.h"
#include "probe.h"
#include "quiz/questionbank.h"
#include "quiz/quiz.h"
#include "side_windows/registry.h"
#include "side_windows/start.h"

#include <QAbstractButton>
#include <QDialog>
#include <QJsonArray>
#include <QMouseEvent>
#include <QTimer>
#include <array>

using namespace forms;

namespace {

using probe::nowNs;

struct Record
{
    qint64 splashLoadNs = -1;
    QList<qint64> splashTicks;
    qint64 winNs = -1;
    QList<qint64> winTicks;
    std::array<const QObject *, 4> frames{};
    QList<qint64> framePaints; // per tick 1..16: the end of the paint that showed its frame
    const QObject *pendingFrame = nullptr;
    QJsonArray sounds;
    QJsonArray boxes;
};

// The real services, each request timed; an open message box is closed at once when autoplaying.
// A box is the window system's, not the handler's: its whole call (readying the box, showing it,
// waiting for the player, closing it) is left out of the click that opened it, and reported on
// its own, as the time it took to come up and to go away again.
class BenchServices : public DesktopServices
{
public:
    BenchServices(BenchApplication &app, Record &record, bool autoClose)
        : DesktopServices(QStringLiteral("Die Zaffira")), app(app), record(record),
          autoClose(autoClose)
    {
    }

    void messageBox(QWidget *owner, const QString &text) override
    {
        const qint64 start = nowNs();
        qint64 up = -1;
        qint64 closed = -1;
        if (autoClose) {
            // Fires inside the box's own modal loop, once it is shown and waits for the player.
            QTimer::singleShot(0, [&] {
                up = nowNs();
                if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    box->accept();
                closed = nowNs();
            });
        }
        DesktopServices::messageBox(owner, text);
        const qint64 end = nowNs();
        app.excludedNs += end - start;
        record.boxes.append(QJsonObject{{QStringLiteral("text"), text},
                                        {QStringLiteral("callNs"), double(end - start)},
                                        {QStringLiteral("upNs"), double(up - start)},
                                        {QStringLiteral("downNs"), double(end - closed)}});
    }

    void prepareSound(const QString &clip) override
    {
        const qint64 start = nowNs();
        DesktopServices::prepareSound(clip);
        note(QStringLiteral("prepare"), clip, start);
    }

    void playSound(const QString &clip) override
    {
        const qint64 start = nowNs();
        DesktopServices::playSound(clip);
        note(QStringLiteral("play"), clip, start);
    }

private:
    void note(const QString &what, const QString &clip, qint64 start)
    {
        const qint64 end = nowNs();
        record.sounds.append(QJsonObject{{QStringLiteral("what"), what},
                                         {QStringLiteral("clip"), clip},
                                         {QStringLiteral("atNs"), double(start)},
                                         {QStringLiteral("ns"), double(end - start)}});
    }

    BenchApplication &app;
    Record &record;
    bool autoClose;
};

class TimedStart : public Start
{
public:
    TimedStart(FormSet &forms, Record &record) : Start(forms), record(record)
    {
        probe::mark("built");
        // Connected after the window's own handler, so each mark is the end of a tick.
        connect(control<Timer>("Timer1"), &Timer::timeout, this,
                [&record] { record.splashTicks.append(nowNs()); });
    }

    void Form_Load() override
    {
        record.splashLoadNs = nowNs();
        Start::Form_Load();
        probe::mark("loaded");
    }

private:
    Record &record;
};

Quiz *timedQuiz(FormSet &forms, Record &record)
{
    auto *quiz = new Quiz(forms);
    for (int i = 0; i < 4; ++i)
        record.frames[std::size_t(i)] =
            quiz->control<QWidget>(qPrintable(QStringLiteral("Picture%1").arg(i + 1)));
    QObject::connect(quiz->control<TextField>("Text3"), &TextField::textChanged, quiz,
                     [&record](const QString &text) {
                         if (text == QLatin1String("15") && record.winNs < 0)
                             record.winNs = nowNs();
                     });
    QObject::connect(quiz->control<Timer>("Timer1"), &Timer::timeout, quiz, [&record] {
        record.winTicks.append(nowNs());
        const qsizetype tick = record.winTicks.size();
        if (tick <= 16) {
            record.framePaints.append(-1);
            record.pendingFrame = record.frames[std::size_t((tick - 1) % 4)];
        } else {
            record.pendingFrame = nullptr;
        }
    });
    return quiz;
}

// A left click as the window system delivers it: press, then release over the button.
void click(QAbstractButton *button)
{
    const QPointF local = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
}

QAbstractButton *usable(const QWidget *window, const QString &name)
{
    auto *button = window ? window->findChild<QAbstractButton *>(name) : nullptr;
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

QJsonArray toArray(const QList<qint64> &values)
{
    QJsonArray array;
    for (qint64 value : values)
        array.append(double(value));
    return array;
}

} // namespace

int main(int argc, char *argv[])
{
    probe::mark("main");
    BenchApplication app(argc, argv);
    probe::mark("application");
    useProgramLook();
    QApplication::setQuitOnLastWindowClosed(false);
    const qint64 startNs = probe::processStartNs();
    const bool autoplay = qEnvironmentVariableIntValue("ZAFFIRA_BENCH_AUTOPLAY") == 1;
    // The &Start click waits until the jingle is over, so that its own sound starts in silence.
    const qint64 quietAfterNs =
        qint64(qEnvironmentVariableIsSet("ZAFFIRA_BENCH_QUIET_AFTER_MS")
                   ? qEnvironmentVariableIntValue("ZAFFIRA_BENCH_QUIET_AFTER_MS")
                   : 8300) *
        1'000'000;

    Record record;
    BenchServices services(app, record, autoplay);
    registry::MemoryRegistry keys;
    FormSet forms(services);
    defineWindows(forms, keys);
    forms.define(QStringLiteral("Start"),
                 [&record](FormSet &f) { return new TimedStart(f, record); });
    forms.define(QStringLiteral("Quiz"), [&record](FormSet &f) { return timedQuiz(f, record); });

    app.firstFrameOf = QStringLiteral("Start");
    app.afterEvent = [&record](const QObject *receiver, QEvent::Type type, qint64 end) {
        if (type == QEvent::Paint && record.pendingFrame && receiver == record.pendingFrame) {
            record.framePaints.last() = end;
            record.pendingFrame = nullptr;
        }
    };

    auto fill = [&](QJsonObject &report) {
        report[QStringLiteral("program")] = QStringLiteral("game");
        report[QStringLiteral("startNs")] = double(startNs);
        report[QStringLiteral("firstPaintNs")] = double(app.firstPaintNs);
        report[QStringLiteral("firstFrameNs")] = double(app.firstFrameNs);
        report[QStringLiteral("splashLoadNs")] = double(record.splashLoadNs);
        report[QStringLiteral("splashTicks")] = toArray(record.splashTicks);
        report[QStringLiteral("winNs")] = double(record.winNs);
        report[QStringLiteral("winTicks")] = toArray(record.winTicks);
        report[QStringLiteral("framePaints")] = toArray(record.framePaints);
        report[QStringLiteral("sounds")] = record.sounds;
        report[QStringLiteral("boxes")] = record.boxes;
        QJsonArray clicks;
        for (const BenchApplication::Click &c : std::as_const(app.clicks)) {
            clicks.append(QJsonObject{{QStringLiteral("button"), c.button},
                                      {QStringLiteral("startNs"), double(c.startNs)},
                                      {QStringLiteral("totalNs"), double(c.totalNs)},
                                      {QStringLiteral("excludedNs"), double(c.excludedNs)},
                                      {QStringLiteral("cpuNs"), double(c.cpuNs)},
                                      {QStringLiteral("pageFaults"), double(c.pageFaults)},
                                      {QStringLiteral("windows"), c.windowsOpened}});
        }
        report[QStringLiteral("clicks")] = clicks;
    };

    enum class Phase
    {
        Splash,
        Quiz,
        Play,
        Won
    } phase = Phase::Splash;
    QTimer player;
    player.setInterval(40);
    QObject::connect(&player, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget())
            return;
        const qint64 now = nowNs();
        switch (phase) {
        case Phase::Splash:
            // The whole title sequence first, then on to the quiz window.
            if (record.splashTicks.size() >= 26 && now - record.splashTicks.last() > 100'000'000) {
                if (QAbstractButton *go =
                        usable(forms.find(QStringLiteral("Start")), QStringLiteral("Command1"))) {
                    click(go);
                    phase = Phase::Quiz;
                }
            }
            break;
        case Phase::Quiz:
            if (now - record.splashLoadNs >= quietAfterNs) {
                if (QAbstractButton *start =
                        usable(forms.find(QStringLiteral("Quiz")), QStringLiteral("Command1"))) {
                    click(start);
                    phase = Phase::Play;
                }
            }
            break;
        case Phase::Play: {
            const Form *quiz = forms.find(QStringLiteral("Quiz"));
            if (record.winNs >= 0) {
                // Leave the animation alone, then idle after its 16 frames.
                phase = Phase::Won;
                player.stop();
                QTimer::singleShot(16 * 100 + 400, [&] { probe::finishAfterIdle(fill); });
                break;
            }
            const int number = quiz->control<TextField>("Text2")->text().toInt();
            const auto letter = bank::rightLetter(number);
            bool answered = false;
            for (const char *set : {"1", "2"}) {
                const QString name = QStringLiteral("Command%1%2")
                                         .arg(QChar(letter.value_or('A') + 32))
                                         .arg(QLatin1String(set));
                if (QAbstractButton *answer = usable(quiz, name); answer && letter) {
                    click(answer);
                    answered = true;
                    break;
                }
            }
            if (answered)
                break;
            for (const char *next : {"Command4", "Command6"}) {
                if (QAbstractButton *button = usable(quiz, QLatin1String(next))) {
                    click(button);
                    break;
                }
            }
            break;
        }
        case Phase::Won:
            break;
        }
    });
    if (autoplay)
        player.start();
    // For looking at the start-up alone: end after so long, with the report.
    if (const int quitAfter = qEnvironmentVariableIntValue("ZAFFIRA_BENCH_QUIT_AFTER_MS");
        quitAfter > 0 && !autoplay)
        QTimer::singleShot(quitAfter, [] { QCoreApplication::exit(0); });
    probe::mark("defined");

    forms.show(QStringLiteral("Start"));
    probe::mark("shown");
    const int result = app.exec();
    if (!autoplay) {
        QJsonObject report;
        fill(report);
        report[QStringLiteral("vmHwmKb")] = double(probe::statusKb("VmHWM"));
        report[QStringLiteral("marks")] = probe::marks();
        report[QStringLiteral("cpuMarks")] = probe::cpuMarks();
        probe::writeReport(report);
    }
    return result;
}
