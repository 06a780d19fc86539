// SPDX-License-Identifier: MIT
#include "controls.h"
#include "testservices.h"
#include "twips.h"

#include <QTest>

class TestQuizWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { useProgramStyle(); }

    void firstScreen()
    {
        Program program;
        Quiz *quiz = program.openQuiz();
        QCOMPARE(quiz->windowTitle(), QStringLiteral("Die Zaffira"));
        QCOMPARE(quiz->size(), twips::size(6240, 6210));
        QVERIFY(quiz->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(
            !(quiz->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(visibleControls(quiz),
                 (QStringList{"Command1", "Command2", "Command3", "Command5", "Image1", "Image5",
                              "Label2", "Label3", "OLE1", "OLE3"}));
        QCOMPARE(quiz->control<Label>("Label2")->text(), QString());
        QCOMPARE(quiz->control<Label>("Label3")->text(), QString());
        QVERIFY(!quiz->control<Timer>("Timer1")->isEnabled());
        for (const char *field : {"Text1", "Text2", "Text3", "Text4"})
            QCOMPARE(quiz->control<TextField>(field)->text(), QStringLiteral("0"));
        QVERIFY(!quiz->control<SoundObject>("OLE1")->isEnabled());
        QCOMPARE(quiz->control<SoundObject>("OLE1")->size(), twips::size(375, 375));
        QVERIFY(program.services.played.isEmpty());
    }

    void nextQuestionButtonsAfterLoad()
    {
        Program program;
        Quiz *quiz = program.openQuiz();
        auto *command4 = quiz->control<CommandButton>("Command4");
        auto *command6 = quiz->control<CommandButton>("Command6");
        QVERIFY(command4->isHidden());
        QVERIFY(!command4->isEnabled());
        QVERIFY(command6->isHidden());
        QVERIFY(command6->isEnabled());
        for (auto *button : {command4, command6}) {
            QCOMPARE(button->text(), QStringLiteral("nächste &Frage"));
            QCOMPARE(button->toolTip(), QStringLiteral("zur nächsten Frage"));
            QCOMPARE(button->geometry(), twips::rect(120, 4800, 1215, 495));
        }
    }

    void storedCaptionsOfBothSets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("a1") << "Commanda1"
                            << "A: " << true;
        QTest::newRow("b1") << "Commandb1"
                            << "B:" << true;
        QTest::newRow("c1") << "Commandc1"
                            << "C: " << true;
        QTest::newRow("d1") << "Commandd1"
                            << "D: " << true;
        QTest::newRow("a2") << "Commanda2"
                            << "A: " << false;
        QTest::newRow("b2") << "Commandb2"
                            << "B:" << false;
        QTest::newRow("c2") << "Commandc2"
                            << "C:" << false;
        QTest::newRow("d2") << "Commandd2"
                            << "D:" << false;
    }

    void storedCaptionsOfBothSets()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);
        Program program;
        Quiz *quiz = program.openQuiz();
        auto *button = quiz->control<CommandButton>(qPrintable(name));
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->isEnabled(), enabled);
        QVERIFY(button->isHidden());
    }

    void focusRestsOnEndeAndEnterEndsTheProgram()
    {
        Program program;
        Quiz *quiz = program.openQuiz();
        QCOMPARE(quiz->focusWidget(), quiz->control<QWidget>("Command2"));
        QTest::keyClick(quiz->focusWidget(), Qt::Key_Return);
        QCOMPARE(program.services.ends, 1);
    }

    void buttonsAndToolTips_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QRect>("place");
        QTest::newRow("start") << "Command1"
                               << "&Start"
                               << "Los geht`s" << twips::rect(2280, 5640, 1455, 495);
        QTest::newRow("ende") << "Command2"
                              << "&Ende"
                              << "Ende" << twips::rect(5160, 5760, 855, 375);
        QTest::newRow("info") << "Command3"
                              << "Info"
                              << "Infos über das Spiel" << twips::rect(840, 5760, 495, 375);
        QTest::newRow("regeln") << "Command5"
                                << "Regeln"
                                << "Regeln anzeigen" << twips::rect(120, 5760, 735, 375);
    }

    void buttonsAndToolTips()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(QRect, place);
        Program program;
        auto *button = program.openQuiz()->control<CommandButton>(qPrintable(name));
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->toolTip(), toolTip);
        QCOMPARE(button->geometry(), place);
    }

    void endeEndsTheProgramAndSoDoesTheCloseBox()
    {
        Program program;
        Quiz *quiz = program.openQuiz();
        QTest::mouseClick(quiz->control<CommandButton>("Command2"), Qt::LeftButton);
        QCOMPARE(program.services.ends, 1);
        quiz->close();
        QCOMPARE(program.services.ends, 2);
    }

    void controlsStackAsStored()
    {
        Program program;
        Quiz *quiz = program.openQuiz();
        const QObjectList children = quiz->children();
        auto depth = [&](const char *name) {
            return children.indexOf(quiz->control<QWidget>(name));
        };
        // Later children are drawn in front.
        QVERIFY(depth("Picture2") > depth("Picture1"));
        QVERIFY(depth("Picture4") > depth("Image4")); // picture boxes lie over every image
        QVERIFY(depth("Image4") > depth("Image2"));
        QVERIFY(depth("Image2") > depth("Label3"));
        QVERIFY(depth("Label2") > depth("Image1"));
        QVERIFY(depth("Command2") > depth("Image1"));
    }
};

QTEST_MAIN(TestQuizWindow)
#include "tst_quizwindow.moc"
