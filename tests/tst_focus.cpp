// SPDX-License-Identifier: MIT
// Where the keyboard focus is at each moment a player meets, and where Tab takes it from there.
// Each window is the active one when the player acts on it, as on a desktop: only then does a
// control that hides or is disabled hand the focus on.
#include "forms/controls.h"
#include "game.h"
#include "testservices.h"

#include <QTest>

using namespace forms;

using namespace game;

namespace {

// The control the player sees with the focus; none where the focus rests on a hidden control.
QString focused(const QWidget *window)
{
    const QWidget *focus = window->focusWidget();
    return focus && focus->isVisibleTo(window) ? focus->objectName() : QString();
}

// The controls that Tab brings the focus to, one press after another.
QStringList tabRound(QWidget *window, int presses)
{
    QStringList round;
    for (int press = 0; press < presses; ++press) {
        QWidget *target = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(target, Qt::Key_Tab);
        round << focused(window);
    }
    return round;
}

bool activate(QWidget *window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

void tickTo(Form *splash, int count)
{
    auto *timer = splash->control<Timer>("Timer1");
    while (splash->control<TextField>("Text1")->text().toInt() < count && timer->isEnabled())
        timer->tick();
}

} // namespace

class TestFocus : public QObject
{
    Q_OBJECT

private:
    // Plays to the moment, the window it concerns active before each step; returns that window.
    static Form *reach(Game &game, const QString &moment)
    {
        Quiz *quiz = game.quiz;
        auto click = [&](Form *form, const char *name) {
            if (activate(form))
                QTest::mouseClick(form->control<CommandButton>(name), Qt::LeftButton);
        };
        auto answerRightly = [&] {
            click(quiz, (game.secondSetServes() ? secondSet : firstSet)[game.rightLetter()]);
        };
        auto next = [&] {
            game.services.randoms = {0.37};
            click(quiz, game.secondSetServes() ? "Command6" : "Command4");
        };
        auto playTo = [&](int question) { // rightly, up to the answer of that question
            click(quiz, "Command1");
            for (int q = 1; q < question; ++q) {
                answerRightly();
                next();
            }
        };

        if (moment == QLatin1String("first screen"))
            return quiz;
        if (moment == QLatin1String("Start clicked")) {
            click(quiz, "Command1");
            return quiz;
        }
        if (moment == QLatin1String("Start by Alt+S")) {
            if (activate(quiz))
                QTest::keyClick(quiz, Qt::Key_S, Qt::AltModifier);
            return quiz;
        }
        if (moment == QLatin1String("Richtig")) {
            playTo(1);
            answerRightly();
            return quiz;
        }
        if (moment == QLatin1String("second question")) {
            playTo(2);
            return quiz;
        }
        if (moment == QLatin1String("change-over")) {
            playTo(7);
            answerRightly();
            return quiz;
        }
        if (moment == QLatin1String("eighth question")) {
            playTo(8);
            return quiz;
        }
        if (moment == QLatin1String("win")) {
            playTo(15);
            answerRightly();
            return quiz;
        }
        if (moment == QLatin1String("game over")) {
            playTo(1);
            click(quiz, firstSet[(game.rightLetter() + 1) % 4]);
            return game.window("Ende");
        }
        const bool rules = moment.contains(QLatin1String("rules"));
        click(quiz, rules ? "Command5" : "Command3");
        Form *side = game.window(rules ? "Regeln" : "Info");
        if (!moment.startsWith(QLatin1String("back")))
            return side;
        click(side, rules ? "Command1" : "cmdOK");
        return quiz;
    }

private slots:
    void initTestCase() { useProgramStyle(); }

    void quizAndSideWindows_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("tab"); // where each press of Tab takes the focus

        QTest::newRow("first screen")
            << "first screen"
            << "Command2" << QStringList{"Command5", "Command1", "Command3", "Command2"};
        // "&Start" hides itself before the answers show: the focus goes on to "Info".
        QTest::newRow("Start clicked")
            << "Start clicked"
            << "Command3" << QStringList{"Command2",  "Command5",  "Commandd1", "Commandc1",
                                         "Commandb1", "Commanda1", "Command3"};
        QTest::newRow("Start by Alt+S")
            << "Start by Alt+S"
            << "Command2" << QStringList{"Command5",  "Commandd1", "Commandc1", "Commandb1",
                                         "Commanda1", "Command3",  "Command2"};
        // The answers are disabled, "nächste Frage" (after them in the order) enabled.
        QTest::newRow("Richtig") << "Richtig"
                                 << "Command3"
                                 << QStringList{"Command4", "Command2", "Command5", "Command3"};
        // "nächste Frage" disables itself: nothing after it takes the focus, so it wraps.
        QTest::newRow("second question")
            << "second question"
            << "Command2" << QStringList{"Command5",  "Commandd1", "Commandc1", "Commandb1",
                                         "Commanda1", "Command3",  "Command2"};
        QTest::newRow("change-over")
            << "change-over"
            << "Command3" << QStringList{"Command6", "Command2", "Command5", "Command3"};
        // The second set stands after the second "nächste Frage" in the order.
        QTest::newRow("eighth question")
            << "eighth question"
            << "Commandd2" << QStringList{"Commandc2", "Commandb2", "Commanda2", "Command2",
                                          "Command5",  "Command3",  "Commandd2"};
        QTest::newRow("win") << "win"
                             << "Command2" << QStringList{"Command5", "Command3", "Command2"};
        QTest::newRow("rules window") << "rules window"
                                      << "Command1" << QStringList{"Command1"};
        QTest::newRow("about window") << "about window"
                                      << "cmdOK" << QStringList{"Picture1", "cmdOK"};
        QTest::newRow("game over") << "game over"
                                   << "Command1" << QStringList{"Command1"};
        // Shown again, the quiz window gives the focus to the first control of its order.
        QTest::newRow("back from the rules")
            << "back from the rules"
            << "Command2" << QStringList{"Command5", "Command1", "Command3", "Command2"};
        QTest::newRow("back from the about window")
            << "back from the about window"
            << "Command2" << QStringList{"Command5", "Command1", "Command3", "Command2"};
    }

    void quizAndSideWindows()
    {
        QFETCH(QString, moment);
        QFETCH(QString, focus);
        QFETCH(QStringList, tab);
        Game game;
        Form *window = reach(game, moment);
        QVERIFY(window && activate(window));
        QCOMPARE(focused(window), focus);
        QCOMPARE(tabRound(window, int(tab.size())), tab);
    }

    void splashWindow_data()
    {
        QTest::addColumn<int>("tick");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("tab");
        // "Los geht`s" is hidden at the load: the first title piece is first in the order.
        QTest::newRow("loaded") << 0 << "Picture1" << QStringList{"Picture1"};
        // Hidden at tick 9, the first piece leaves no control with the focus; the button, when
        // it comes, does not take it, and Tab brings it there.
        QTest::newRow("tick 21") << 21 << QString() << QStringList{"Command1", "Command1"};
        QTest::newRow("tick 26") << 26 << QString() << QStringList{"Command1", "Command1"};
    }

    void splashWindow()
    {
        QFETCH(int, tick);
        QFETCH(QString, focus);
        QFETCH(QStringList, tab);
        Program program;
        Form *splash = program.forms.show(QStringLiteral("Start"));
        QVERIFY(activate(splash));
        tickTo(splash, tick);
        QCOMPARE(focused(splash), focus);
        QCOMPARE(tabRound(splash, int(tab.size())), tab);
    }
};

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
