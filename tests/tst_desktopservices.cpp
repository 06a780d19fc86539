// SPDX-License-Identifier: MIT
// The real services, where they can be shown without a window system or a sound server: the
// message box, the report of a clip that cannot be played, the end of the audio thread.
#include "forms/desktopservices.h"
#include "forms/look.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QResource>
#include <QTest>
#include <QTimer>

using namespace forms;

namespace {

QAtomicInt soundReports;
QtMessageHandler testHandler = nullptr;

// Counts the reports of the clips asked for, and hands every message on to the test.
void countSoundReports(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(u"sound: :/assets/clap"))
        ++soundReports;
    testHandler(type, context, message);
}

} // namespace

class TestDesktopServices : public QObject
{
    Q_OBJECT

    const QString title = QStringLiteral("Die Zaffira");

    // The test holds two recordings that cannot be played where they lie: one stored compressed,
    // one that is no wave.
    static void expectStartUpReports()
    {
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral(
                                 "^sound: :/compressed/nav.wav .*not an uncompressed resource")));
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral(
                                 "^sound: :/broken/clap1.wav .*not an 8- or 16-bit PCM wave")));
    }

private slots:
    void initTestCase() { useProgramLook(); }

    void messageBoxShowsTheWholeCaption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("right") << QStringLiteral("Richtig");
        QTest::newRow("wrong") << QStringLiteral("Falsch");
    }

    // Openbox's title bar (its default theme, "sans" 8 bold) shows "Die Zaffira" whole from a
    // window 176 pixels wide on: the text and 111 pixels for the icon, the buttons and the air.
    // Qt's own box was narrower and showed "D...ra".
    void messageBoxShowsTheWholeCaption()
    {
        QFETCH(QString, text);
        expectStartUpReports();
        DesktopServices services(title);
        QFont titleBar(QStringLiteral("Sans"), 8, QFont::Bold);
        const int needed = QFontMetrics(titleBar).horizontalAdvance(title) + 111;
        // Read while the box waits for the player, checked once it is closed.
        QString shownTitle;
        int width = 0;
        QStringList labels;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            shownTitle = box->windowTitle();
            width = box->width();
            for (const QLabel *label : box->findChildren<QLabel *>())
                labels << label->text();
            for (const QPushButton *button : box->findChildren<QPushButton *>())
                buttons << button->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        services.messageBox(nullptr, text);
        QCOMPARE(shownTitle, title);
        QCOMPARE(labels, QStringList{text});
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
        QVERIFY2(width >= needed, qPrintable(QString::number(width)));
        QVERIFY2(width <= needed * 5 / 4, qPrintable(QString::number(width)));
        // Built when asked for, gone once closed.
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // The services report them as they start, on the audio thread; each test that starts the
    // services expects the reports, and fails if they do not come.
    void brokenRecordingsAreReportedAtStartUp()
    {
        expectStartUpReports();
        DesktopServices services(title);
        QVERIFY(services.stopAudio(5000));
    }

    void unplayableClipsAreReported_data()
    {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("fault");
        QTest::newRow("no resource")
            << QStringLiteral("/nowhere/nav.wav") << QStringLiteral("not an uncompressed resource");
        QTest::newRow("compressed") << QStringLiteral(":/compressed/nav.wav")
                                    << QStringLiteral("not an uncompressed resource");
        QTest::newRow("not a wave") << QStringLiteral(":/broken/clap1.wav")
                                    << QStringLiteral("not an 8- or 16-bit PCM wave");
    }

    void unplayableClipsAreReported()
    {
        QFETCH(QString, clip);
        QFETCH(QString, fault);
        if (clip.startsWith(u":/compressed"))
            QVERIFY(QResource(clip).compressionAlgorithm() != QResource::NoCompression);
        expectStartUpReports();
        DesktopServices services(title);
        const QString report =
            QStringLiteral("^sound: %1 .*%2")
                .arg(QRegularExpression::escape(clip), QRegularExpression::escape(fault));
        QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(report));
        services.prepareSound(clip);
        // The request is met on the audio thread before it ends.
        QVERIFY(services.stopAudio(5000));
    }

    // Once stopped, the audio thread and its end of the services are gone: a later request
    // must go nowhere.
    void requestsAfterStoppingAreRefused()
    {
        expectStartUpReports();
        DesktopServices services(title);
        soundReports = 0;
        testHandler = qInstallMessageHandler(countSoundReports);
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral("^sound: :/assets/clap1.bmp ")));
        services.prepareSound(QStringLiteral(":/assets/clap1.bmp"));
        QVERIFY(services.stopAudio(5000));
        QCOMPARE(soundReports.loadRelaxed(), 1);
        services.prepareSound(QStringLiteral(":/assets/clap2.bmp"));
        services.playSound(QStringLiteral(":/assets/clap3.bmp"));
        QTest::qWait(100);
        qInstallMessageHandler(testHandler);
        QCOMPARE(soundReports.loadRelaxed(), 1);
    }
};

QTEST_MAIN(TestDesktopServices)
#include "tst_desktopservices.moc"
