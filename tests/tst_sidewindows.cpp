// SPDX-License-Identifier: MIT
#include "forms/controls.h"
#include "forms/twips.h"
#include "game.h"
#include "side_windows/info.h"
#include "testservices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace forms;

namespace {

// Everything of the quiz window a player or the game could notice.
QStringList snapshot(const Form *window)
{
    // The result is a list of plain strings, so two moments compare with one QCOMPARE, and a
    // failure names the first entry that differs.
    QStringList state;
    // findChildren also goes into nested widgets. A child that is no button, label or text field
    // still gets an entry, with its text left empty.
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        QString text;
        if (auto *button = qobject_cast<const QAbstractButton *>(child))
            text = button->text();
        else if (auto *label = qobject_cast<const QLabel *>(child))
            text = label->text();
        else if (auto *field = qobject_cast<const TextField *>(child))
            text = field->text();

        // isHidden tells whether the child itself was hidden, whatever the state of its window.
        // With isVisible each child would change as soon as the quiz window is hidden, and
        // leavingASideWindow compares in that state too. The text goes in last, so a percent sign
        // in it can't be taken for a place marker by a later arg.
        state << QStringLiteral("%1 %2 %3 %4")
                     .arg(child->objectName())
                     .arg(child->isHidden())
                     .arg(child->isEnabled())
                     .arg(text);
    }
    // A side window that started or stopped the quiz timer would change this entry, even if no
    // widget looked different.
    state << QStringLiteral("timer %1").arg(window->control<Timer>("Timer1")->isEnabled());
    return state;
}

// Sends a mouse press and release to the button, so the click takes the same path through Qt's
// event handling as a player's.
void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Brings the quiz window to a moment of the game.
void playTo(game::Game &game, const QString &moment)
{
    // The first screen is what a new game already shows, so nothing needs to be done for it.
    if (moment == QLatin1String("first screen"))
        return;
    if (moment == QLatin1String("question")) {
        game.start();
        return;
    }
    // Two moments end with a right answer: the win gives it after playTo(15), the other one after
    // playTo(1).
    game.playTo(moment == QLatin1String("win") ? 15 : 1);
    game.answerRightly();
}

// Centred to the pixel that an odd size allows.
bool isCentred(const QWidget *window)
{
    // QRect::center works in whole pixels, so an odd difference in size can shift each axis by
    // one. An offset of (1, 1) has length 2 and passes, while (2, 1) has length 3 and fails.
    const QPoint off = window->geometry().center() -
                       QGuiApplication::primaryScreen()->availableGeometry().center();
    return off.manhattanLength() <= 2;
}

// Builds raw registry data from int literals. Each value is cut to its low eight bits, so callers
// keep to 0 to 255.
std::vector<unsigned char> bytes(std::initializer_list<int> values)
{
    std::vector<unsigned char> data;
    for (int value : values)
        data.push_back(static_cast<unsigned char>(value));
    return data;
}

// startSysInfo stores the program's full path under the first key, as PATH, and the folder that
// holds it under the second, as MSINFO.
const std::string msinfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const std::string locationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";

} // namespace

// Tests the rules window (Regeln) and the about window (Info), which are opened from the quiz
// window by Command5 and Command3. Tests build their own Game or Program, click the opener, look
// the side window up by name and then check it, leave it or call its methods. Sounds, program
// starts, messages and program ends are read back from the program's services, and registry data
// comes from a registry in memory. Those lists keep growing, so a test that cares about one step
// clears them just before it.
class TestSideWindows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, so the style is set before the first window
    // is built.
    void initTestCase() { useProgramStyle(); }

    void sideWindowsLeaveTheGameAsItWas_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("moment");
        // Four moments and two windows give eight rows. addRow formats its name like printf, so
        // each row can be told apart in the output.
        for (const char *moment : {"first screen", "question", "after Richtig", "win"}) {
            QTest::addRow("rules, %s", moment) << "Regeln"
                                               << "Command5"
                                               << "Command1" << moment;
            QTest::addRow("about, %s", moment) << "Info"
                                               << "Command3"
                                               << "cmdOK" << moment;
        }
    }

    void sideWindowsLeaveTheGameAsItWas()
    {
        QFETCH(QString, window);
        QFETCH(QString, opener);
        QFETCH(QString, ok);
        QFETCH(QString, moment);
        game::Game program;
        Quiz *quiz = program.quiz;
        playTo(program, moment);
        // Taken before the opener is clicked, since the same list has to come back once the side
        // window is gone.
        const QStringList before = snapshot(quiz);
        // Playing up to the moment may have left sounds in the list. Without this the check for
        // the one click sound below would depend on the moment.
        program.services.played.clear();

        click(quiz->control<CommandButton>(qPrintable(opener)));
        QCOMPARE(program.services.played, QStringList{":/assets/nav.wav"});
        // The quiz window is hidden while a side window is open, and the OK button has to bring it
        // back.
        QVERIFY(!quiz->isVisible());
        Form *side = program.forms.find(window);
        QVERIFY(side && side->isVisible());
        QVERIFY(isCentred(side));

        click(side->control<CommandButton>(qPrintable(ok)));
        QVERIFY(quiz->isVisible());
        // find returns null once the window is closed, so a window that was merely hidden but
        // still known would fail here.
        QVERIFY(!program.forms.find(window));
        QCOMPARE(snapshot(quiz), before);
    }

    // Each window readies its clips as it loads, so that playing one starts at once.
    void soundsPreparedWhenEachWindowLoads_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("clips");
        QTest::newRow("splash") << "Start" << QStringList{":/assets/jingle.wav"};
        QTest::newRow("quiz") << "Quiz" << QStringList{":/assets/nav.wav", ":/assets/start.wav"};
        QTest::newRow("rules") << "Regeln" << QStringList();
        QTest::newRow("about") << "Info" << QStringList();
        QTest::newRow("game over") << "Ende" << QStringList{":/assets/gameover.wav"};
    }

    void soundsPreparedWhenEachWindowLoads()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, clips);
        game::Game program; // the quiz window loaded
        // Building the game has already loaded the quiz window. Its row needs the clips prepared
        // during that load, so the list is kept there; for the other windows it is emptied,
        // leaving just what their own loading adds.
        if (window != QLatin1String("Quiz"))
            program.services.prepared.clear();
        if (window == QLatin1String("Start")) {
            program.forms.show(window);
        } else if (window == QLatin1String("Ende")) {
            // The game over window is reached through a real wrong answer. Its row expects one
            // clip, so starting the game and answering must not prepare others on the way.
            program.start();
            program.answerWrongly();
        } else if (window != QLatin1String("Quiz")) {
            program.click(window == QLatin1String("Regeln") ? "Command5" : "Command3");
        }
        QVERIFY(program.window(qPrintable(window)));
        // The lists are compared with their order, so the quiz window has to prepare nav.wav
        // before start.wav.
        QCOMPARE(program.services.prepared, clips);
    }

    void eachOpeningCreatesTheWindowAfresh_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("opener");
        QTest::newRow("rules") << "Regeln"
                               << "Command5";
        QTest::newRow("about") << "Info"
                               << "Command3";
    }

    void eachOpeningCreatesTheWindowAfresh()
    {
        QFETCH(QString, window);
        QFETCH(QString, opener);
        Program program;
        Quiz *quiz = program.openQuiz();
        click(quiz->control<CommandButton>(qPrintable(opener)));
        Form *first = program.forms.find(window);
        // Moves the window off centre before closing it. A window that was kept and shown again
        // would still stand at the corner, so the centred position below is the evidence for a new
        // one; comparing pointers would prove little, as a freed address can be used again.
        first->move(0, 0);
        first->close();
        QVERIFY(!program.forms.find(window));

        click(quiz->control<CommandButton>(qPrintable(opener)));
        Form *second = program.forms.find(window);
        QVERIFY(second && second->isVisible());
        QVERIFY(isCentred(second));
    }

    void theCloseBoxLeavesOnlyTheQuizWindowOnScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<bool>("byPlatform"); // the platform window's close, as the close box
        // Both ways are tried because they enter Qt at different places: QWidget::close acts on
        // the widget directly, while QWindow::close starts at the platform window and has to reach
        // the widget from there.
        for (bool byPlatform : {false, true}) {
            const char *way = byPlatform ? "platform window" : "widget";
            QTest::addRow("rules, %s", way) << "Regeln"
                                            << "Command5" << byPlatform;
            QTest::addRow("about, %s", way) << "Info"
                                            << "Command3" << byPlatform;
        }
    }

    void theCloseBoxLeavesOnlyTheQuizWindowOnScreen()
    {
        QFETCH(QString, window);
        QFETCH(QString, opener);
        QFETCH(bool, byPlatform);
        Program program;
        Quiz *quiz = program.openQuiz();
        click(quiz->control<CommandButton>(qPrintable(opener)));
        // QPointer turns null when the form is deleted. That lets the test look at the window
        // after closing it and later see that it was really destroyed.
        QPointer<Form> side = program.forms.find(window);
        // The platform window exists only after the form has been created on screen, and the
        // byPlatform branch dereferences it.
        QVERIFY(side && side->windowHandle());
        if (byPlatform)
            side->windowHandle()->close();
        else
            side->close();

        // Gone in the same turn, not only once its deletion has run.
        QVERIFY(!side->isVisible());
        // topLevelWidgets lists hidden windows as well, including one that still waits for its
        // deletion, so those are filtered out before the comparison.
        QWidgetList onScreen = QApplication::topLevelWidgets();
        onScreen.removeIf([](const QWidget *widget) { return !widget->isVisible(); });
        QCOMPARE(onScreen, QWidgetList{quiz});
        // No event loop runs in this test, so a deletion put off with deleteLater would stay
        // pending. Sending the DeferredDelete events by hand carries it out now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!side);
        // Closing a side window must not count as leaving the program, even though the quiz window
        // was hidden at that moment.
        QCOMPARE(program.services.ends, 0);
    }

    void rulesWindow()
    {
        Program program;
        click(program.openQuiz()->control<CommandButton>("Command5"));
        Form *rules = program.window("Regeln");
        QCOMPARE(rules->windowTitle(), QStringLiteral("Regeln"));
        QCOMPARE(rules->size(), twips::size(4665, 4695));
        // The text is compared character by character, so the double space before "Viel" counts,
        // as does the one before "pro" in Label4.
        QCOMPARE(rules->control<Label>("Label2")->text(),
                 QStringLiteral(
                     "Zu jeder Frage (insgesamt 15 bis zur Millionen) gibt es vier mögliche "
                     "Antworten. Die Fragen werden immer schwerer. Ziel ist es die allerletzte "
                     "Frage richtig zu beantworten, um die 1.000.000 DM zu gewinnen. "
                     "Beantwortet man eine Frage falsch so hat man sofort verloren und das "
                     "Spiel ist vorbei.  Viel Vergnügen !!!"));
        QCOMPARE(rules->control<Label>("Label4")->text(),
                 QStringLiteral("Das Spiel enthält 300 Fragen, aus denen jeweils 15 Fragen  pro "
                                "Spiel gestellt werden."));
        QCOMPARE(rules->control<Label>("Label3")->text(), QStringLiteral("Info:"));
        QCOMPARE(rules->control<Label>("Label1")->text(), QStringLiteral("Regeln"));
        auto *ok = rules->control<CommandButton>("Command1");
        // The ampersand is part of the button's text and marks O as its access key, which
        // leavingASideWindow uses as Alt+O.
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QCOMPARE(ok->toolTip(), QStringLiteral("zurück zum Spiel"));
        // focusWidget on a window gives the child that has or would get the focus, so this holds
        // without waiting for the window to become active.
        QCOMPARE(rules->focusWidget(), ok);
    }

    void rulesTextsFitTheirLabels()
    {
        Program program;
        click(program.openQuiz()->control<CommandButton>("Command5"));
        for (const char *name : {"Label2", "Label4", "Label3"}) {
            auto *label = program.window("Regeln")->control<Label>(name);
            // Lays the text out at the label's real width in a box 10000 pixels high, so the
            // height is not limited and shows what the wrapped text needs. That depends on the
            // font in use, hence the measurement instead of a fixed number.
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
            QVERIFY2(needed.height() <= label->height(), name);
        }
    }

    void aboutWindow()
    {
        Program program;
        click(program.openQuiz()->control<CommandButton>("Command3"));
        Form *about = program.window("Info");
        QCOMPARE(about->windowTitle(), QStringLiteral("Info"));
        QCOMPARE(about->size(), twips::size(5520, 2865));
        QCOMPARE(about->control<Label>("lblTitle")->text(), QStringLiteral("Die Zaffira"));
        QCOMPARE(about->control<Label>("lblVersion")->text(), QStringLiteral("Version 4.1"));
        QCOMPARE(about->control<Label>("lblDescription")->text().count(u'\n'), 1);
        auto *thin = about->control<Line>("Line1(1)");
        auto *wide = about->control<Line>("Line1(0)");
        QCOMPARE(thin->twipsLine(), QLine(120, 1560, 3720, 1560));
        // Both lines have the same coordinates. The two-pixel line covers two rows and the grey
        // one lies over the upper of them, which leaves one white row below it;
        // aboutRuleIsOneGreyRowOverOneWhite checks the pixels.
        QCOMPARE(wide->twipsLine(), thin->twipsLine());
        QCOMPARE(thin->color(), QColor(128, 128, 128));
        QCOMPARE(wide->penWidth(), 2);
        // Qt paints sibling widgets in the order of their parent's child list, so the later child
        // covers the earlier one. Creating the lines in the other order would hide the grey one.
        QVERIFY(about->children().indexOf(thin) > about->children().indexOf(wide)); // grey on top
        QCOMPARE(about->focusWidget(), about->control<QWidget>("cmdOK"));
    }

    void aboutRuleIsOneGreyRowOverOneWhite_data()
    {
        QTest::addColumn<int>("row"); // below the lines' height
        QTest::addColumn<QColor>("colour");
        // The rows above and below expect the black background, which fixes the rule at exactly
        // two pixels in height.
        QTest::newRow("above") << -1 << QColor(Qt::black);
        QTest::newRow("grey") << 0 << QColor(128, 128, 128);
        QTest::newRow("white") << 1 << QColor(Qt::white);
        QTest::newRow("below") << 2 << QColor(Qt::black);
    }

    void aboutRuleIsOneGreyRowOverOneWhite()
    {
        QFETCH(int, row);
        QFETCH(QColor, colour);
        Program program;
        click(program.openQuiz()->control<CommandButton>("Command3"));
        // grab renders the widget into a pixmap, so the picture doesn't depend on what else covers
        // the window on the screen.
        const QImage shot = program.window("Info")->grab().toImage();
        // Both lines run from 120 to 3720 twips at 1560; a line leaves out its end point.
        const QPoint from = twips::point(120, 1560);
        const int length = twips::toPixels(3720 - 120);
        const int y = from.y() + row;
        // Counts matching pixels from the left and stops at the first other colour, so a failure
        // reports how far the line was right. The limit is needed for the black rows, where the
        // colour goes on past the end of the line.
        int run = 0;
        while (run < length && shot.pixelColor(from.x() + run, y) == colour)
            ++run;
        QCOMPARE(run, length);
        // The pixels just left of the start and at the excluded end must be background, which
        // catches a line that is too long or shifted by one.
        QCOMPARE(shot.pixelColor(from.x() - 1, y), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(from.x() + length, y), QColor(Qt::black));
    }

    // Each way out of a side window a player may try; the rules window has no cancel button, so
    // Escape leaves it open. Access keys act at once, not a tenth of a second later as Qt's do.
    void leavingASideWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("back");
        for (const char *way : {"OK", "Enter", "Escape", "Alt+O", "close box"}) {
            // Of the ten rows only the rules window with Escape expects to stay open.
            QTest::addRow("rules, %s", way) << "Regeln" << way << (QLatin1String(way) != "Escape");
            QTest::addRow("about, %s", way) << "Info" << way << true;
        }
    }

    void leavingASideWindow()
    {
        QFETCH(QString, window);
        QFETCH(QString, way);
        QFETCH(bool, back);
        game::Game program;
        Quiz *quiz = program.quiz;
        program.start();
        const QStringList before = snapshot(quiz);
        click(quiz->control<CommandButton>(window == QLatin1String("Regeln") ? "Command5"
                                                                             : "Command3"));
        Form *side = program.forms.find(window);
        QVERIFY(side && side->isVisible());
        // Key presses and access keys depend on the active window, so the test waits for the side
        // window before sending them.
        QVERIFY(QTest::qWaitForWindowActive(side));
        auto *ok =
            side->control<CommandButton>(window == QLatin1String("Regeln") ? "Command1" : "cmdOK");
        QCOMPARE(side->focusWidget(), ok);
        // Drops the sound of the opening click; the empty list at the end then shows that leaving
        // is silent.
        program.services.played.clear();

        // Enter and Escape go to the widget with the focus, as typed keys do. Alt+O goes to the
        // window itself, so the access key must find its button from there.
        if (way == QLatin1String("OK"))
            click(ok);
        else if (way == QLatin1String("Enter"))
            QTest::keyClick(side->focusWidget(), Qt::Key_Return);
        else if (way == QLatin1String("Escape"))
            QTest::keyClick(side->focusWidget(), Qt::Key_Escape);
        else if (way == QLatin1String("Alt+O"))
            QTest::keyClick(side, Qt::Key_O, Qt::AltModifier);
        else
            side->close();

        QCOMPARE(program.forms.find(window) == nullptr, back);
        QCOMPARE(quiz->isVisible(), back);
        // The pointer is used only if the window should still be open. After a successful close
        // the form may already be deleted.
        if (!back)
            QVERIFY(side->isVisible());
        QCOMPARE(snapshot(quiz), before);
        QCOMPARE(program.services.ends, 0);
        QVERIFY(program.services.played.isEmpty());
    }

    void getKeyValue_data()
    {
        using namespace registry;
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("found");
        // The rows tell three outcomes apart: a failed read empties the text, a type that isn't
        // converted leaves it alone, and a double word is added to what was there.
        QTest::addColumn<QByteArray>("value"); // what KeyVal holds after, starting from "keep"
        QTest::newRow("missing key") << "none" << false << QByteArray();
        QTest::newRow("missing value") << "other value" << false << QByteArray();
        // The long string has 1024 characters and its closing zero, 1025 bytes in all, one more
        // than the limit. The next row stores the same text without the zero and just fits.
        QTest::newRow("over 1024 bytes") << "long" << false << QByteArray();
        QTest::newRow("exactly 1024 bytes") << "1024" << true << QByteArray(1024, 'x');
        QTest::newRow("string with its zero") << "sz" << true << QByteArray("C:\\Tools");
        QTest::newRow("string without zero") << "sz bare" << true << QByteArray("C:\\Tools");
        QTest::newRow("other type") << "binary" << true << QByteArray("keep");
        // The bytes are read from last to first and written in hex without leading zeros: 3C, 2D,
        // 1E and then F for 0F. They follow the old text "keep", and "&h" goes in front of the
        // whole.
        QTest::newRow("double word 0F 1E 2D 3C") << "dword" << true << QByteArray("&hkeep3C2D1EF");
        QTest::newRow("double word 05 01 00 00")
            << "dword small" << true << QByteArray("&hkeep015");
    }

    void getKeyValue()
    {
        using namespace registry;
        QFETCH(QString, setup);
        QFETCH(bool, found);
        QFETCH(QByteArray, value);
        Program program;
        click(program.openQuiz()->control<CommandButton>("Command3"));
        auto *about = static_cast<Info *>(program.window("Info"));
        MemoryRegistry &keys = program.keys;
        const std::string key = "SOFTWARE\\Zaffira";
        // The setup "none" matches no branch, so the registry stays empty and the key itself is
        // missing.
        if (setup == QLatin1String("other value"))
            keys.setString(HKEY_LOCAL_MACHINE, key, "Other", "x");
        else if (setup == QLatin1String("long"))
            keys.setString(HKEY_LOCAL_MACHINE, key, "Value", std::string(1024, 'x'));
        else if (setup == QLatin1String("1024"))
            keys.setString(HKEY_LOCAL_MACHINE, key, "Value", std::string(1024, 'x'), false);
        else if (setup == QLatin1String("sz"))
            keys.setString(HKEY_LOCAL_MACHINE, key, "Value", "C:\\Tools");
        else if (setup == QLatin1String("sz bare"))
            keys.setString(HKEY_LOCAL_MACHINE, key, "Value", "C:\\Tools", false);
        else if (setup == QLatin1String("binary"))
            keys.setValue(HKEY_LOCAL_MACHINE, key, "Value", REG_BINARY, bytes({1, 2, 3}));
        else if (setup == QLatin1String("dword"))
            keys.setValue(HKEY_LOCAL_MACHINE, key, "Value", REG_DWORD,
                          bytes({0x0F, 0x1E, 0x2D, 0x3C}));
        else if (setup == QLatin1String("dword small"))
            keys.setValue(HKEY_LOCAL_MACHINE, key, "Value", REG_DWORD, bytes({0x05, 0x01, 0, 0}));

        Handle root = HKEY_LOCAL_MACHINE;
        // The value is stored as "Value" but asked for as "value", so the rows that find it also
        // need a lookup that ignores case, as the Windows registry does.
        std::string name = key, valueName = "value", result = "keep";
        QCOMPARE(about->GetKeyValue(root, name, valueName, result), found);
        QCOMPARE(QByteArray::fromStdString(result), value);
        // Checked for each row, so a key that was opened must be closed again on the failing paths
        // too.
        QCOMPARE(keys.openKeys(), 0);
    }

    void getKeyValueRaisesOnEmptyData()
    {
        using namespace registry;
        Program program;
        click(program.openQuiz()->control<CommandButton>("Command3"));
        auto *about = static_cast<Info *>(program.window("Info"));
        // The value exists but holds no bytes at all, not even a closing zero. This raises
        // KeyValueError instead of returning false as a missing value does.
        program.keys.setValue(HKEY_LOCAL_MACHINE, "K", "V", REG_SZ, {});
        Handle root = HKEY_LOCAL_MACHINE;
        std::string key = "K", value = "V", result;
        QVERIFY_THROWS_EXCEPTION(registry::KeyValueError,
                                 about->GetKeyValue(root, key, value, result));
        // The exception must not skip closing the key.
        QCOMPARE(program.keys.openKeys(), 0);
    }

    void startSysInfo_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("startSucceeds");
        QTest::addColumn<QString>("started"); // "file": the MSINFO32.EXE made in a folder
        QTest::addColumn<bool>("message");
        QTest::newRow("first value") << "path" << true << "/opt/msinfo/msinfo32" << false;
        // The path is expected in the started list even here, since the list records the attempt;
        // the failure shows in the message.
        QTest::newRow("first value, start fails")
            << "path" << false << "/opt/msinfo/msinfo32" << true;
        QTest::newRow("only second, file there") << "location with file" << true << "file" << false;
        QTest::newRow("only second, no file") << "location" << true << "" << true;
        QTest::newRow("neither") << "none" << true << "" << true;
        QTest::newRow("first value empty") << "empty path" << true << "" << true;
    }

    void startSysInfo()
    {
        using namespace registry;
        QFETCH(QString, setup);
        QFETCH(bool, startSucceeds);
        QFETCH(QString, started);
        QFETCH(bool, message);
        Program program;
        click(program.openQuiz()->control<CommandButton>("Command3"));
        auto *about = static_cast<Info *>(program.window("Info"));
        program.services.startSucceeds = startSucceeds;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Both places are filled in, so the row also proves that PATH is preferred to the folder
        // under the second key.
        if (setup == QLatin1String("path")) {
            program.keys.setString(HKEY_LOCAL_MACHINE, msinfoKey, "PATH", "/opt/msinfo/msinfo32");
            program.keys.setString(HKEY_LOCAL_MACHINE, locationKey, "MSINFO",
                                   folder.path().toStdString());
        } else if (setup.startsWith(QLatin1String("location"))) {
            program.keys.setString(HKEY_LOCAL_MACHINE, locationKey, "MSINFO",
                                   folder.path().toStdString());
            if (setup.endsWith(QLatin1String("file"))) {
                QFile file(folder.filePath(QStringLiteral("MSINFO32.EXE")));
                QVERIFY(file.open(QIODevice::WriteOnly));
                // The table can't know the name of the temporary folder, so its placeholder "file"
                // is replaced by the real path here.
                started = file.fileName();
            }
        } else if (setup == QLatin1String("empty path")) {
            // PATH exists with no data while the second place is complete with its file. The
            // expected message and empty started list show that the second place is no substitute
            // in this case.
            program.keys.setValue(HKEY_LOCAL_MACHINE, msinfoKey, "PATH", REG_SZ, {});
            program.keys.setString(HKEY_LOCAL_MACHINE, locationKey, "MSINFO",
                                   folder.path().toStdString());
            QFile file(folder.filePath(QStringLiteral("MSINFO32.EXE")));
            QVERIFY(file.open(QIODevice::WriteOnly)); // not tried: the error goes straight on
        }

        about->StartSysInfo();
        QCOMPARE(program.services.started,
                 started.isEmpty() ? QStringList() : QStringList{started});
        QCOMPARE(program.services.messages,
                 message ? QStringList{"System-Informationen sind augenblicklich nicht verfügbar."}
                         : QStringList());
        QCOMPARE(program.keys.openKeys(), 0);
    }
};

QTEST_MAIN(TestSideWindows)
#include "tst_sidewindows.moc"
