// SPDX-License-Identifier: MIT
#include "forms/controls.h"
#include "forms/twips.h"
#include "side_windows/start.h"
#include "testservices.h"

#include <QTest>

using namespace forms;

// Tests the splash window (Start), whose title sequence is driven by Timer1 and counted in the
// text field Text1. The tests fire the ticks themselves, so a given moment is reached without
// waiting for real time. From tick 21 the button Command1 is there and hands over to the quiz
// window, while closing the splash in any other way ends the program. Each test builds its own
// Program, so the count starts at 0 again.
class TestSplashWindow : public QObject
{
    Q_OBJECT

private:
    static void tickTo(Form *splash, int count)
    {
        auto *timer = splash->control<Timer>("Timer1");
        // The count is read from the window itself, so ticks that have already happened are
        // included. The timer check ends the loop when the sequence is over: the count then stays
        // at 26, and a target of 40 would never be reached.
        while (splash->control<TextField>("Text1")->text().toInt() < count && timer->isEnabled())
            timer->tick();
    }

private slots:
    void initTestCase() { useProgramStyle(); }

    void opensAloneWithFirstPieceAndJingle()
    {
        Program program;
        Form *splash = program.forms.show(QStringLiteral("Start"));
        QCOMPARE(splash->windowTitle(), QStringLiteral("Wilkommen bei der Zaffira"));
        QVERIFY(!(splash->windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(splash->size(), twips::size(5715, 4185));
        // Command1, Label1, Picture2 and Image1 belong to later ticks and must not show yet.
        QCOMPARE(visibleControls(splash), (QStringList{"OLE1", "Picture1"}));
        QCOMPARE(program.services.played, QStringList{":/assets/jingle.wav"});
        QCOMPARE(splash->control<TextField>("Text1")->text(), QStringLiteral("0"));
        QVERIFY(splash->control<Timer>("Timer1")->isEnabled());
        QCOMPARE(splash->control<Timer>("Timer1")->interval(), 100);
        // The quiz window must not be loaded early; it comes only with the click on Command1.
        QVERIFY(!program.window("Quiz"));
    }

    void titleSequence_data()
    {
        QTest::addColumn<int>("tick");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<int>("wordAt"); // left and top of the last word, twips

        const QStringList first{"OLE1", "Picture1"};
        const QStringList second{"OLE1", "Picture2"};
        const QStringList word{"Label1", "OLE1"};
        const QStringList wordAndButton{"Command1", "Label1", "OLE1"};
        QTest::newRow("8") << 8 << first << 240;
        QTest::newRow("9") << 9 << second << 240;
        QTest::newRow("14") << 14 << second << 240;
        QTest::newRow("15") << 15 << word << 240;
        // From tick 16 to tick 21 the word moves 120 twips right and down per tick, so 240 + 6 *
        // 120 = 960, where it stays.
        QTest::newRow("16") << 16 << word << 360;
        QTest::newRow("17") << 17 << word << 480;
        QTest::newRow("18") << 18 << word << 600;
        QTest::newRow("19") << 19 << word << 720;
        QTest::newRow("20") << 20 << word << 840;
        QTest::newRow("21") << 21 << wordAndButton << 960;
        QTest::newRow("25") << 25 << wordAndButton << 960;
        // At the last tick the picture Image1 takes the place of the word, while the button stays.
        QTest::newRow("26") << 26 << QStringList{"Command1", "Image1", "OLE1"} << 960;
    }

    void titleSequence()
    {
        QFETCH(int, tick);
        QFETCH(QStringList, visible);
        QFETCH(int, wordAt);

        Program program;
        Form *splash = program.forms.show(QStringLiteral("Start"));
        tickTo(splash, tick == 26 ? 40 : tick); // nothing moves once the timer is off
        QCOMPARE(splash->control<TextField>("Text1")->text(), QString::number(tick));
        QCOMPARE(visibleControls(splash), visible);
        auto *word = splash->control<Label>("Label1");
        // The position is checked even in rows where the word is hidden, so it must wait at 240
        // before its entry and remain at 960 after it.
        QCOMPARE(leftTwips(word), wordAt);
        QCOMPARE(topTwips(word), wordAt);
        QCOMPARE(splash->control<Timer>("Timer1")->isEnabled(), tick < 26);
    }

    void lastWordFitsItsLabel()
    {
        Program program;
        Form *splash = program.forms.show(QStringLiteral("Start"));
        auto *word = splash->control<Label>("Label1");
        // Measures the text on one line in the label's own font, so a wider font that would cut
        // the word off fails here.
        QVERIFY(word->fontMetrics().horizontalAdvance(word->text()) <= word->width());
    }

    void losGehtsHandsOverToTheQuizWindow_data()
    {
        QTest::addColumn<int>("tick");
        QTest::newRow("21") << 21;
        QTest::newRow("23") << 23;
        QTest::newRow("25") << 25;
        // At 26 the timer has already stopped by itself, so this row checks that the button works
        // after the sequence too.
        QTest::newRow("after 26") << 26;
    }

    void losGehtsHandsOverToTheQuizWindow()
    {
        QFETCH(int, tick);
        Program program;
        Form *splash = program.forms.show(QStringLiteral("Start"));
        tickTo(splash, tick);
        auto *timer = splash->control<Timer>("Timer1");
        auto *image = splash->control<Image>("Image1");
        QVERIFY(!program.window("Quiz"));

        QTest::mouseClick(splash->control<CommandButton>("Command1"), Qt::LeftButton);

        // A timer left running would go on with the title sequence after the handover.
        QVERIFY(!timer->isEnabled());
        QCOMPARE(image->isHidden(), tick < 26); // the title picture never comes if stopped early
        QVERIFY(!program.window("Start"));
        QVERIFY(program.window("Quiz"));
        QVERIFY(program.window("Quiz")->isVisible());
        // Leaving through the button also closes the splash but must not end the program;
        // closingBytheWindowSystemEndsTheProgram covers the opposite case.
        QCOMPARE(program.services.ends, 0);
    }

    void losGehtsClicksOnSpaceAndEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("enter") << int(Qt::Key_Return);
    }

    void losGehtsClicksOnSpaceAndEnter()
    {
        QFETCH(int, key);
        Program program;
        Form *splash = program.forms.show(QStringLiteral("Start"));
        // 21 is the first tick at which the button shows, so the keys are tried as early as a
        // player could use them.
        tickTo(splash, 21);
        auto *button = splash->control<CommandButton>("Command1");
        button->setFocus();
        QTest::keyClick(button, Qt::Key(key));
        QVERIFY(program.window("Quiz"));
    }

    void closingBytheWindowSystemEndsTheProgram()
    {
        Program program;
        Form *splash = program.forms.show(QStringLiteral("Start"));
        splash->close();
        // Exactly one end is expected, so the close must not be reported twice.
        QCOMPARE(program.services.ends, 1);
    }
};

QTEST_MAIN(TestSplashWindow)
#include "tst_splashwindow.moc"
