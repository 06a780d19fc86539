// SPDX-License-Identifier: MIT
#include "forms/controls.h"
#include "quiz/questionbank.h"
#include "testservices.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>

using namespace forms;

namespace {

// Checks the 300 stored quiz entries twice over: their letters and texts against fixed
// expectations and rules of form, and their size against the controls that show them. Content
// tests read the bank by entry number and need no window. The two fit tests also measure with the
// fonts and sizes of a Label and a CommandButton from the window that initTestCase opens once for
// the whole run. Texts pass through utf8 first, so lengths and positions count characters, an
// umlaut as one, and not bytes.
QString utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The answer key as the game's editors fixed it, level by level.
const char *const answerKey[] = {
    "DACBD CBABB DCBCD ADABD", "ACDBD BACCA DBBCB CDCAC", "BBDCA CBBDD BDBDC BDAAB",
    "CDBCA ACBCD BDACC ADADB", "ADACD ACDAC DADCB CBDBD", "DABBC ACAAB CBDAD BDACC",
    "ADDAC DBAAC DBABC BDABD", "BACCD ABABA BABAC DCBDA", "DCDBD BCABC CCDCB DCDCD",
    "DACDB BCABB CDBCD DADAD", "ADBAC ADBCD ABADB CACAD", "CBACD CACDD CDBDA ABDCB",
    "BDBCD ACADA DCCAD CADBD", "DBACB ACACD ADBAD CADBD", "BCADC BCABD BCACD BCCDA"};

// Texts that carry blanks which trimming or collapsing would lose, on purpose.
bool keepsOddBlanks(int entry, int field) // field 0 is the question, 1 to 4 the captions
{
    // Exempts a field from the blank rules only; oddBlanksAreWhereTheyBelong pins the same three
    // places. Fields count from 1 for captions, so field 3 of entry 150 is captions[2].
    return (entry == 26 && field == 1) || (entry == 150 && field == 3) ||
           (entry == 50 && field == 0);
}

// Works on Unicode values, so ü (U+00FC) passes while the euro sign (U+20AC) fails, as do line
// breaks and tabs.
bool allowedCharacter(QChar c)
{
    const char16_t u = c.unicode();
    const bool windows1252 = (u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF);
    return windows1252 && u != u'&' && u != u'"' && u != u'\'';
}

// How many lines a text takes when broken at blanks to the given width.
int lineCount(const QFont &font, int width, const QString &text)
{
    QTextLayout layout(text, font);
    QTextOption option;
    // Breaks only between words: one word wider than the line overflows and still counts as a
    // single line, so callers check the width separately.
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides how much text this line takes, and the next createLine goes on from
        // there; it has to be set before the loop turns.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

} // namespace

// Qt Test runs initTestCase before the other slots, and a slot ending in _data fills the table
// whose rows its namesake then runs through, one call per row.
class TestQuestionBank : public QObject
{
    Q_OBJECT

    Program program;
    Quiz *quiz = nullptr;

private slots:
    void initTestCase()
    {
        useProgramStyle();
        quiz = program.openQuiz();
    }

    void answerKeyStandsAsFixed()
    {
        QString expected;
        // Each level holds 20 letters once the blanks are gone, so 15 levels give 300 and a
        // letter's position is its entry number. Entry 26 is the sixth letter of the second level,
        // B.
        for (const char *level : answerKey)
            expected += QString::fromLatin1(level).remove(u' ');
        QCOMPARE(expected.size(), 300);
        QString actual;
        for (int entry = 1; entry <= 300; ++entry)
            actual += QChar::fromLatin1(*bank::rightLetter(entry));
        QCOMPARE(actual, expected);
        // Past the comparison both strings are equal, so these totals (71 + 71 + 75 + 83 = 300)
        // test the key above as well: a mistyped letter there shows up even if the bank repeats
        // it.
        QCOMPARE(actual.count(u'A'), 71);
        QCOMPARE(actual.count(u'B'), 71);
        QCOMPARE(actual.count(u'C'), 75);
        QCOMPARE(actual.count(u'D'), 83);
    }

    void entriesGivenInFull_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("texts");
        // The odd spellings are the expected text. The comparison is exact, so correcting one here
        // fails the row unless the bank changes with it.
        QTest::newRow("7") << 7
                           << QStringList{"Welche Süddeuttsche Stadt hat vier t in ihrem Namen?",
                                          "A: Buttkaretst", "B: Stuttgart", "C: Dorttmuntt",
                                          "D: Matuttutas"};
        QTest::newRow("26") << 26
                            << QStringList{"Was bedeutet dei Abkürzung GZSZ?",
                                           "A: Gute Zeiten Super Zeiten ",
                                           "B: Gute Zeiten Schlechte Zeiten",
                                           "C: Gute Zeiten Sind Zersört",
                                           "D: Gute Zeilen Schlechte Zeilen"};
        QTest::newRow("50") << 50
                            << QStringList{"Welches der folgenden Wörter  ist nach der neuen "
                                           "Rechtschreibung falsch geschrieben?",
                                           "A: Monster", "B: Delfin", "C: Schifffahrt", "D: Tips"};
        QTest::newRow("141") << 141
                             << QStringList{"Welcher Fluß fließt durch den Genfer See?", "A: Rhein",
                                            "B: Rhone", "C: Seine", "D: Donau"};
        QTest::newRow("290") << 290
                             << QStringList{"Wieviel Goldmedallien hatte Deutschland bei den "
                                            "Olympischen Winterspielen in Lillihammer?",
                                            "A: 12", "B: 9", "C: 7", "D: 6"};
        QTest::newRow("300") << 300
                             << QStringList{"Wieviel Zähne hat ein Rind?", "A: 32 Zähne",
                                            "B: 16 Zähne", "C: 44 Zähne", "D: 51 Zähne"};
    }

    void entriesGivenInFull()
    {
        QFETCH(int, entry);
        QFETCH(QStringList, texts);
        const bank::EntryTexts stored = *bank::texts(entry);
        QCOMPARE(utf8(stored.question), texts[0]);
        for (int letter = 0; letter < 4; ++letter)
            QCOMPARE(utf8(stored.captions[std::size_t(letter)]), texts[letter + 1]);
    }

    void numbersOutsideTheBankHaveNoEntry()
    {
        // Entries count from 1, so 0 lies outside just as 301 does.
        for (int number : {-1, 0, 301}) {
            QVERIFY(!bank::texts(number));
            QVERIFY(!bank::rightLetter(number));
        }
        QVERIFY(bank::texts(1) && bank::texts(300));
    }

    void everyEntryKeepsTheRules_data()
    {
        // One row per entry: a failed check ends only that row, and the report names the entry
        // while the rest still run.
        QTest::addColumn<int>("entry");
        for (int entry = 1; entry <= 300; ++entry)
            QTest::addRow("%d", entry) << entry;
    }

    void everyEntryKeepsTheRules()
    {
        QFETCH(int, entry);
        const bank::EntryTexts stored = *bank::texts(entry);
        const QString question = utf8(stored.question);
        // Same numbering as keepsOddBlanks: the question at 0, captions A to D at 1 to 4.
        QStringList fields{question};
        for (const auto caption : stored.captions)
            fields << utf8(caption);

        QVERIFY2(question.size() >= 14 && question.size() <= 89, qPrintable(question));
        for (int field = 0; field < 5; ++field) {
            const QString &text = fields[field];
            for (QChar c : text)
                QVERIFY2(allowedCharacter(c), qPrintable(text));
            if (!keepsOddBlanks(entry, field)) {
                QVERIFY2(text.trimmed() == text, qPrintable(text));
                QVERIFY2(!text.contains(QLatin1String("  ")), qPrintable(text));
            }
        }
        QSet<QString> answers;
        for (int letter = 0; letter < 4; ++letter) {
            const QString &caption = fields[letter + 1];
            const QString prefix = QStringLiteral("%1: ").arg(QChar(u'A' + letter));
            QVERIFY2(caption.startsWith(prefix), qPrintable(caption));
            // Drops the three characters of the prefix, so "B: Rhone" leaves "Rhone". A trailing
            // blank still counts towards the 30.
            const QString answer = caption.mid(3);
            QVERIFY2(!answer.isEmpty() && answer.size() <= 30 && !answer.startsWith(u' '),
                     qPrintable(caption));
            // Answers differing only in case or outer blanks fall together in the set, which then
            // holds fewer than four.
            answers.insert(answer.trimmed().toCaseFolded());
        }
        QCOMPARE(answers.size(), 4);
    }

    void oddBlanksAreWhereTheyBelong()
    {
        QVERIFY(bank::texts(26)->captions[0].ends_with(' '));
        QVERIFY(bank::texts(150)->captions[2].ends_with(' '));
        QVERIFY(!bank::texts(150)->captions[2].ends_with("  "));
        // "Welches der folgenden Wörter" is 28 characters long, so the double blank starts at
        // index 28.
        QCOMPARE(utf8(bank::texts(50)->question).indexOf(QLatin1String("  ")), 28);
    }

    void everyQuestionFitsInThreeLines()
    {
        auto *label = quiz->control<Label>("Label2");
        const QFontMetrics metrics(label->font());
        for (int entry = 1; entry <= 300; ++entry) {
            const QString question = utf8(bank::texts(entry)->question);
            // The height of 10000 leaves room for any wrapping; the result is the space the text
            // really takes, and it grows wider than the label if a single word does not fit.
            const QRect needed = metrics.boundingRect(
                QRect(0, 0, label->width(), 10000), Qt::AlignHCenter | Qt::TextWordWrap, question);
            QVERIFY2(needed.width() <= label->width(), qPrintable(question));
            QVERIFY2(lineCount(label->font(), label->width(), question) <= 3, qPrintable(question));
            QVERIFY2(needed.height() <= label->height(), qPrintable(question));
        }
    }

    void everyCaptionFitsItsButton()
    {
        // One button stands for all four letters, so captions B to D are measured against it too;
        // this holds only while the answer buttons share size and font.
        auto *button = quiz->control<CommandButton>("Commanda1");
        const QRect room = button->captionRect();
        const QFontMetrics metrics(button->font());
        for (int entry = 1; entry <= 300; ++entry) {
            for (const auto view : bank::texts(entry)->captions) {
                const QString caption = utf8(view);
                const QRect needed =
                    metrics.boundingRect(room, CommandButton::captionFlags(), caption);
                QVERIFY2(needed.width() <= room.width(), qPrintable(caption));
                QVERIFY2(needed.height() <= room.height(), qPrintable(caption));
                QVERIFY2(lineCount(button->font(), room.width(), caption) <= 2,
                         qPrintable(caption));
            }
        }
    }

    void noQuestionIsAskedTwice()
    {
        QHash<QString, int> seen;
        // Without the Unicode option \w covers ASCII only, so umlauts are dropped along with
        // blanks and punctuation: "Wieviel Zähne hat ein Rind?" becomes "wievielzhnehateinrind".
        static const QRegularExpression noise(QStringLiteral("[^\\w]+"));
        for (int entry = 1; entry <= 300; ++entry) {
            const QString key = utf8(bank::texts(entry)->question).toCaseFolded().remove(noise);
            QVERIFY2(!seen.contains(key),
                     qPrintable(QStringLiteral("%1 and %2").arg(seen.value(key)).arg(entry)));
            // Stored after the check, or each entry would find itself; the number kept lets a
            // failure name both entries.
            seen.insert(key, entry);
        }
    }
};

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestQuestionBank)
#include "tst_questionbank.moc"
