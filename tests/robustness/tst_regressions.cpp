// SPDX-License-Identifier: MIT
// Faults that random play and the sound faults brought to light, each pinned down by a test.
#include "forms/controls.h"
#include "forms/numbers.h"
#include "playthrough.h"
#include "testservices.h"

#include <QApplication>

using namespace forms;

class TestRegressions : public QObject
{
    Q_OBJECT

private:
    static void pressAccessKey(Form *form, Qt::Key key)
    {
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, key, Qt::AltModifier);
    }

private slots:
    void initTestCase() { useProgramStyle(); }

    // Qt's buttons click on their access key only a tenth of a second later. Inputs in that
    // time act first: "&Start" pressed by key and then by mouse started the game twice, the
    // second time after the answers had moved on, back to "1.Frage" at "200 DM".
    void theAccessKeyOfStartActsAtOnce()
    {
        Program program;
        Quiz *quiz = program.openQuiz();
        pressAccessKey(quiz, Qt::Key_S);
        QVERIFY(quiz->control<QWidget>("Command1")->isHidden());
        QCOMPARE(quiz->control<Label>("Label3")->text(), QStringLiteral("1.Frage"));
        QCOMPARE(program.services.played, QStringList{":/assets/start.wav"});
    }

    void theAccessKeyOfNextQuestionActsAtOnce_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("label");
        QTest::newRow("first set") << 2 << "2.Frage";
        QTest::newRow("second set") << 9 << "9.Frage";
    }

    void theAccessKeyOfNextQuestionActsAtOnce()
    {
        QFETCH(int, question);
        QFETCH(QString, label);
        Program program;
        Playthrough player(program.forms, [&] { return program.services.ends > 0; });
        program.openQuiz();
        QVERIFY(player.playTo(question - 1));
        QVERIFY(player.answer(true));
        pressAccessKey(player.quiz(), Qt::Key_F);
        QCOMPARE(player.quiz()->control<Label>("Label3")->text(), label);
        const auto entry = forms::exactDecimal(player.text("Text2"), 1, bank::entryCount);
        QVERIFY(entry);
        QCOMPARE(bank::levelOf(*entry), question);
        QVERIFY2(player.failures.isEmpty(), qPrintable(player.failures.join(u'\n')));
    }

    // The access key of a hidden button is no key at all; that of a disabled one does nothing.
    void theAccessKeyOfAHiddenOrDisabledButtonDoesNothing()
    {
        Program program;
        Quiz *quiz = program.openQuiz();
        pressAccessKey(quiz, Qt::Key_F); // both "nächste Frage" hidden
        pressAccessKey(quiz, Qt::Key_S);
        pressAccessKey(quiz, Qt::Key_F); // Command4 on show now, but disabled
        QCOMPARE(program.services.draws, 1);
        QCOMPARE(program.services.reseeds, 1);
        QVERIFY(!quiz->control<QWidget>("Command4")->isEnabled());
        QCOMPARE(quiz->control<Label>("Label3")->text(), QStringLiteral("1.Frage"));
    }
};

QTEST_MAIN(TestRegressions)
#include "tst_regressions.moc"
