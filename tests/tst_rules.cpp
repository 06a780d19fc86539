// SPDX-License-Identifier: MIT
#include "quiz/questionbank.h"
#include "quiz/rules.h"
#include "testservices.h"

#include <QTest>
#include <cmath>
#include <limits>

// Checks the quiz rules as plain functions: the question drawn for a level, the prize for a count
// of right answers, the label that follows a winnings text, and the mapping of question numbers to
// levels. Where a slot has a partner ending in _data, Qt Test runs the partner first and then the
// test once per row. Levels count from 0 in draw but from 1 in levelOf, so draw(0, r) stays within
// 1 to 20, which is level 1.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void drawStaysInTheLevel_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("offset");
        const double belowOne = std::nextafter(1.0, 0.0);
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("just below 1/20") << std::nextafter(0.05, 0.0) << 0;
        QTest::newRow("1/20") << 0.05 << 1;
        QTest::newRow("half") << 0.5 << 10;
        QTest::newRow("largest below 1") << belowOne << 19;
        // Scaling 1.0 by twenty would give offset 20, the first question of the next level, so
        // draw has to hold it at 19.
        QTest::newRow("1 from a careless generator") << 1.0 << 19;
    }

    void drawStaysInTheLevel()
    {
        QFETCH(double, r);
        QFETCH(int, offset);
        for (int k = 0; k < 15; ++k)
            QCOMPARE(rules::draw(k, r), 20 * k + 1 + offset);
    }

    void drawGivesEveryEntryOfTheLevelTheSameShare()
    {
        // Equal slices of [0, 1) land on each of the twenty entries equally often.
        constexpr int samples = 20000;
        for (int k : {0, 7, 14}) {
            QList<int> hits(20, 0);
            // The added half puts each sample in the middle of its step, away from the borders
            // between entries: i from 0 to 999 stays below 0.05 and makes up the 1000 hits of the
            // first entry.
            for (int i = 0; i < samples; ++i)
                ++hits[rules::draw(k, (i + 0.5) / samples) - (20 * k + 1)];
            for (int count : std::as_const(hits))
                QCOMPARE(count, samples / 20);
        }
    }

    void prizeLadder_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("prize");
        for (int count = 1; count <= questionCount; ++count)
            QTest::addRow("%d", count) << count << prizeAfter(count);
    }

    void prizeLadder()
    {
        QFETCH(int, count);
        QFETCH(QString, prize);
        QCOMPARE(rules::prizeFor(count), prize);
    }

    void noPrizeOutsideTheLadder()
    {
        for (int count : {-1, 0, 16, 100})
            QVERIFY(!rules::prizeFor(count));
    }

    // The label is one past the step the winnings stand on, and that step must lie within first
    // and last: 4000 DM is step 7, so 1 to 6 finds nothing while 7 to 14 gives question 8.
    void questionLabelFollowsTheWinnings_data()
    {
        QTest::addColumn<QString>("winnings");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("label"); // empty: no row
        QTest::newRow("100 DM, first set") << "100 DM" << 1 << 6 << "2.Frage";
        QTest::newRow("2000 DM, first set") << "2000 DM" << 1 << 6 << "7.Frage";
        QTest::newRow("4000 DM, first set") << "4000 DM" << 1 << 6 << "";
        QTest::newRow("4000 DM, second set") << "4000 DM" << 7 << 14 << "8.Frage";
        QTest::newRow("500000 DM, second set") << "500000 DM" << 7 << 14 << "15.Frage";
        QTest::newRow("1000000 DM has no row") << "1000000 DM" << 7 << 14 << "";
        QTest::newRow("0 has no row") << "0" << 1 << 6 << "";
        QTest::newRow("text, not number") << "100 DM " << 1 << 6 << "";
    }

    void questionLabelFollowsTheWinnings()
    {
        QFETCH(QString, winnings);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QString, label);
        const auto found = rules::questionLabelFor(winnings, first, last);
        QCOMPARE(found.value_or(QString()), label);
    }

    void levelArithmetic()
    {
        QCOMPARE(bank::levelOf(1), 1);
        QCOMPARE(bank::levelOf(20), 1);
        QCOMPARE(bank::levelOf(21), 2);
        QCOMPARE(bank::levelOf(140), 7);
        QCOMPARE(bank::levelOf(141), 8);
        QCOMPARE(bank::levelOf(300), 15);
        QCOMPARE(bank::firstOfLevel(8), 141);
        QCOMPARE(bank::lastOfLevel(15), 300);
    }
};

QTEST_APPLESS_MAIN(TestRules)
#include "tst_rules.moc"
