// SPDX-License-Identifier: MIT
#include "side_windows/start.h"

#include "forms/controls.h"
#include "forms/formset.h"
#include "forms/numbers.h"
#include "forms/services.h"
#include "quiz/windownames.h"

using namespace forms;

namespace {

// Plays a title sequence driven by one timer. Form_Load starts the sound and leaves just the first
// picture on show; from then on each tick raises a count kept as text in the hidden field Text1,
// and certain counts swap the pieces or move the label. The last of those counts brings on the
// title picture and stops the timer. The button comes up a little earlier, so the player can leave
// for the quiz window before the sequence is over.
constexpr FormSpec windowSpec = {windowNames::start.data(),
                                 "Wilkommen bei der Zaffira",
                                 5715,
                                 4185,
                                 BorderStyle::FixedDialog,
                                 false,
                                 ":/assets/splash.ico"};

using K = ControlKind;

// Front to back.
// clang-format off
const ControlSpec controls[] = {
    {.name = "Picture1", .kind = K::PictureBox, .left = 1680, .top = 1200, .width = 2175, .height = 1455, .source = ":/assets/splash_word.bmp", .tab = 2, .back = vb::black, .border = false},
    {.name = "Text1", .kind = K::TextField, .left = 3960, .top = 3600, .width = 375, .height = 375, .text = "0", .visible = false, .tab = 1},
    {.name = "Timer1", .kind = K::Timer, .interval = 100},
    {.name = "Command1", .kind = K::CommandButton, .left = 2280, .top = 3720, .width = 1095, .height = 375, .text = "Los geht`s", .toolTip = "Das Spiel starten", .tab = 0},
    {.name = "Picture2", .kind = K::PictureBox, .left = 240, .top = 1440, .width = 5295, .height = 1215, .source = ":/assets/splash_prize.bmp", .tab = 3, .back = vb::black, .border = false},
    {.name = "Label1", .kind = K::Label, .left = 240, .top = 240, .width = 3135, .height = 1215, .text = "Quiz", .tab = 5, .font = {"Arial", 60}, .fore = vb::white, .back = vb::black, .opaque = true},
    {.name = "OLE1", .kind = K::SoundObject, .left = 840, .top = 3720, .width = 375, .height = 375, .source = ":/assets/jingle.wav", .tab = 4},
    {.name = "Image1", .kind = K::Image, .left = 480, .top = 240, .width = 4800, .height = 3000, .source = ":/assets/title_picture.bmp"},
};
// clang-format on

// The title sequence, in ticks of 100 ms.
constexpr int secondPieceAt = 9;
constexpr int lastWordAt = 15;
constexpr int buttonAt = 21;
constexpr int titlePictureAt = 26;
// In twips, used for both left and top, so the label slides along a diagonal. It starts where the
// control table already puts Label1, at 240.
constexpr int slideFrom = 240;
constexpr int slideStep = 120;

} // namespace

Start::Start(FormSet &formSet)
    : Form(formSet, windowSpec, controls), Picture1(control<PictureBox>("Picture1")),
      Picture2(control<PictureBox>("Picture2")), Text1(control<TextField>("Text1")),
      Timer1(control<Timer>("Timer1")), Command1(control<CommandButton>("Command1")),
      Label1(control<Label>("Label1")), OLE1(control<SoundObject>("OLE1")),
      Image1(control<Image>("Image1"))
{
    connect(Timer1, &Timer::timeout, this, &Start::Timer1_Timer);
    connect(Command1, &QPushButton::clicked, this, &Start::Command1_Click);
}

void Start::Form_Load()
{
    OLE1->play();
    // The control table marks only Text1 as invisible, so the pieces that come later have to be
    // hidden here.
    Command1->hide();
    Image1->hide();
    Picture1->show();
    Picture2->hide();
    Label1->hide();
}

void Start::Timer1_Timer()
{
    // The field starts as "0", so the first tick counts as 1.
    const int tick = int(forms::numericValue(Text1->text())) + 1;
    Text1->setText(forms::decimalText(tick));

    if (tick == secondPieceAt) {
        Picture1->hide();
        Picture2->show();
    }
    if (tick == lastWordAt) {
        Picture2->hide();
        Label1->show();
    }
    // Both ends belong to the slide: tick 15 gives 240, tick 16 gives 360 and tick 21 gives 240 +
    // 120 * 6 = 960.
    if (tick >= lastWordAt && tick <= buttonAt) {
        const int place = slideFrom + slideStep * (tick - lastWordAt);
        moveTwips(Label1, place, place);
    }
    if (tick == buttonAt)
        Command1->show();
    if (tick == titlePictureAt) {
        Label1->hide();
        Image1->show();
        Timer1->setEnabled(false);
    }
}

void Start::Command1_Click()
{
    // The button shows from tick 21 but the sequence stops its timer at 26, so the timer may still
    // be running here.
    Timer1->setEnabled(false);
    // Taken before unload(), so that showing the quiz window needs nothing more from this one.
    FormSet &windows = formSet();
    unload();
    windows.show(windowNames::quiz);
}

void Start::closedByPlayer()
{
    services().endProgram();
}
