// SPDX-License-Identifier: MIT
// The checks random play relies on: each broken state of the game is reported, a sound game
// is not. Every state here is made by hand, as no correct game reaches it.
#include "forms/controls.h"
#include "playthrough.h"
#include "testservices.h"

#include <QApplication>

using namespace forms;

namespace {

// A game at its second question: counter 1, "2.Frage", the first set waiting for an answer.
struct SecondQuestion : Program
{
    // The base Program is built first and torn down last, so the forms and services that the
    // player refers to outlive it. The lambda reads the count of program ends afresh at each call.
    SecondQuestion() : player(forms, [this] { return services.ends > 0; })
    {
        // playTo presses "&Start", answers the first question right and goes on to the second,
        // where it stops with the answer still open.
        openQuiz();
        player.playTo(2);
    }

    // Finds a control of the quiz window by its object name. The default QWidget is enough to
    // show, hide or focus it; reading or setting text needs the real type.
    template <class T = QWidget> T *get(const char *name) const
    {
        return player.quiz()->control<T>(name);
    }
    void set(const char *field, const char *text) { get<TextField>(field)->setText(text); }

    Playthrough player;
};

// Carries out what is still queued. processEvents alone leaves a deleteLater made at the same
// event loop level undone, so these deletions are sent by name.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The tests break a game through its own widgets, then ask a GameInvariants what it finds. That
// object remembers earlier checks, so a test that depends on a change uses one object throughout.
class TestInvariants : public QObject
{
    Q_OBJECT

private slots:
    // Quitting with the last window is switched off here as well, which matters because some tests
    // leave no window visible.
    void initTestCase() { useProgramStyle(); }

    // The baseline for the other tests: a check that complained about a sound game would make
    // their reports worthless.
    void aGameAsPlayedBreaksNone()
    {
        SecondQuestion game;
        QVERIFY2(game.player.failures.isEmpty(), qPrintable(game.player.failures.join(u'\n')));
        QCOMPARE(game.get<Label>("Label3")->text(), QStringLiteral("2.Frage"));
        GameInvariants invariants;
        QCOMPARE(invariants.check(game.forms, false), QStringList());
        QVERIFY(invariants.started());
    }

    // The breakage column tells the test below what to do: a field and its new text around "=", a
    // word with a branch of its own, or simply the name of a control to show. The report is a
    // fragment of the expected message.
    void eachBrokenStateIsReported_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("report");
        QTest::newRow("both next buttons") << "Command6"
                                           << "both \"nächste Frage\" buttons";
        QTest::newRow("two frames") << "frames"
                                    << "2 animation frames on show";
        // The ladder has 15 rungs, so 16 is the first counter beyond it.
        QTest::newRow("counter past the ladder") << "Text3=16"
                                                 << "level counter Text3 is \"16\"";
        QTest::newRow("counter no number") << "Text3=x"
                                           << "level counter Text3 is \"x\"";
        // 0 is a valid counter in itself; it is wrong only because the check before the breakage
        // saw 1.
        QTest::newRow("counter fell") << "Text3=0"
                                      << "counter fell from 1 to 0";
        // One right answer is worth "100 DM"; "300 DM" belongs to counter 3.
        QTest::newRow("winnings off the rung") << "Text1=300 DM"
                                               << "winnings \"300 DM\" at counter 1";
        QTest::newRow("question of another level") << "Text2=5"
                                                   << "question 5 is not of the level \"2.Frage\"";
        QTest::newRow("label of no level") << "Label3=Frage"
                                           << "under label \"Frage\"";
        QTest::newRow("label far from the counter") << "label5"
                                                    << "label \"5.Frage\" at counter 1";
        QTest::newRow("start back") << "Command1"
                                    << "\"&Start\" or the title picture back";
        QTest::newRow("title picture back") << "Image1"
                                            << "\"&Start\" or the title picture back";
        QTest::newRow("another question's text") << "Label2"
                                                 << "the question shown is not that of entry";
        QTest::newRow("another caption") << "Commandc1"
                                         << "Commandc1 does not show its caption";
        QTest::newRow("both sets") << "Commanda2"
                                   << "both answer sets on show";
        QTest::newRow("a second window") << "Regeln"
                                         << "2 windows visible (";
        QTest::newRow("no window") << "hide"
                                   << "0 windows visible";
        QTest::newRow("two quiz windows") << "second quiz"
                                          << "two Quiz windows at once";
        QTest::newRow("focus on a hidden button") << "focus"
                                                  << "focus of Quiz on the hidden button Commandb1";
    }

    void eachBrokenStateIsReported()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, report);
        SecondQuestion game;
        GameInvariants invariants;
        // Shows that the game was sound before the breakage, and lets the invariants note counter
        // 1 for comparison.
        QCOMPARE(invariants.check(game.forms, false), QStringList());
        // Declared outside the branches so that a second window lives until the check, and after
        // the game so that it goes before the forms it was given.
        std::unique_ptr<Quiz> second;

        if (breakage.startsWith(u"Text")) {
            // "Text1=300 DM" splits into the field "Text1" and its new text "300 DM".
            const QStringList field = breakage.split(u'=');
            game.get<TextField>(qPrintable(field[0]))->setText(field[1]);
        } else if (breakage == u"frames") {
            game.get("Picture1")->show();
            game.get("Picture3")->show();
        } else if (breakage == u"Label3=Frage") {
            game.get<Label>("Label3")->setText(QStringLiteral("Frage"));
        } else if (breakage == u"label5") {
            game.get<Label>("Label3")->setText(QStringLiteral("5.Frage"));
            // The question number moves too, as the label is also checked against the level of the
            // question.
            game.set("Text2", "81");
        } else if (breakage == u"Label2") {
            game.get<Label>("Label2")->setText(QStringLiteral("Wie viel ist 1 + 1?"));
        } else if (breakage == u"Commandc1") {
            game.get<CommandButton>("Commandc1")->setText(QStringLiteral("C: 42"));
        } else if (breakage == u"Regeln") {
            game.forms.show(QStringLiteral("Regeln"));
        } else if (breakage == u"hide") {
            game.player.quiz()->hide();
        } else if (breakage == u"second quiz") {
            // Made directly and not through the form set's show, so the game's own quiz window
            // stays as it is.
            second = std::make_unique<Quiz>(game.forms);
        } else if (breakage == u"focus") {
            // Hidden while its window is not the active one, the focus widget stays behind.
            game.get("Commandb1")->setFocus();
            QApplication::setActiveWindow(nullptr);
            game.get("Commandb1")->hide();
        } else {
            // Here the breakage is itself a control's name, such as "Command6": showing it is the
            // whole fault, and a new row of this kind needs no branch.
            game.get(qPrintable(breakage))->show();
        }

        const QStringList found = invariants.check(game.forms, false);
        // One breakage may upset several rules, so the expected report need only be among those
        // found.
        QVERIFY2(found.join(u'\n').contains(report), qPrintable(found.join(u'\n')));
    }

    // The same hidden window is checked twice; only the flag saying that the program has ended
    // differs.
    void noWindowNeedShowOnceTheProgramEnds()
    {
        SecondQuestion game;
        GameInvariants invariants;
        game.player.quiz()->hide();
        QCOMPARE(invariants.check(game.forms, true), QStringList());
        QVERIFY(!invariants.check(game.forms, false).isEmpty());
    }

    void aQuizWindowMadeAnewIsReported()
    {
        Program program;
        GameInvariants invariants;
        program.openQuiz();
        // This check has to see the first window, or its loss could not be noticed later.
        QCOMPARE(invariants.check(program.forms, false), QStringList());
        program.window("Quiz")->unload();
        // The old window must really be destroyed before the next check.
        settle();
        QVERIFY(invariants.check(program.forms, false)
                    .contains(QStringLiteral("the quiz window is gone")));
        program.openQuiz();
        // Unlike the search in the joined text above, contains on a list matches a whole entry, so
        // the wording must be exact.
        QVERIFY(invariants.check(program.forms, false)
                    .contains(QStringLiteral("the quiz window was created anew")));
    }
};

QTEST_MAIN(TestInvariants)
#include "tst_invariants.moc"
