// SPDX-License-Identifier: MIT
// Whole games from the title sequence to the end of the program, win and loss. Built with
// AddressSanitizer, the leak check at exit covers what the games allocated; a window left
// behind stays reachable from Qt's own lists, so the tests look for those themselves.
#include "playthrough.h"
#include "testservices.h"

using namespace forms;

class TestWholeGame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useProgramStyle(); }

    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList left;
        for (const Form *form : GameInvariants::programWindows())
            left << QString::fromLatin1(form->formName());
        QVERIFY2(left.isEmpty(), qPrintable(QStringLiteral("left behind: ") + left.join(u' ')));
    }

    void fromTheTitlesToTheWin()
    {
        Program program;
        Playthrough player(program.forms, [&] { return program.services.ends > 0; });
        QVERIFY(player.throughTheTitles());
        QVERIFY(player.visitRulesAndAbout());
        QVERIFY(player.playTo(15));
        QVERIFY(player.answer(true));
        QCOMPARE(player.text("Text1"), QStringLiteral("1000000 DM"));
        player.tickAnimation(20);
        QVERIFY(player.visitRulesAndAbout()); // the animation's window leads there still
        QVERIFY(player.click("Quiz", "Command2"));
        QCOMPARE(program.services.ends, 1);
        QCOMPARE(program.services.messages, QStringList(questionCount, QStringLiteral("Richtig")));
        // Nothing sounds on the answers, their boxes, "nächste Frage" or the win.
        QCOMPARE(program.services.played,
                 (QStringList{":/assets/jingle.wav", ":/assets/nav.wav", ":/assets/nav.wav",
                              ":/assets/start.wav", ":/assets/nav.wav", ":/assets/nav.wav"}));
        QVERIFY2(player.failures.isEmpty(), qPrintable(player.failures.join(u'\n')));
    }

    void fromTheTitlesToTheLoss_data()
    {
        QTest::addColumn<int>("question");
        QTest::newRow("first") << 1;
        QTest::newRow("seventh, at the change-over") << 7;
        QTest::newRow("fifteenth") << 15;
    }

    void fromTheTitlesToTheLoss()
    {
        QFETCH(int, question);
        Program program;
        Playthrough player(program.forms, [&] { return program.services.ends > 0; });
        QVERIFY(player.throughTheTitles());
        QVERIFY(player.playTo(question));
        QVERIFY(player.answer(false));
        QVERIFY(player.window("Ende") && player.window("Ende")->isVisible());
        QVERIFY(!player.quiz()->isVisible());
        QVERIFY(player.click("Ende", "Command1"));
        QCOMPARE(program.services.ends, 1);
        QCOMPARE(program.services.messages.size(), question);
        QCOMPARE(program.services.messages.last(), QStringLiteral("Falsch"));
        QCOMPARE(program.services.played, (QStringList{":/assets/jingle.wav", ":/assets/start.wav",
                                                       ":/assets/gameover.wav"}));
        QVERIFY2(player.failures.isEmpty(), qPrintable(player.failures.join(u'\n')));
    }
};

QTEST_MAIN(TestWholeGame)
#include "tst_wholegame.moc"
