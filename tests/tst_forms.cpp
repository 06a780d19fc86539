// SPDX-License-Identifier: MIT
#include "controls.h"
#include "form.h"
#include "formregistry.h"
#include "testservices.h"
#include "twips.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr FormSpec sample = {"Sample", "Probe", 3000, 1500, BorderStyle::FixedSingle, true, ""};

// clang-format off
const ControlSpec sampleControls[] = {
    {.name = "Go", .kind = ControlKind::CommandButton, .left = 120, .top = 120, .width = 1815, .height = 495, .text = "&Go", .tab = 1, .defaultButton = true},
    {.name = "Back", .kind = ControlKind::CommandButton, .left = 120, .top = 720, .width = 855, .height = 375, .text = "Back", .tab = 0, .cancelButton = true},
    {.name = "Hidden", .kind = ControlKind::CommandButton, .left = 1200, .top = 720, .width = 855, .height = 375, .text = "Hidden", .visible = false, .tab = 2},
    {.name = "Field", .kind = ControlKind::TextField, .text = "0", .visible = false, .tab = 3},
    {.name = "Words", .kind = ControlKind::Label, .left = 0, .top = 0, .width = 1500, .height = 300, .text = "two  blanks ", .font = {"Arial", 12}},
    {.name = "Clock", .kind = ControlKind::Timer, .width = 100, .enabled = false},
};
// clang-format on

class Sample : public Form
{
public:
    explicit Sample(FormRegistry &forms) : Form(forms, sample, sampleControls) {}
    void Form_Load() override
    {
        visibleAtLoad = isVisible();
        ++loads;
    }
    bool visibleAtLoad = true;
    int loads = 0;
};

} // namespace

class TestForms : public QObject
{
    Q_OBJECT

    TestServices services;
    FormRegistry forms{services};

private slots:
    void initTestCase()
    {
        useProgramStyle();
        forms.define(QStringLiteral("Sample"), [](FormRegistry &f) { return new Sample(f); });
    }

    void cleanup()
    {
        if (Form *form = forms.find(QStringLiteral("Sample")))
            form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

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
        first->control<QWidget>("Go")->move(0, 0);
        first->hide();
        QCOMPARE(forms.show(QStringLiteral("Sample")), first);
        QCOMPARE(static_cast<Sample *>(first)->loads, 1);

        first->unload();
        QVERIFY(!forms.find(QStringLiteral("Sample")));
        auto *second = static_cast<Sample *>(forms.show(QStringLiteral("Sample")));
        QCOMPARE(second->loads, 1);
        QCOMPARE(leftTwips(second->control<QWidget>("Go")), 120); // created afresh
    }

    void focusGoesToTheFirstVisibleEnabledControl()
    {
        Form *form = forms.show(QStringLiteral("Sample"));
        QCOMPARE(form->focusWidget(), form->control<QWidget>("Back"));
    }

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

    void textFieldChangeRunsInsideTheSet()
    {
        Form *form = forms.show(QStringLiteral("Sample"));
        auto *field = form->control<TextField>("Field");
        QString seen;
        connect(field, &TextField::textChanged, this, [&] { seen = field->text(); });
        field->setText(QStringLiteral("7"));
        QCOMPARE(seen, QStringLiteral("7"));
    }

    void labelsKeepTheirBlanks()
    {
        Form *form = forms.show(QStringLiteral("Sample"));
        QCOMPARE(form->control<Label>("Words")->text(), QStringLiteral("two  blanks "));
    }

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

    void colorsAreBlueGreenRed()
    {
        QCOMPARE(toQColor(0x00FFFF80), QColor(128, 255, 255));
        QCOMPARE(toQColor(0x00FFFF00), QColor(0, 255, 255));
        QCOMPARE(toQColor(vb::toolTipBack), QColor(255, 255, 225));
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
