// SPDX-License-Identifier: MIT
#include "forms/controls.h"
#include "forms/twips.h"
#include "game.h"
#include "quiz/questionbank.h"
#include "quiz/rules.h"
#include "testservices.h"

#include <QTest>

using namespace forms;

using namespace game;

// Plays the quiz through its windows, each test or data row with a Game of its own. The state is
// read from text fields: Text1 holds the winnings, Text2 the number of the current entry, Text3
// the count of right answers and Text4 the ticks of the closing animation. Several tests write
// these fields directly to reach a state without playing up to it.
class TestGame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useProgramStyle(); }

    // A level has 20 entries and the draw r, from 0 up to but not including 1, picks 1 + the whole
    // part of 20 * r: 0 gives 1, 0.5 gives 11.
    void startShowsTheFirstQuestion_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("entry");
        QTest::newRow("0") << 0.0 << 1;
        QTest::newRow("0.5") << 0.5 << 11;
        // The largest double below 1, where a careless rounding would give entry 21, which belongs
        // to the second level.
        QTest::newRow("largest") << std::nextafter(1.0, 0.0) << 20;
    }

    void startShowsTheFirstQuestion()
    {
        QFETCH(double, r);
        QFETCH(int, entry);
        Game game;
        game.start(r);

        QCOMPARE(game.text("Text2"), QString::number(entry));
        QCOMPARE(game.get<Label>("Label2")->text(), question(entry));
        for (int letter = 0; letter < 4; ++letter) {
            QCOMPARE(game.get<CommandButton>(firstSet[letter])->text(), caption(entry, letter));
            QVERIFY(game.get(firstSet[letter])->isEnabled());
        }
        QCOMPARE(game.get<Label>("Label3")->text(), QStringLiteral("1.Frage"));
        QCOMPARE(game.text("Text1"), QStringLiteral("0"));
        // The counts pin down what a start costs: one sound, one reseeding and one draw. Later
        // tests build on them when they expect the totals to be 1 or 2.
        QCOMPARE(game.services.played, QStringList{":/assets/start.wav"});
        QCOMPARE(game.services.reseeds, 1);
        QCOMPARE(game.services.draws, 1);
        // The full list, so that a control wrongly left visible is caught as well as a missing
        // one. "Command1", the start button, is gone, and of the text fields only the winnings
        // show.
        QCOMPARE(visibleControls(game.quiz),
                 (QStringList{"Command2", "Command3", "Command4", "Command5", "Commanda1",
                              "Commandb1", "Commandc1", "Commandd1", "Image5", "Label2", "Label3",
                              "Label4", "OLE1", "OLE3", "Text1"}));
        // The next question stays locked until the current one is answered rightly.
        QVERIFY(!game.get("Command4")->isEnabled());
        // The second set waits, hidden, with its stored captions.
        QCOMPARE(game.get<CommandButton>("Commandc2")->text(), QStringLiteral("C:"));
        QVERIFY(!game.get("Commanda2")->isEnabled());
    }

    void startDrawsEveryEntryOfLevelOne()
    {
        QSet<int> seen;
        for (int i = 0; i < 20; ++i) {
            Game game;
            // The middle of each twentieth, 0.025, 0.075 and so on up to 0.975, keeps clear of the
            // borders, where rounding could tip a draw into the neighbouring entry.
            game.start((i + 0.5) / 20);
            seen.insert(game.entry());
        }
        // Twenty different values with 1 as the smallest and 20 as the largest can only be the
        // entries 1 to 20, each hit once.
        QCOMPARE(seen.size(), 20);
        QCOMPARE(*std::min_element(seen.begin(), seen.end()), 1);
        QCOMPARE(*std::max_element(seen.begin(), seen.end()), 20);
    }

    // The button is on screen but disabled. Neither the entry nor the number of draws may move, or
    // a player could skip questions.
    void disabledNextQuestionDoesNothingBeforeTheFirstAnswer()
    {
        Game game;
        game.start();
        game.click("Command4");
        QCOMPARE(game.entry(), 1);
        QCOMPARE(game.services.draws, 1);
    }

    // Odd counts draw the first entry of the level and even ones the last, so both ends of the
    // range are tried across the 14 rows without doubling their number.
    void nextQuestionDrawsFromTheNextLevel_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("r");
        for (int count = 1; count <= 14; ++count)
            QTest::addRow("%d right", count) << count << (count % 2 ? 0.0 : 0.999);
    }

    void nextQuestionDrawsFromTheNextLevel()
    {
        QFETCH(int, count);
        QFETCH(double, r);
        Game game;
        game.start();
        // The count is that of right answers so far, and the question to come is one higher.
        // Beyond the change-over, the second set of answers and its own next button serve it.
        const bool second = count > rules::changeOverAfter;
        const char *const *set = second ? secondSet : firstSet;
        const char *next = second ? "Command6" : "Command4";
        // The state a right answer leaves: the counter (which sets the winnings) and the set.
        game.get<TextField>("Text3")->setText(QString::number(count));
        // A right answer leaves its set disabled. Doing the same here is what gives the later
        // check, that the click enables the answers again, its meaning.
        for (int letter = 0; letter < 4; ++letter)
            game.get(set[letter])->setEnabled(false);
        game.get(next)->setEnabled(true);
        game.services.randoms = {r};
        game.click(next);

        // After count right answers the draw comes from level count + 1, entries 20 * count + 1 to
        // 20 * count + 20. Count 7 with r = 0 gives 141; count 14 with r = 0.999 gives 300, the
        // last entry of all.
        const int expected = 20 * count + 1 + (r > 0 ? 19 : 0);
        QCOMPARE(game.text("Text2"), QString::number(expected));
        QCOMPARE(game.get<Label>("Label3")->text(), QStringLiteral("%1.Frage").arg(count + 1));
        QCOMPARE(game.get<Label>("Label2")->text(), question(expected));
        for (int letter = 0; letter < 4; ++letter) {
            QCOMPARE(game.get<CommandButton>(set[letter])->text(), caption(expected, letter));
            QVERIFY(game.get(set[letter])->isEnabled());
        }
        QVERIFY(!game.get(next)->isEnabled());
        // One reseeding at the start and one for this question.
        QCOMPARE(game.services.reseeds, 2);
    }

    // Shows which parts of the click depend on the counter. With no matching level there is no
    // draw and no new question number, but the reseeding, the display of the entry in Text2 and
    // the locking of the button still take place.
    void nextQuestionWithACounterItDoesNotServeDrawsNothing()
    {
        Game game;
        game.start();
        // Entry 25 and the label "x" are markers that the game would not produce at this point, so
        // what was left alone can be told from what was written again.
        game.get<TextField>("Text2")->setText(QStringLiteral("25"));
        game.get("Command4")->setEnabled(true);
        game.get<Label>("Label3")->setText(QStringLiteral("x"));
        game.click("Command4"); // counter "0", winnings "0": no row, no draw
        QCOMPARE(game.services.draws, 1);
        QCOMPARE(game.services.reseeds, 2);
        QCOMPARE(game.text("Text2"), QStringLiteral("25"));
        QCOMPARE(game.get<Label>("Label3")->text(), QStringLiteral("x"));
        QCOMPARE(game.get<Label>("Label2")->text(), question(25));
        QVERIFY(!game.get("Command4")->isEnabled());
    }

    // Eight rows, one for each answer button of both sets. Each row presses its button for every
    // entry that its set serves.
    void everyVerdictFollowsTheKey_data()
    {
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("letter");
        for (int letter = 0; letter < 4; ++letter) {
            QTest::addRow("first set %c", 'A' + letter) << false << letter;
            QTest::addRow("second set %c", 'A' + letter) << true << letter;
        }
    }

    void everyVerdictFollowsTheKey()
    {
        QFETCH(bool, second);
        QFETCH(int, letter);
        Game game;
        game.start();
        const char *button = (second ? secondSet : firstSet)[letter];
        const char *next = second ? "Command6" : "Command4";
        // The first set serves seven levels of 20 entries, 1 to 140, and the second the other
        // eight, 141 to 300.
        const int first = second ? 141 : 1;
        const int last = second ? 300 : 140;
        int rights = 0;
        for (int entry = first; entry <= last; ++entry) {
            game.services.messages.clear();
            // Put back for every entry, as a right answer raises it to 4. A count of 3 is away
            // from both the change-over and the win, so the verdict is the only thing that
            // happens.
            game.get<TextField>("Text3")->setText(QStringLiteral("3"));
            game.get<TextField>("Text2")->setText(QString::number(entry));
            // The second set is hidden after the start, and a right answer disables the set it was
            // given in, so the button has to be made ready for each click.
            game.get(button)->show();
            game.get(button)->setEnabled(true);
            // Locked again, so that finding it enabled after the click can only come from this
            // verdict and not from the one before.
            game.get(next)->setEnabled(false);
            game.click(button);

            const bool right = *bank::rightLetter(entry) == 'A' + letter;
            rights += right;
            QCOMPARE(game.services.messages, QStringList{right ? "Richtig" : "Falsch"});
            QCOMPARE(game.get(next)->isEnabled(), right);
            QCOMPARE(game.text("Text3"), QString(right ? "4" : "3"));
            QCOMPARE(game.window("Ende") != nullptr, !right);
            // A wrong answer has replaced the quiz window with the game-over window. Closing that
            // one and showing the quiz again lets the loop go on with the same game.
            if (Form *over = game.window("Ende")) {
                over->unload();
                game.quiz->show();
            }
        }
        // Makes sure that the letter was right at least once; otherwise the row would have tried
        // nothing but the wrong branch.
        QVERIFY(rights > 0);
    }

    // Entry 141 is the first of the second set. The first set has no verdict for it: no message,
    // and the counter stays where it was.
    void anEntryOfTheOtherSetIsNotJudged()
    {
        Game game;
        game.start();
        game.get<TextField>("Text2")->setText(QStringLiteral("141"));
        game.click("Commandb1");
        QVERIFY(game.services.messages.isEmpty());
        QCOMPARE(game.text("Text3"), QStringLiteral("0"));
    }

    void whileRichtigIsOpenNothingHasChangedYet()
    {
        Game game;
        game.start();
        // Both start as the opposite of what is expected, so the test also fails if the message
        // box never opens and the handler never runs.
        bool answersEnabled = false, nextEnabled = true;
        QString winnings;
        // The test services call this in place of an open message box, so it sees the state the
        // player has in view before confirming. The new winnings, the locked answers and the next
        // button must come only afterwards.
        game.services.onMessage = [&](const QString &) {
            answersEnabled = game.get("Commanda1")->isEnabled();
            nextEnabled = game.get("Command4")->isEnabled();
            winnings = game.text("Text1");
        };
        game.answerRightly();
        QVERIFY(answersEnabled);
        QVERIFY(!nextEnabled);
        QCOMPARE(winnings, QStringLiteral("0"));
        QCOMPARE(game.text("Text1"), QStringLiteral("100 DM"));
        QVERIFY(game.get("Command4")->isEnabled());
        for (const char *name : firstSet)
            QVERIFY(!game.get(name)->isEnabled());
    }

    // Both outcomes are tried because the change-over belongs to answering the seventh question,
    // not to answering it rightly.
    void changeOverAtTheSeventhQuestion_data()
    {
        QTest::addColumn<bool>("right");
        QTest::newRow("right") << true;
        QTest::newRow("wrong") << false;
    }

    void changeOverAtTheSeventhQuestion()
    {
        QFETCH(bool, right);
        Game game;
        game.playTo(7);
        QCOMPARE(game.text("Text3"), QStringLiteral("6"));
        const int seventh = game.entry();
        // Six right answers lead to level 7, entries 20 * 6 + 1 = 121 to 140.
        QVERIFY(seventh >= 121 && seventh <= 140);
        bool changedOverWhileBoxOpen = false;
        game.services.onMessage = [&](const QString &) {
            // Looked at while the box is open: the buttons are exchanged before the verdict is
            // announced, in contrast to the winnings, which follow it.
            changedOverWhileBoxOpen = game.onScreen("Command6") && !game.onScreen("Command4") &&
                                      game.onScreen("Commanda2");
        };
        // The letter after the right one, going round from D to A, is a wrong answer whatever the
        // entry.
        const int letter = right ? game.rightLetter() : (game.rightLetter() + 1) % 4;
        game.click(firstSet[letter]);

        QVERIFY(changedOverWhileBoxOpen);
        QCOMPARE(game.services.messages.last(), QString(right ? "Richtig" : "Falsch"));
        // isHidden() asks for the control's own state. After the wrong answer the whole quiz
        // window is hidden, and isVisible() would then be false for every control in it.
        QVERIFY(!game.get("Command6")->isHidden());
        QVERIFY(game.get("Command6")->isEnabled());
        QVERIFY(game.get("Command4")->isHidden());
        for (int i = 0; i < 4; ++i) {
            QVERIFY(game.get(firstSet[i])->isHidden());
            QVERIFY(!game.get(secondSet[i])->isHidden());
            QVERIFY(!game.get(secondSet[i])->isEnabled());
            // The second set lies exactly over the first, so the exchange cannot be seen from the
            // positions. This is why just one of the two may show at a time.
            QCOMPARE(game.get(secondSet[i])->geometry(), game.get(firstSet[i])->geometry());
        }
        // Still the stored captions, one with a blank after the colon and one without. The texts
        // of the answers arrive with the next question.
        QCOMPARE(game.get<CommandButton>("Commanda2")->text(), QStringLiteral("A: "));
        QCOMPARE(game.get<CommandButton>("Commandd2")->text(), QStringLiteral("D:"));
        QCOMPARE(game.get<Label>("Label2")->text(), question(seventh));
        QCOMPARE(game.text("Text3"), QString(right ? "7" : "6"));
        // The seventh right answer raises the winnings from 2000 to 4000 DM; a wrong one leaves
        // the amount reached with six.
        QCOMPARE(game.text("Text1"), QString(right ? "4000 DM" : "2000 DM"));
        QCOMPARE(game.window("Ende") != nullptr, !right);
        if (right) {
            // A right answer enables the first next button as always, although the change-over has
            // already hidden it. It has no effect, as the player cannot reach it.
            QVERIFY(game.get("Command4")->isEnabled()); // enabled unseen
            game.next(0.0);
            QCOMPARE(game.entry(), 141);
            QCOMPARE(game.get<Label>("Label3")->text(), QStringLiteral("8.Frage"));
            QCOMPARE(game.get<CommandButton>("Commandb2")->text(), caption(141, 1));
        }
    }

    void secondSetNeverChangesOver()
    {
        Game game;
        game.playTo(7);
        // With entry 141 the second set has something to judge while the counter still stands at
        // 6, a combination that play does not lead to. Whether the answer is right or wrong makes
        // no difference to the checks below.
        game.get<TextField>("Text2")->setText(QStringLiteral("141"));
        game.get("Commanda2")->show();
        game.get("Commanda2")->setEnabled(true);
        game.click("Commanda2"); // counter "6", but the second set carries no change-over
        QVERIFY(game.get("Command6")->isHidden());
        QVERIFY(!game.get("Commandb1")->isHidden());
    }

    // Stops at 14 because the fifteenth right answer also changes the controls and starts the
    // animation; aWholeGameToTheWin covers it.
    void prizeLadderFollowsTheCounter_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("winnings");
        QTest::newRow("0") << 0 << "0";
        for (int count = 1; count <= 14; ++count)
            QTest::addRow("%d", count) << count << prizeAfter(count);
    }

    void prizeLadderFollowsTheCounter()
    {
        QFETCH(int, count);
        QFETCH(QString, winnings);
        Game game;
        game.start();
        // The counter already stands at 0 after the start, so row 0 would not change it. Passing
        // through 99 makes every row a real change, and the visible controls are noted at a count
        // without a prize of its own.
        game.get<TextField>("Text3")->setText(QStringLiteral("99"));
        const QStringList before = visibleControls(game.quiz);
        game.get<TextField>("Text3")->setText(QString::number(count));
        QCOMPARE(game.text("Text1"), winnings);
        QCOMPARE(visibleControls(game.quiz), before);
        // The animation timer belongs to the win and may not start at any lower count.
        QVERIFY(!game.get<Timer>("Timer1")->isEnabled());
    }

    void aWholeGameToTheWin()
    {
        Game game;
        game.start(0.5);
        QStringList labels;
        for (int question = 1; question <= 15; ++question) {
            const int entry = game.entry();
            // The number of the question and the level of its entry go up together, from 1 to 15.
            QCOMPARE(bank::levelOf(entry), question);
            labels << game.get<Label>("Label3")->text();
            game.answerRightly();
            QCOMPARE(game.text("Text1"), prizeAfter(question));
            // A different draw for each question, from 1/15 up to 14/15, stays below 1. After the
            // fifteenth there is no next question to ask for.
            if (question < 15)
                game.next(question / 15.0);
        }
        QCOMPARE(labels.first(), QStringLiteral("1.Frage"));
        QCOMPARE(labels.last(), QStringLiteral("15.Frage"));
        QCOMPARE(game.services.messages, QStringList(15, QStringLiteral("Richtig")));

        // The win: no question, no answer, no next button; three pictures, no frame yet.
        QCOMPARE(game.text("Text1"), QStringLiteral("1000000 DM"));
        QCOMPARE(visibleControls(game.quiz),
                 (QStringList{"Command2", "Command3", "Command5", "Image2", "Image3", "Image4",
                              "Image5", "Label3", "Label4", "OLE1", "OLE3", "Text1"}));
        QCOMPARE(game.get<Label>("Label3")->text(), QStringLiteral("15.Frage"));
        auto *timer = game.get<Timer>("Timer1");
        QVERIFY(timer->isEnabled());

        const char *frames[] = {"Picture1", "Picture2", "Picture3", "Picture4"};
        for (int tick = 1; tick <= 20; ++tick) {
            timer->tick();
            QCOMPARE(game.text("Text4"), QString::number(tick));
            // The four frames take turns, one a tick: tick 1 shows the first, tick 5 the first
            // again. After four rounds, at tick 16, none of them comes back, although the timer
            // and its count in Text4 go on.
            for (int frame = 0; frame < 4; ++frame)
                QCOMPARE(game.onScreen(frames[frame]), tick <= 16 && (tick - 1) % 4 == frame);
        }
        QVERIFY(timer->isEnabled());
        // 120 twips are 8 pixels: the frames are not all in the same place, which makes the
        // picture move.
        QCOMPARE(topTwips(game.get("Picture4")) - topTwips(game.get("Picture1")), 120);
        QVERIFY(game.get("Command1")->isHidden());
        QVERIFY(game.get("Image1")->isHidden());
        QCOMPARE(game.services.ends, 0);
    }

    void theAnimationRunsOnWhileTheRulesAreOpen()
    {
        Game game;
        game.playTo(15);
        game.answerRightly();
        game.click("Command5");
        // The rules window takes the place of the quiz window, so the six ticks below reach a
        // timer whose window is hidden.
        QVERIFY(!game.quiz->isVisible());
        for (int tick = 0; tick < 6; ++tick)
            game.get<Timer>("Timer1")->tick();
        QTest::mouseClick(game.window("Regeln")->control<CommandButton>("Command1"),
                          Qt::LeftButton);
        QVERIFY(game.quiz->isVisible());
        // Six ticks put the turn at (6 - 1) % 4 = 1, the second frame. Had the ticks been lost
        // while the window was hidden, the animation would show none.
        QVERIFY(game.onScreen("Picture2"));
        QCOMPARE(game.text("Text4"), QStringLiteral("6"));
    }

    // The rows are the places where a wrong answer could behave differently: the first question,
    // the change-over, the first question of the second set and the last one before the win.
    void aWrongAnswerEndsTheGame_data()
    {
        QTest::addColumn<int>("question");
        QTest::newRow("first") << 1;
        QTest::newRow("seventh") << 7;
        QTest::newRow("eighth") << 8;
        QTest::newRow("fifteenth") << 15;
    }

    void aWrongAnswerEndsTheGame()
    {
        QFETCH(int, question);
        Game game;
        game.playTo(question);
        // Noted before the answer, so that the checks below hold for each row without knowing its
        // amount: losing takes away neither the count nor the winnings.
        const QString counter = game.text("Text3");
        const QString winnings = game.text("Text1");
        bool quizVisibleAtFalsch = false;
        // Fixes the order: the verdict appears over the quiz window, and only when it is confirmed
        // does the game-over window take over.
        game.services.onMessage = [&](const QString &) {
            quizVisibleAtFalsch = game.quiz->isVisible();
        };
        game.answerWrongly();

        QCOMPARE(game.services.messages.last(), QStringLiteral("Falsch"));
        QCOMPARE(game.services.messages.count(QStringLiteral("Falsch")), 1);
        QVERIFY(quizVisibleAtFalsch);
        Form *over = game.window("Ende");
        QVERIFY(over);
        QVERIFY(over->isVisible());
        QVERIFY(!game.quiz->isVisible());
        QCOMPARE(game.services.played.last(), QStringLiteral(":/assets/gameover.wav"));
        QCOMPARE(game.text("Text3"), counter);
        QCOMPARE(game.text("Text1"), winnings);
        QCOMPARE(game.services.ends, 0);
    }

    void gameOverWindow()
    {
        Game game;
        game.start();
        game.answerWrongly();
        Form *over = game.window("Ende");
        QCOMPARE(over->windowTitle(), QStringLiteral("Verloren"));
        QCOMPARE(over->size(), twips::size(4005, 3735));
        // A window of fixed size has a maximum equal to its size, so a larger maximum shows that
        // this one can grow.
        QVERIFY(over->maximumWidth() > over->width()); // the one resizable window
        QCOMPARE(over->control<QWidget>("Command1")->toolTip(),
                 QStringLiteral("Schade, Schade, Schade"));
        QCOMPARE(over->control<Label>("Label1")->text(),
                 QStringLiteral(
                     "Da du die Frage falsch beantwortet hast, ist das Spiel leider vorbei. "
                     "Aber du kannst es ja noch mal probieren, einfach das Spiel neu starten."));

        const QRect button = over->control<QWidget>("Command1")->geometry();
        // The controls keep their places when the window grows; there is no layout that would move
        // or stretch them.
        over->resize(over->size() * 2);
        QCOMPARE(over->control<QWidget>("Command1")->geometry(), button);
    }

    // "&Ende" of the quiz window and of the game-over window, by each way a player has, and the
    // close box: each ends the program at once (Qt's own access keys act only a tenth of a second
    // later), and nothing else happens on the way.
    void endingTheProgram_data()
    {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("way");
        // Five moments and four ways give 20 rows, each with a game of its own.
        for (const char *moment : {"first screen", "question", "after Richtig", "win", "game over"})
            for (const char *way : {"click", "Enter", "Alt+E", "close box"})
                QTest::addRow("%s, %s", moment, way) << moment << way;
    }

    void endingTheProgram()
    {
        QFETCH(QString, moment);
        QFETCH(QString, way);
        Game game;
        // Playing to a question stops before its answer is given. Right and wrong answers are
        // added below, for the moments that need them.
        if (moment != QLatin1String("first screen"))
            game.playTo(moment == QLatin1String("win") ? 15 : 1);
        if (moment == QLatin1String("after Richtig") || moment == QLatin1String("win"))
            game.answerRightly();
        if (moment == QLatin1String("game over"))
            game.answerWrongly();
        Form *window = moment == QLatin1String("game over") ? game.window("Ende") : game.quiz;
        QVERIFY(window && window->isVisible());
        // The same caption sits on different buttons: "Command1" in the game-over window,
        // "Command2" in the quiz window.
        auto *ende = window->control<CommandButton>(
            moment == QLatin1String("game over") ? "Command1" : "Command2");
        // Noted just before the ending, so that a further message, a sound or a change of controls
        // shows up as a difference afterwards.
        const QStringList messages = game.services.messages;
        const QStringList played = game.services.played;
        const QStringList shown = visibleControls(window);

        if (way == QLatin1String("click")) {
            QTest::mouseClick(ende, Qt::LeftButton);
        } else if (way == QLatin1String("Enter")) {
            ende->setFocus(); // where the window puts it, or Tab takes it
            QTest::keyClick(ende, Qt::Key_Return);
        } else if (way == QLatin1String("Alt+E")) {
            // Access keys work only in the active window, so the key is sent once the window has
            // become active.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
        } else {
            window->close();
        }
        // Checked straight after the key or click, with no waiting in between, so a delayed
        // reaction would count as none. The test services count the request to end instead of
        // carrying it out, which is why the checks can still run.
        QCOMPARE(game.services.ends, 1);
        QCOMPARE(game.services.messages, messages);
        QCOMPARE(game.services.played, played);
        QCOMPARE(visibleControls(window), shown);
    }
};

QTEST_MAIN(TestGame)
#include "tst_game.moc"
