// SPDX-License-Identifier: MIT
#include "forms/controls.h"
#include "forms/twips.h"
#include "testservices.h"

#include <QPainter>
#include <QStyleFactory>
#include <QTest>

using namespace forms;

namespace {

// The face of a button, half-way down its left edge, away from its caption.
QColor faceOf(QPushButton *button)
{
    return button->grab().toImage().pixelColor(4, button->height() / 2);
}

// Where a picture has ink: the pixels brighter than half white.
QRect inkOf(const QImage &image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 127)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

} // namespace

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

    // Every button of the window as the load leaves it: caption, tool tip, place and state.
    void buttonsAfterLoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        const auto row = [](const char *name, const char *caption, const char *toolTip, QRect place,
                            bool shown, bool enabled) {
            QTest::newRow(name) << name << QString::fromUtf8(caption) << QString::fromUtf8(toolTip)
                                << place << shown << enabled;
        };
        row("Command1", "&Start", "Los geht`s", twips::rect(2280, 5640, 1455, 495), true, true);
        row("Command2", "&Ende", "Ende", twips::rect(5160, 5760, 855, 375), true, true);
        row("Command3", "Info", "Infos über das Spiel", twips::rect(840, 5760, 495, 375), true,
            true);
        row("Command5", "Regeln", "Regeln anzeigen", twips::rect(120, 5760, 735, 375), true, true);
        // The first "nächste Frage" waits for a right answer; the second as it is stored.
        row("Command4", "nächste &Frage", "zur nächsten Frage", twips::rect(120, 4800, 1215, 495),
            false, false);
        row("Command6", "nächste &Frage", "zur nächsten Frage", twips::rect(120, 4800, 1215, 495),
            false, true);
        // The captions as stored, blanks and all; the second set stands where the first does.
        row("Commanda1", "A: ", "", twips::rect(1080, 3240, 1815, 495), false, true);
        row("Commandb1", "B:", "", twips::rect(3600, 3240, 1815, 495), false, true);
        row("Commandc1", "C: ", "", twips::rect(1080, 4080, 1815, 495), false, true);
        row("Commandd1", "D: ", "", twips::rect(3600, 4080, 1815, 495), false, true);
        row("Commanda2", "A: ", "", twips::rect(1080, 3240, 1815, 495), false, false);
        row("Commandb2", "B:", "", twips::rect(3600, 3240, 1815, 495), false, false);
        row("Commandc2", "C:", "", twips::rect(1080, 4080, 1815, 495), false, false);
        row("Commandd2", "D:", "", twips::rect(3600, 4080, 1815, 495), false, false);
    }

    void buttonsAfterLoad()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(QRect, place);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        Program program;
        Quiz *quiz = program.openQuiz();
        auto *button = quiz->control<CommandButton>(qPrintable(name));
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->toolTip(), toolTip);
        QCOMPARE(button->geometry(), place);
        QCOMPARE(button->isVisibleTo(quiz), shown);
        QCOMPARE(button->isEnabled(), enabled);
    }

    void buttonFacesAreTheSchemesButtonFace()
    {
        Program program;
        Quiz *quiz = program.openQuiz();
        auto *start = quiz->control<CommandButton>("Command1");
        auto *regeln = quiz->control<CommandButton>("Command5");
        // What the style makes of the scheme's button face on a button of that size.
        QPushButton reference;
        reference.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette face = reference.palette();
        face.setColor(QPalette::Button, QColor(212, 208, 200));
        reference.setPalette(face);
        for (QPushButton *button : {start, regeln}) {
            reference.resize(button->size());
            QCOMPARE(faceOf(button), faceOf(&reference));
        }
    }

    void winningsStandAtTheTopOfTheirField_data()
    {
        QTest::addColumn<QString>("winnings");
        QTest::newRow("none") << "0";
        QTest::newRow("the last rung") << "1000000 DM";
    }

    void winningsStandAtTheTopOfTheirField()
    {
        QFETCH(QString, winnings);
        Program program;
        auto *field = program.openQuiz()->control<TextField>("Text1");
        field->setText(winnings);
        field->show();
        // A one-line field without a border draws its line at its top, after its left margin
        // of a pixel; here on a taller picture, so that a line cut off would show.
        constexpr int margin = 1;
        QImage expected(field->width(), 2 * field->height(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        QPainter painter(&expected);
        painter.setFont(field->font());
        painter.setPen(Qt::white);
        painter.drawText(expected.rect().adjusted(margin, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                         winnings);
        painter.end();
        QCOMPARE(inkOf(field->grab().toImage()), inkOf(expected));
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
