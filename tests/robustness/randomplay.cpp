// SPDX-License-Identifier: MIT
// A player who presses anything in any order: clicks, keys, held Enter, closed windows and timer
// ticks, drawn from a seed, with the game's invariants checked after every single input.
#include "forms/controls.h"
#include "forms/numbers.h"
#include "invariants.h"
#include "quiz/questionbank.h"
#include "quiz/rules.h"
#include "testservices.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <random>

using namespace forms;

namespace {

// Row is the answer set, column the letter: a right letter 'C' less 'A' is 2, so the first set
// gives Commandc1.
const char *const answerNames[2][4] = {{"Commanda1", "Commandb1", "Commandc1", "Commandd1"},
                                       {"Commanda2", "Commandb2", "Commandc2", "Commandd2"}};
const char *const frameNames[] = {"Picture1", "Picture2", "Picture3", "Picture4"};

// States a run should pass through; a run that misses one has not tested much.
enum Milestone
{
    QuizReached,
    GameStarted,
    RightAnswer,
    SecondSetServes,
    Won,
    AnimationFrame,
    Lost,
    RulesOpened,
    AboutOpened,
    ClosedByWindowSystem,
    EnterHeld,
    AnsweredByKeyboard,
    ProgramEnded,
    // Must stay last: it gives the length of the name table and of the reached array.
    MilestoneCount
};

// Indexed by Milestone, so the order has to match the enum; a new milestone needs its name at the
// same place here.
const char *const milestoneNames[MilestoneCount] = {"quiz reached", "game started",
                                                    "right answer", "second set serves",
                                                    "won",          "animation",
                                                    "lost",         "rules opened",
                                                    "about opened", "closed by window system",
                                                    "enter held",   "answered by keyboard",
                                                    "program ended"};

struct Options
{
    quint64 seed = 0;
    // Keeps an explicit seed of 0 apart from no seed at all, which takes one from the clock.
    bool seedGiven = false;
    long inputs = 3000;
    bool requireMilestones = false;
    bool verbose = false;
};

// Runs one program after another until the number of inputs is used up or a rule breaks. play()
// picks a random or a purposeful step; each of these ends in input(), which performs the action,
// lets the event loop settle and checks the invariants. All draws come from the one generator, so
// adding, dropping or reordering a draw changes what a known seed plays from there on.
class Player
{
public:
    // The generator is seeded here, so the seed in the options must be final before the player is
    // made.
    explicit Player(const Options &options) : options(options), rng(options.seed) {}

    int play();

private:
    // The choices of the player.
    quint64 below(quint64 n) { return rng() % n; }
    // unit() stays below 1, so a chance of 1.0 is certain and one of 0 never happens.
    bool chance(double p) { return unit() < p; }
    // The top 53 of the 64 bits, scaled by 2 to the power of -53: evenly spaced values from 0 up
    // to but not including 1.
    double unit() { return double(rng() >> 11) * 0x1.0p-53; }

    void newRun();
    void closeProgram();
    void endRun(const char *why);
    void input(const QString &what, const std::function<void()> &action);
    void settle();
    void noteMilestones();

    Form *visibleWindow() const;
    QList<Form *> programWindows() const;
    Quiz *quiz() const;
    // Null when the form has no button of that name; clickControl() needs a control that exists.
    CommandButton *button(Form *form, const char *name) const;
    bool onShow(Form *form, const char *name) const;

    void randomInput();
    void purposefulInput();
    void clickControl(Form *form, QWidget *control, bool twice = false);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void holdEnter();
    void closeWindow(Form *form, bool byWindowSystem);
    void tickTimers(int times);
    void answerByKeyboard(CommandButton *target);

    // A reference: the options must outlive the player.
    const Options &options;
    std::mt19937_64 rng;
    // Made together with the invariants in newRun() and null before the first one, so play()
    // starts with newRun().
    std::unique_ptr<Program> program;
    std::unique_ptr<GameInvariants> invariants;
    // Set on a win or a loss, whichever is seen first in the run, so that a run counts as one of
    // them at most.
    bool gameOver = false;
    // Steps still to be played after the game is over; play() counts it down.
    int tail = 0;
    // The chance that a step is a random input instead of a purposeful one, drawn anew for each
    // run.
    double chaos = 1.0;
    int lastCounter = 0;

    // This and the totals below, with the milestones reached, span all runs; newRun() does not
    // reset them.
    long inputs = 0;
    long checks = 0;
    long runs = 0;
    long games = 0;
    long won = 0;
    long lost = 0;
    long messages = 0;
    bool reached[MilestoneCount] = {};
    std::deque<QString> trace;
    QStringList failures;
};

QList<Form *> Player::programWindows() const
{
    return GameInvariants::programWindows();
}

Form *Player::visibleWindow() const
{
    return GameInvariants::visibleWindow();
}

Quiz *Player::quiz() const
{
    // Needs a live program. The result is null as long as there is no quiz window, which callers
    // have to test.
    return qobject_cast<Quiz *>(program->window("Quiz"));
}

CommandButton *Player::button(Form *form, const char *name) const
{
    return form->findChild<CommandButton *>(QString::fromLatin1(name));
}

bool Player::onShow(Form *form, const char *name) const
{
    const QWidget *widget = form->findChild<QWidget *>(QString::fromLatin1(name));
    // Relative to the form, so a control of a hidden form can still count as on show. Disabled
    // controls do not count, and a name that is not found gives false.
    return widget && widget->isVisibleTo(form) && widget->isEnabled();
}

// The end of a run: every window of it must go with it.
void Player::closeProgram()
{
    // Windows may be waiting for their deferred delete, so settle() has to run before the
    // remaining ones are listed.
    program.reset();
    settle();
    QStringList left;
    for (const Form *form : programWindows())
        left << QString::fromLatin1(form->formName());
    // An earlier failure is kept, since it is the one that the trace leads up to.
    if (!left.isEmpty() && failures.isEmpty())
        failures << QStringLiteral("windows left after the program: %1").arg(left.join(u' '));
}

void Player::newRun()
{
    // The old program goes first: the window list covers the whole process, so two programs side
    // by side would look like doubled windows.
    closeProgram();
    program = std::make_unique<Program>();
    // A checker remembers the quiz window and the highest counter of its run, so a new run needs a
    // new one.
    invariants = std::make_unique<GameInvariants>();
    gameOver = false;
    tail = 0;
    lastCounter = 0;
    static const double chaosLevels[] = {0.02, 0.1, 0.3, 0.6, 1.0};
    // At 0.02 about one step in fifty is random, which lets a run get far into the game; at 1.0
    // every step is random.
    chaos = chaosLevels[below(std::size(chaosLevels))];
    ++runs;
    trace.push_back(QStringLiteral("-- run %1, chaos %2").arg(runs).arg(chaos));
    program->forms.show(QStringLiteral("Start"));
    settle();
}

void Player::endRun(const char *why)
{
    trace.push_back(QStringLiteral("-- %1").arg(QLatin1String(why)));
    // Has to be asked before newRun() replaces the checker.
    if (invariants->started())
        ++games;
    newRun();
}

// What the event loop does between two inputs: activations, deferred deletes.
void Player::settle()
{
    // Called from outside an event loop, processEvents() leaves deferred deletes pending, so the
    // next line sends them explicitly.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The one way by which actions reach the program. The text goes into the trace before the action
// runs, so the trace also names the input that broke a rule.
void Player::input(const QString &what, const std::function<void()> &action)
{
    ++inputs;
    trace.push_back(QStringLiteral("#%1 %2").arg(inputs).arg(what));
    // Only the last 40 entries are kept, run headings included; they are printed on failure.
    while (trace.size() > 40)
        trace.pop_front();
    if (options.verbose)
        std::fprintf(stderr, "%s\n", qPrintable(trace.back()));
    // Draws for the questions: mostly plain, sometimes the ends of the range.
    while (program->services.randoms.size() < 8) {
        // One draw in twenty is exactly 0 and one in twenty the largest double below 1, where an
        // index computed from the draw would run off the range. The queue is filled up to eight
        // before each action.
        const quint64 pick = below(20);
        program->services.randoms << (pick == 0   ? 0.0
                                      : pick == 1 ? std::nextafter(1.0, 0.0)
                                                  : unit());
    }
    // The list belongs to the current program, so the total over all runs grows by the difference.
    const qsizetype messagesBefore = program->services.messages.size();
    action();
    settle();
    messages += program->services.messages.size() - messagesBefore;
    ++checks;
    const QStringList found = invariants->check(program->forms, program->services.ends > 0);
    // The first failure stops the play. Milestones are not read from a state that has broken a
    // rule.
    if (!found.isEmpty() && failures.isEmpty()) {
        failures = found;
        return;
    }
    noteMilestones();
}

void Player::noteMilestones()
{
    if (program->services.ends > 0)
        reached[ProgramEnded] = true;
    Form *form = visibleWindow();
    const QString name = form ? QString::fromLatin1(form->formName()) : QString();
    if (name == u"Regeln")
        reached[RulesOpened] = true;
    if (name == u"Info")
        reached[AboutOpened] = true;
    // With gameOver already set, this window neither counts a second time nor turns a win into a
    // loss.
    if (name == u"Ende" && !gameOver) {
        reached[Lost] = true;
        gameOver = true;
        ++lost;
        // From 0 to 39 more steps, so that the state after the end of a game is tested as well.
        tail = int(below(40));
    }
    Quiz *q = quiz();
    if (!q)
        return;
    if (q->isVisible())
        reached[QuizReached] = true;
    if (invariants->started())
        reached[GameStarted] = true;
    const int counter = q->control<TextField>("Text3")->text().toInt();
    // The counter rises only by a right answer, so a rise since the last input is taken as one.
    if (counter > lastCounter)
        reached[RightAnswer] = true;
    lastCounter = counter;
    if (onShow(q, "Commanda2"))
        reached[SecondSetServes] = true;
    // Once set, the milestone stays set, though the frames are hidden again later.
    for (const char *frame : frameNames)
        reached[AnimationFrame] =
            reached[AnimationFrame] || !q->control<QWidget>(frame)->isHidden();
    // The top rung is the win. The counter stays there, so without gameOver each further input
    // would count another win.
    if (counter == rules::rungCount && !gameOver) {
        reached[Won] = true;
        gameOver = true;
        ++won;
        tail = int(below(40));
    }
}

void Player::clickControl(Form *form, QWidget *control, bool twice)
{
    // The centre of the control in the coordinates of the form, as the click is sent to the form's
    // window.
    const QPoint at = control->mapTo(form, control->rect().center());
    QWindow *window = form->windowHandle();
    // Composed before the action runs, as the click may change or remove the control.
    const QString what = QStringLiteral("%1 %2/%3")
                             .arg(twice ? QStringLiteral("double-click") : QStringLiteral("click"),
                                  QLatin1String(form->formName()), control->objectName());
    input(what, [=] {
        // Through the window, as the mouse does: whatever lies on top at that point gets it.
        if (twice)
            QTest::mouseDClick(window, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(window, Qt::LeftButton, {}, at);
    });
}

void Player::key(Qt::Key code, Qt::KeyboardModifiers modifiers)
{
    // Without a visible window nothing is sent, and no input is counted.
    Form *form = visibleWindow();
    if (!form)
        return;
    QWindow *window = form->windowHandle();
    const QString what =
        QStringLiteral("key %1 to %2")
            .arg(QKeySequence(code | modifiers).toString(), QLatin1String(form->formName()));
    input(what, [=] { QTest::keyClick(window, code, modifiers); });
}

void Player::holdEnter()
{
    reached[EnterHeld] = true;
    // One press and 2 to 13 repeats, all without a release in between, unlike keyClick(), which
    // sends press and release together.
    const int repeats = 2 + int(below(12));
    for (int i = 0; i <= repeats && failures.isEmpty(); ++i) {
        // Looked up anew each time, because the previous Enter may have closed this window and
        // shown another.
        Form *form = visibleWindow();
        if (!form)
            return;
        // The key repeats into whichever window is on show now.
        QWindow *window = form->windowHandle();
        input(QStringLiteral("Enter %1 to %2")
                  .arg(i == 0 ? QStringLiteral("down") : QStringLiteral("repeat"),
                       QLatin1String(form->formName())),
              [=] {
                  // The last argument marks auto-repeat: false for the first press, true for those
                  // that follow.
                  qt_handleKeyEvent(window, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier,
                                    QStringLiteral("\r"), i > 0);
              });
        // A program that has asked to end gets no further repeats and no release.
        if (program->services.ends > 0)
            return;
    }
    // The release goes to the window now on show, which need not be the one that got the press.
    if (Form *form = visibleWindow()) {
        QWindow *window = form->windowHandle();
        input(QStringLiteral("Enter up at %1").arg(QLatin1String(form->formName())), [=] {
            qt_handleKeyEvent(window, QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier,
                              QStringLiteral("\r"));
        });
    }
}

void Player::closeWindow(Form *form, bool byWindowSystem)
{
    // The close box exists only for a visible window with a native handle; otherwise the form is
    // closed by a direct call, which also works on hidden ones.
    if (byWindowSystem && form->isVisible() && form->windowHandle()) {
        reached[ClosedByWindowSystem] = true;
        QWindow *window = form->windowHandle();
        input(QStringLiteral("close box of %1").arg(QLatin1String(form->formName())), [=] {
            // The platform window hands the close to the window system's close event.
            window->close();
        });
    } else {
        // Turns null if the form is deleted before the action runs.
        QPointer<Form> target = form;
        input(QStringLiteral("close() %1 %2")
                  .arg(QLatin1String(form->formName()), form->isVisible()
                                                            ? QStringLiteral("(visible)")
                                                            : QStringLiteral("(hidden)")),
              [=] {
                  if (target)
                      target->close();
              });
    }
}

void Player::tickTimers(int times)
{
    // Each tick is an input of its own, with its own check, and the series stops once a rule
    // breaks or the program asks to end.
    for (int i = 0; i < times && failures.isEmpty() && program->services.ends == 0; ++i) {
        input(QStringLiteral("tick"), [this] {
            // Collected before the first tick, since a tick may open or delete windows while the
            // list is walked. A timer that was deleted meanwhile reads as null and is skipped.
            QList<QPointer<Timer>> timers;
            for (Form *form : programWindows()) {
                for (Timer *timer : form->findChildren<Timer *>())
                    timers << timer;
            }
            for (const QPointer<Timer> &timer : timers) {
                if (timer)
                    timer->tick();
            }
        });
    }
}

// Tab to the right answer, as a player without a mouse would, and press Space on it.
void Player::answerByKeyboard(CommandButton *target)
{
    Form *form = visibleWindow();
    for (int tabs = 0; tabs < 40 && failures.isEmpty(); ++tabs) {
        // The window is compared first, so the target is not touched after its form has given way
        // to another. Losing the window or the button is no failure; the attempt just ends.
        if (!form || visibleWindow() != form || !target->isVisible() || !target->isEnabled())
            return;
        // Checked before each Tab, so a button that already has the focus is pressed at once.
        if (form->focusWidget() == target) {
            reached[AnsweredByKeyboard] = true;
            key(Qt::Key_Space);
            return;
        }
        key(Qt::Key_Tab);
    }
    // The button stayed on show and enabled for the whole series of Tabs and still was not found
    // with the focus: it counts as a broken rule.
    if (failures.isEmpty())
        failures << QStringLiteral("%1 cannot be reached with Tab").arg(target->objectName());
}

void Player::randomInput()
{
    Form *form = visibleWindow();
    // One number from 0 to 99 picks the action and the bounds below split it: 34 to 43 is Tab, a
    // share of 10 in 100. Without a visible window, 0 to 33 falls through to the Tab branch, where
    // key() does nothing.
    const quint64 pick = below(100);
    if (pick < 34 && form) {
        QList<QWidget *> controls;
        for (QWidget *child : form->findChildren<QWidget *>()) {
            // Leaves out unnamed children and those with the qt_ prefix, which Qt gives to its
            // internal widgets.
            if (!child->objectName().isEmpty() && !child->objectName().startsWith(u"qt_") &&
                child->isVisibleTo(form) && child->isEnabled())
                controls << child;
        }
        // Picks 0 to 2 make it a double click, 3 of the 34 shares for clicks.
        if (!controls.isEmpty())
            clickControl(form, controls[qsizetype(below(quint64(controls.size())))], pick < 3);
    } else if (pick < 44) {
        key(Qt::Key_Tab);
    } else if (pick < 50) {
        key(Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (pick < 57) {
        key(Qt::Key_Space);
    } else if (pick < 64) {
        key(Qt::Key_Return);
    } else if (pick < 67) {
        holdEnter();
    } else if (pick < 71) {
        key(Qt::Key_Escape);
    } else if (pick < 80) {
        static const Qt::Key access[] = {Qt::Key_S, Qt::Key_F, Qt::Key_E, Qt::Key_O};
        key(access[below(4)], Qt::AltModifier);
    } else if (pick < 85) {
        const QList<Form *> windows = programWindows();
        // Four times in five the visible window, otherwise one drawn from all that exist, hidden
        // ones included.
        Form *target =
            form && chance(0.8) ? form : windows.value(qsizetype(below(quint64(windows.size()))));
        if (target)
            closeWindow(target, chance(0.5));
    } else {
        tickTimers(1 + int(below(30)));
    }
}

// What a player who means to play does next, by what is on show.
void Player::purposefulInput()
{
    Form *form = visibleWindow();
    if (!form)
        return randomInput();
    const QString name = QString::fromLatin1(form->formName());
    if (name == u"Start") {
        if (onShow(form, "Command1") && chance(0.7))
            return clickControl(form, button(form, "Command1"));
        // The titles advance by ticks, so ticking brings up the button that is waited for above.
        return tickTimers(1 + int(below(10)));
    }
    if (name == u"Regeln" || name == u"Info") {
        const char *ok = name == u"Regeln" ? "Command1" : "cmdOK";
        switch (below(4)) {
        case 0:
            return clickControl(form, button(form, ok));
        case 1:
            return key(Qt::Key_O, Qt::AltModifier);
        case 2:
            return key(Qt::Key_Return);
        default:
            return closeWindow(form, chance(0.5));
        }
    }
    if (name == u"Ende") {
        if (chance(0.5))
            return clickControl(form, button(form, "Command1"));
        // Half of the steps here click, a quarter press Return and a quarter use the close box.
        return chance(0.5) ? key(Qt::Key_Return) : closeWindow(form, true);
    }
    Quiz *q = quiz();
    if (!q || form != q)
        return randomInput();
    // This button is on show only before the game starts.
    if (onShow(q, "Command1"))
        return chance(0.8) ? clickControl(q, button(q, "Command1"))
                           : key(Qt::Key_S, Qt::AltModifier);
    // An answer set counts only while its first button is visible and enabled; otherwise the
    // search goes on to the buttons for the next question.
    for (const auto &set : answerNames) {
        if (!onShow(q, set[0]))
            continue;
        const auto entry =
            forms::exactDecimal(q->control<TextField>("Text2")->text(), 1, bank::entryCount);
        // The field holds no valid entry number, so there is no right letter to look up.
        if (!entry)
            return randomInput();
        // The purposeful player answers right every time; wrong answers come from random inputs
        // only.
        CommandButton *right = button(q, set[*bank::rightLetter(*entry) - 'A']);
        return chance(0.85) ? clickControl(q, right) : answerByKeyboard(right);
    }
    for (const char *next : {"Command4", "Command6"}) {
        if (onShow(q, next))
            return chance(0.7) ? clickControl(q, button(q, next)) : key(Qt::Key_F, Qt::AltModifier);
    }
    // Reached when neither an answer nor a next question is on offer. Half of the steps tick the
    // timers, the rest click one of three buttons.
    if (gameOver) {
        switch (below(6)) {
        case 0:
            return clickControl(q, button(q, "Command5"));
        case 1:
            return clickControl(q, button(q, "Command3"));
        case 2:
            return clickControl(q, button(q, "Command2"));
        default:
            return tickTimers(1 + int(below(8)));
        }
    }
    randomInput();
}

int Player::play()
{
    std::printf("random_play: seed %llu, %ld inputs\n",
                static_cast<unsigned long long>(options.seed), options.inputs);
    // Flushed at once, so the seed is on record even if the program crashes during play.
    std::fflush(stdout);
    newRun();
    // Tested between steps, and one step can make many inputs, up to 30 for a series of ticks, so
    // the final number may exceed the one asked for.
    while (inputs < options.inputs && failures.isEmpty()) {
        if (program->services.ends > 0) {
            endRun("program ended");
            continue;
        }
        // Counts steps, not inputs: a tail of 2 allows two more steps, and the third pass ends the
        // run.
        if (gameOver && tail-- <= 0) {
            endRun("game over");
            continue;
        }
        if (chance(chaos))
            randomInput();
        else
            purposefulInput();
    }
    // The last run never passes through endRun(), so its game is counted here.
    if (invariants->started())
        ++games;
    closeProgram();

    std::printf("random_play: %ld inputs, %ld runs, %ld games (%ld won, %ld lost), %ld message "
                "boxes, %ld invariant checks\n",
                inputs, runs, games, won, lost, messages, checks);
    QStringList missed;
    for (int m = 0; m < MilestoneCount; ++m) {
        if (!reached[m])
            missed << QLatin1String(milestoneNames[m]);
    }
    if (!missed.isEmpty())
        std::printf("random_play: not reached: %s\n",
                    qPrintable(missed.join(QStringLiteral(", "))));
    // Missed milestones are always printed, but they fail the test only on request and only when
    // no rule was broken before.
    if (options.requireMilestones && !missed.isEmpty() && failures.isEmpty())
        failures << QStringLiteral("the run missed states it should reach");

    if (failures.isEmpty()) {
        std::printf("random_play: no invariant broken\n");
        return 0;
    }
    std::printf("random_play: FAILED at input %ld (seed %llu):\n", inputs,
                static_cast<unsigned long long>(options.seed));
    for (const QString &failure : std::as_const(failures))
        std::printf("  %s\n", qPrintable(failure));
    std::printf("last inputs:\n");
    for (const QString &line : trace)
        std::printf("  %s\n", qPrintable(line));
    // 0 means no rule broken, 1 a failure, and main() returns 2 for a wrong command line.
    return 1;
}

bool parse(const QStringList &args, Options &options)
{
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &arg = args[i];
        bool ok = true;
        // As the last argument, without a value, the option falls through to the final branch and
        // is rejected.
        if (arg == u"--seed" && i + 1 < args.size()) {
            options.seed = args[++i].toULongLong(&ok);
            options.seedGiven = true;
        } else if (arg == u"--inputs" && i + 1 < args.size()) {
            options.inputs = args[++i].toLong(&ok);
        } else if (arg == u"--require-milestones") {
            options.requireMilestones = true;
        } else if (arg == u"--verbose") {
            options.verbose = true;
        } else {
            ok = false;
        }
        if (!ok)
            return false;
    }
    // Zero or a negative number of inputs is refused, as it would test nothing.
    return options.inputs > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useProgramStyle();
    Options options;
    if (!parse(app.arguments(), options)) {
        std::fprintf(stderr, "usage: random_play [--seed N] [--inputs N] [--require-milestones] "
                             "[--verbose]\n");
        return 2;
    }
    // Has to come before the player is made, and play() prints the seed, so a run seeded by the
    // clock can be repeated with --seed.
    if (!options.seedGiven)
        options.seed = quint64(std::chrono::system_clock::now().time_since_epoch().count());
    Player player(options);
    return player.play();
}
