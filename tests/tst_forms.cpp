// SPDX-License-Identifier: MIT
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/formset.h"
#include "forms/numbers.h"
#include "forms/twips.h"
#include "forms/wave.h"
#include "testservices.h"

#include <QAccessible>
#include <QDataStream>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace forms;

namespace {

// A wave file from its parts: "fmt " with the given format tag, channels, rate and bits, then
// a "data" chunk claiming dataSize bytes and holding the bytes given.
QByteArray waveFile(quint16 tag, quint16 channels, quint32 rate, quint16 bits, quint32 dataSize,
                    const QByteArray &data)
{
    // QDataStream writes big-endian unless told otherwise, while a RIFF file is little-endian, so
    // the byte order is set before the first number goes out. The chunk names go through
    // writeRawData, as the stream operator would put a length before them.
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    const auto tagOf = [&](const char *id) { s.writeRawData(id, 4); };
    tagOf("RIFF");
    // The RIFF size counts what follows it: 4 bytes for "WAVE", 24 for the whole fmt chunk (8 of
    // header, 16 of content) and 8 for the data header, then the bytes really given. A false
    // dataSize therefore shows up in the data chunk alone. With the 8 bytes before this count, the
    // samples begin at byte 44, which wavesReadInPlace relies on.
    s << quint32(4 + 24 + 8 + data.size());
    tagOf("WAVE");
    tagOf("fmt ");
    // Byte rate and frame size are derived from the other fields: 2 channels of 16 bits at 22050
    // give 88200 bytes a second and 4 bytes a frame.
    s << quint32(16) << tag << channels << rate << quint32(rate * channels * bits / 8)
      << quint16(channels * bits / 8) << bits;
    tagOf("data");
    s << dataSize;
    s.writeRawData(data.constData(), int(data.size()));
    return out;
}

// Sizes are in twips, 15 to the pixel, so the window is 200 by 100 pixels. In the table below,
// "Go" stands before "Back" but has the later tab number, which lets the focus test tell tab order
// from table order.
constexpr FormSpec sample = {"Sample", "Probe", 3000, 1500, BorderStyle::FixedSingle, true, ""};

// clang-format off
const ControlSpec sampleControls[] = {
    {.name = "Go", .kind = ControlKind::CommandButton, .left = 120, .top = 120, .width = 1815, .height = 495, .text = "&Go", .tab = 1, .defaultButton = true},
    {.name = "Back", .kind = ControlKind::CommandButton, .left = 120, .top = 720, .width = 855, .height = 375, .text = "Back", .tab = 0, .cancelButton = true},
    {.name = "Hidden", .kind = ControlKind::CommandButton, .left = 1200, .top = 720, .width = 855, .height = 375, .text = "Hidden", .visible = false, .tab = 2},
    {.name = "Field", .kind = ControlKind::TextField, .text = "0", .visible = false, .tab = 3},
    {.name = "Words", .kind = ControlKind::Label, .left = 0, .top = 0, .width = 1500, .height = 300, .text = "two  blanks ", .font = {"Arial", 12}},
    {.name = "Clock", .kind = ControlKind::Timer, .interval = 100, .enabled = false},
    {.name = "Shown", .kind = ControlKind::Image, .left = 1500, .top = 0, .width = 1575, .height = 1515, .source = ":/assets/clap1.bmp"},
    {.name = "Later", .kind = ControlKind::Image, .left = 1500, .top = 0, .width = 1575, .height = 1515, .source = ":/assets/clap2.bmp", .visible = false},
};
// clang-format on

class Sample : public Form
{
public:
    // The spec and the control table are constants of this file and outlive each Sample, unlike
    // the spec that Passing hands over.
    explicit Sample(FormSet &forms) : Form(forms, sample, sampleControls) {}
    void Form_Load() override
    {
        // Taken during the load itself, because by the time show() returns the window is visible
        // and the order of load and show can no longer be seen.
        visibleAtLoad = isVisible();
        ++loads;
    }
    // Starts as true, the value the test rejects, so a load that never ran cannot pass for one
    // that ran before the show.
    bool visibleAtLoad = true;
    int loads = 0;
};

// Built from a table that lives only while the window is being built.
class Passing : public Form
{
public:
    // The FormSpec is a temporary that ends with the call of the base constructor. Whatever the
    // window needs of it later has to be copied by then; a kept pointer or reference to it would
    // dangle.
    explicit Passing(FormSet &forms)
        : Form(forms, FormSpec{"Passing", "Vorbei", 1500, 1500, BorderStyle::FixedSingle, true, ""},
               {})
    {
    }
};

// Writes over the stack below the caller, where the frames of finished calls lay.
[[gnu::noinline]] void scribbleOverTheStack()
{
    // Volatile keeps the compiler from dropping writes to an array that is never read, and
    // noinline above gives the array a frame of its own, below the caller's, where the temporary
    // spec may have lain.
    volatile unsigned char junk[16384];
    for (auto &byte : junk)
        byte = 0xA5;
}

} // namespace

// Tests the forms library by itself, with small windows defined here in place of the game's. All
// tests share one FormSet, so cleanup() closes the Sample window after each row and every test
// that shows it starts from a freshly loaded one.
class TestForms : public QObject
{
    Q_OBJECT

    TestServices services;
    // Declared after services because it is built from them: members are initialised in order of
    // declaration and destroyed in reverse, so the services outlast the set.
    FormSet forms{services};

private slots:
    // Only the exact decimal spelling of a number in the range may match. "07", " 7", "7.0" and
    // "+7" all have the value 7 and are refused, and the huge row has more digits than a 64-bit
    // integer holds.
    void exactDecimalComparesText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected"); // 0: no match in 1..300
        QTest::newRow("7") << "7" << 7;
        QTest::newRow("300") << "300" << 300;
        QTest::newRow("leading zero") << "07" << 0;
        QTest::newRow("blank") << " 7" << 0;
        QTest::newRow("decimal point") << "7.0" << 0;
        QTest::newRow("sign") << "+7" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("301") << "301" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("huge") << "99999999999999999999" << 0;
    }

    void exactDecimalComparesText()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        // The range starts at 1, so 0 is free to stand for "no match" in the expected column.
        QCOMPARE(forms::exactDecimal(text, 1, 300).value_or(0), expected);
    }

    // The lenient counterpart of exactDecimal: leading blanks are skipped, reading stops at the
    // first character that does not belong to a number, and text without digits counts as 0
    // instead of failing.
    void numericValueReadsLeadingDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("0") << "0" << 0.0;
        QTest::newRow("14") << "14" << 14.0;
        QTest::newRow("blanks first") << "  6" << 6.0;
        QTest::newRow("trailing text") << "12abc" << 12.0;
        QTest::newRow("no digits") << "DM" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }

    void numericValueReadsLeadingDigits()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(forms::numericValue(text), value);
    }

    // Qt Test runs this once before the first test, wherever it stands in the class. The names
    // must be defined by then, since looking up an undefined one ends the program.
    void initTestCase()
    {
        useProgramStyle();
        forms.define(QStringLiteral("Sample"), [](FormSet &f) { return new Sample(f); });
        forms.define(QStringLiteral("Passing"), [](FormSet &f) { return new Passing(f); });
    }

    // Runs after every test function and every data row, failed ones too. A test may therefore
    // leave Sample open, but must unload any other window itself.
    void cleanup()
    {
        if (Form *form = forms.find(QStringLiteral("Sample")))
            form->unload();
        // Deletions put off with deleteLater wait for the event loop, which may not run between
        // two tests. Delivering them here keeps an old window from living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The numbers are whole multiples of 15, so no rounding is involved: 1815 / 15 = 121, 64 * 15
    // = 960, and the rectangle 4560, 960, 1695, 1575 becomes 304, 64, 113, 105.
    void twipsArePixelsAtFifteen()
    {
        QCOMPARE(twips::toPixels(1815), 121);
        QCOMPARE(twips::toPixels(120), 8);
        QCOMPARE(twips::fromPixels(64), 960);
        QCOMPARE(twips::rect(4560, 960, 1695, 1575), QRect(304, 64, 113, 105));
    }

    void loadRunsBeforeTheFirstShowAndTheWindowIsCentred()
    {
        auto *form = static_cast<Sample *>(forms.show(QStringLiteral("Sample")));
        QCOMPARE(form->loads, 1);
        QVERIFY(!form->visibleAtLoad);
        QVERIFY(form->isVisible());
        QCOMPARE(form->size(), twips::size(3000, 1500));
        QCOMPARE(form->geometry().center(),
                 QGuiApplication::primaryScreen()->availableGeometry().center());
        QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::black));
    }

    void showingAgainReusesTheWindowUntilItIsClosed()
    {
        Form *first = forms.show(QStringLiteral("Sample"));
        // Moving the button marks this instance. The window made after unload() must have it back
        // at 120 twips, the place the table gives, which a reused window would not.
        first->control<QWidget>("Go")->move(0, 0);
        first->hide();
        QCOMPARE(forms.show(QStringLiteral("Sample")), first);
        // Still 1 after the second show: hiding keeps the window loaded, so Form_Load does not run
        // again. Only unload() makes the set forget it.
        QCOMPARE(static_cast<Sample *>(first)->loads, 1);

        first->unload();
        QVERIFY(!forms.find(QStringLiteral("Sample")));
        auto *second = static_cast<Sample *>(forms.show(QStringLiteral("Sample")));
        QCOMPARE(second->loads, 1);
        QCOMPARE(leftTwips(second->control<QWidget>("Go")), 120); // created afresh
    }

    // The lookup column tells the second process what to look up, and the message is what its
    // output must contain. The row names matter too, as they select the row on that process's
    // command line.
    void misspeltNamesEndTheProgram_data()
    {
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("message");
        QTest::newRow("control") << "control"
                                 << "Form Sample has no control Og of that kind";
        QTest::newRow("control of another kind") << "kind"
                                                 << "Form Sample has no control Go";
        QTest::newRow("window shown") << "show"
                                      << "No window is defined as Smaple";
        QTest::newRow("window found") << "find"
                                      << "No window is defined as Smaple";
    }

    // In every build, not only where assertions are on: the test runs itself again to look up.
    void misspeltNamesEndTheProgram()
    {
        QFETCH(QString, lookup);
        QFETCH(QString, message);
        // True only in the process started below. It does the bad lookup and should not come back
        // from it; if it does, the plain return lets the process end normally, and the parent's
        // check for a crash fails.
        if (const QString mine = qEnvironmentVariable("ZAFFIRA_MISSPELT"); !mine.isEmpty()) {
            if (mine == lookup) {
                Form *form = forms.show(QStringLiteral("Sample"));
                if (lookup == QLatin1String("control"))
                    form->control<QWidget>("Og");
                else if (lookup == QLatin1String("kind"))
                    form->control<Timer>("Go");
                else if (lookup == QLatin1String("show"))
                    forms.show(QStringLiteral("Smaple"));
                else
                    forms.find(QStringLiteral("Smaple"));
            }
            return;
        }
        QProcess again;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ZAFFIRA_MISSPELT"), lookup);
        // Without this, Qt Test may spend time printing a stack trace for a crash that is expected
        // here.
        environment.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        again.setProcessEnvironment(environment);
        // readAll() reads standard output only, unless the channels are merged, and a fatal
        // message may go to standard error.
        again.setProcessChannelMode(QProcess::MergedChannels);
        // Runs this same program for just one row, as "function:row". The argument is passed as a
        // list item, so the blanks in row names need no quoting.
        again.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("misspeltNamesEndTheProgram:%1").arg(QTest::currentDataTag())});
        QVERIFY(again.waitForFinished());
        // A test that merely fails ends its process normally with a non-zero code. Only an abort
        // counts as a crash exit, so this tells a fatal lookup from a lookup that just failed a
        // check.
        QCOMPARE(again.exitStatus(), QProcess::CrashExit);
        QVERIFY2(again.readAll().contains(message.toUtf8()), qPrintable(message));
    }

    // Reads the name and title only after the stack has been overwritten. A window still pointing
    // at the dead spec would then most likely read 0xA5 bytes instead of "Passing".
    void aWindowKeepsWhatItWasBuiltFrom()
    {
        Form *form = forms.show(QStringLiteral("Passing"));
        scribbleOverTheStack();
        QCOMPARE(QLatin1String(form->formName()), QLatin1String("Passing"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Vorbei"));
        // Done here because cleanup() looks for Sample only.
        form->unload();
    }

    // "Back" has tab number 0 and wins over "Go", which comes first in the table but has number 1.
    void focusGoesToTheFirstVisibleEnabledControl()
    {
        Form *form = forms.show(QStringLiteral("Sample"));
        QCOMPARE(form->focusWidget(), form->control<QWidget>("Back"));
    }

    // The keys go to the form, not to the button with the focus, so it is the form that must pass
    // them on. Return reaches "Go" even though "Back" has the focus.
    void enterAndEscapeReachDefaultAndCancel()
    {
        Form *form = forms.show(QStringLiteral("Sample"));
        QSignalSpy go(form->control<CommandButton>("Go"), &QPushButton::clicked);
        QSignalSpy back(form->control<CommandButton>("Back"), &QPushButton::clicked);
        QTest::keyClick(form, Qt::Key_Escape);
        QCOMPARE(back.count(), 1);
        QTest::keyClick(form, Qt::Key_Return);
        QCOMPARE(go.count(), 1);
    }

    // Here the keys go to the button itself. "Back" is the cancel button and not the default one,
    // yet Return must click it while it has the focus. Return and Enter are two key codes in Qt,
    // the second being the one on the keypad, so each is pressed.
    void focusedButtonClicksOnEnterAndSpace()
    {
        Form *form = forms.show(QStringLiteral("Sample"));
        auto *back = form->control<CommandButton>("Back");
        QSignalSpy clicks(back, &QPushButton::clicked);
        QTest::keyClick(back, Qt::Key_Return);
        QTest::keyClick(back, Qt::Key_Enter);
        QTest::keyClick(back, Qt::Key_Space);
        QCOMPARE(clicks.count(), 3);
    }

    // Shown or hidden, a picture control holds its pixels from the start and is a graphic to
    // assistive technology, which keeps the role it first learns.
    void picturesAreDecodedWithTheirControl()
    {
        Form *form = forms.show(QStringLiteral("Sample"));
        const std::pair<const char *, const char *> pictures[] = {{"Shown", "clap1.bmp"},
                                                                  {"Later", "clap2.bmp"}};
        for (const auto &[name, file] : pictures) {
            auto *picture = form->control<Image>(name);
            // QImage compares the format as well as the pixels, so the image read from the file is
            // converted to the 32-bit format before the two are compared.
            QCOMPARE(picture->pixmap().toImage(),
                     QImage(QStringLiteral(":/assets/") + QLatin1String(file))
                         .convertToFormat(QImage::Format_RGB32));
            QCOMPARE(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic);
        }
        // Checked last, to show that neither reading the pixels nor asking for the role has
        // brought the hidden picture on screen.
        QVERIFY(form->control<Image>("Later")->isHidden());
    }

    // The handler reads the field instead of the signal's argument: the new text must already be
    // stored when the signal goes out, and the handler must have finished when setText() returns.
    // The game's fields act on each other in this way.
    void textFieldChangeRunsInsideTheSet()
    {
        Form *form = forms.show(QStringLiteral("Sample"));
        auto *field = form->control<TextField>("Field");
        QString seen;
        connect(field, &TextField::textChanged, this, [&] { seen = field->text(); });
        field->setText(QStringLiteral("7"));
        QCOMPARE(seen, QStringLiteral("7"));
    }

    // Sets the text without knowing the class, once by the name of the method and once through the
    // property. Each way must signal exactly once, so that no change of text passes unnoticed.
    void textFieldSignalsHoweverItsTextIsSet()
    {
        Form *form = forms.show(QStringLiteral("Sample"));
        QWidget *field = form->control<QWidget>("Field");
        // No label's text beside its own that a QLabel pointer could change in silence.
        QVERIFY(!qobject_cast<QLabel *>(field));
        QSignalSpy changes(field, SIGNAL(textChanged(QString)));
        QVERIFY(QMetaObject::invokeMethod(field, "setText", Q_ARG(QString, QStringLiteral("8"))));
        QCOMPARE(changes.count(), 1);
        // setProperty() returns true only for a property the class declares. For an unknown name
        // it would just attach a dynamic one and return false.
        QVERIFY(field->setProperty("text", QStringLiteral("9")));
        QCOMPARE(changes.count(), 2);
        QCOMPARE(field->property("text").toString(), QStringLiteral("9"));
        // Read-only text to assistive technology, named by its text.
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(field);
        QCOMPARE(shown->role(), QAccessible::StaticText);
        QCOMPARE(shown->text(QAccessible::Name), QStringLiteral("9"));
    }

    void labelsKeepTheirBlanks()
    {
        Form *form = forms.show(QStringLiteral("Sample"));
        QCOMPARE(form->control<Label>("Words")->text(), QStringLiteral("two  blanks "));
    }

    // The timer is off in the table, so the first tick() must be swallowed. No event loop runs in
    // this test, so the two ticks counted are the two made by hand.
    void timerTicksOnlyWhileOn()
    {
        Form *form = forms.show(QStringLiteral("Sample"));
        auto *clock = form->control<Timer>("Clock");
        QSignalSpy ticks(clock, &Timer::timeout);
        clock->tick();
        QCOMPARE(ticks.count(), 0);
        clock->setEnabled(true);
        clock->tick();
        clock->tick();
        QCOMPARE(ticks.count(), 2);
    }

    // The real clock, as the program runs it: the first tick comes one interval after the timer
    // is switched on, not at once, and none comes after it is switched off.
    void runningTimerTicksAfterAnIntervalAndStopsWhenOff()
    {
        constexpr int interval = 200;
        Timer clock(nullptr, interval, true);
        QSignalSpy ticks(&clock, &Timer::timeout);
        QElapsedTimer since;
        // -1 means that no tick has come yet. The handler fills it in once, so a later tick could
        // not overwrite the time of the first.
        qint64 firstAfter = -1;
        connect(&clock, &Timer::timeout, this, [&] {
            if (firstAfter < 0)
                firstAfter = since.elapsed();
            // Switches the timer off from inside its own tick, the hardest moment to stop it: no
            // further tick may be pending after that.
            clock.setEnabled(false);
        });
        since.start();
        clock.setEnabled(true);
        QVERIFY(ticks.wait());
        // A precise timer may come a millisecond or two early, never a tenth of the interval.
        QVERIFY2(firstAfter >= interval * 9 / 10, qPrintable(QString::number(firstAfter)));
        // Three intervals, 600 ms, in which a timer still running would tick again and push the
        // count beyond 1.
        QTest::qWait(interval * 3);
        QCOMPARE(ticks.count(), 1);
        QVERIFY(!clock.isEnabled());
    }

    // The pixel sizes follow from 96 dots to the inch: points * 96 / 72. So 12 points give 16
    // pixels, 20.25 give 27, and the 8.25 of the default font give 11. The 0.0 in the first row
    // asks for that default, an empty FontSpec.
    void fontsResolveToTheBundledFaces_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("dialog 8.25") << 0.0 << 11;
        QTest::newRow("Arial 12") << 12.0 << 16;
        QTest::newRow("Arial 20.25") << 20.25 << 27;
        QTest::newRow("Arial 60") << 60.0 << 80;
    }

    void fontsResolveToTheBundledFaces()
    {
        QFETCH(double, points);
        QFETCH(int, pixels);
        const QFont font = resolveFont(points ? FontSpec{"Arial", points} : FontSpec{});
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(font).pixelSize(), pixels);
    }

    // The rows with -1 must be refused outright; 0 or more means that the file is accepted with
    // that many bytes of samples. Each refused file differs in one respect from one that is
    // accepted.
    void wavesReadInPlace_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("samples"); // bytes of samples read, -1 for none at all
        const QByteArray four("\x01\x02\x03\x04", 4);
        QTest::newRow("8-bit mono") << waveFile(1, 1, 22050, 8, 4, four) << 4;
        QTest::newRow("16-bit stereo") << waveFile(1, 2, 22050, 16, 4, four) << 4;
        // The size claimed by the file is not to be believed: 4000 bytes are announced, 4 are
        // there, and only those 4 may be handed out.
        QTest::newRow("claims more than it holds") << waveFile(1, 1, 22050, 8, 4000, four) << 4;
        // A frame of 16-bit stereo takes 4 bytes. The 3 bytes present make no whole frame, so the
        // file stays valid but has no samples: 0, not -1.
        QTest::newRow("half a frame at the end") << waveFile(1, 2, 22050, 16, 3, four.left(3)) << 0;
        QTest::newRow("compressed") << waveFile(3, 1, 22050, 8, 4, four) << -1;
        QTest::newRow("three channels") << waveFile(1, 3, 22050, 8, 3, four.left(3)) << -1;
        QTest::newRow("24 bits") << waveFile(1, 1, 22050, 24, 3, four.left(3)) << -1;
        QTest::newRow("no rate") << waveFile(1, 1, 0, 8, 4, four) << -1;
        QTest::newRow("not RIFF") << waveFile(1, 1, 22050, 8, 4, four).replace(0, 4, "RIFX") << -1;
        // The fmt content runs from byte 20 to byte 35, so 30 bytes end in the middle of it. In
        // the next row, 36 bytes end right after it, and the data chunk is missing altogether.
        QTest::newRow("cut inside fmt") << waveFile(1, 1, 22050, 8, 4, four).left(30) << -1;
        QTest::newRow("no data chunk") << waveFile(1, 1, 22050, 8, 4, four).left(36) << -1;
        QTest::newRow("empty") << QByteArray() << -1;
        // The data chunk before any format: there is nothing to play it by.
        QByteArray dataFirst = waveFile(1, 1, 22050, 8, 4, four);
        // Bytes 12 to 35 are the complete fmt chunk, header included. Moved to the end, it leaves
        // a file whose chunks are all intact and only in the wrong order.
        const QByteArray fmt = dataFirst.mid(12, 24);
        dataFirst.remove(12, 24).append(fmt);
        QTest::newRow("data before fmt") << dataFirst << -1;
    }

    void wavesReadInPlace()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, samples);
        const std::optional<Wave> wave = readWave(file);
        QCOMPARE(wave.has_value(), samples >= 0);
        if (wave) {
            QCOMPARE(wave->samples.size(), samples);
            // Compares addresses, not contents: the samples must lie inside the file's own bytes,
            // behind the 44 bytes of headers. Nothing is copied, so the file has to outlive the
            // Wave.
            QCOMPARE(wave->samples.data(), file.constData() + 44);
        }
    }

    // The lowest byte is red and the highest of the three blue, the reverse of Qt's usual
    // 0xRRGGBB. In 0x00FFFF80 the 80 is therefore red: 128, 255, 255.
    void colorsAreBlueGreenRed()
    {
        QCOMPARE(toQColor(0x00FFFF80), QColor(128, 255, 255));
        QCOMPARE(toQColor(0x00FFFF00), QColor(0, 255, 255));
        QCOMPARE(toQColor(vb::toolTipBack), QColor(255, 255, 225));
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
