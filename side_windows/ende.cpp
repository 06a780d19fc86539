// SPDX-License-Identifier: MIT
#include "side_windows/ende.h"

#include "forms/controls.h"
#include "forms/formset.h"
#include "forms/services.h"
#include "quiz/windownames.h"

using namespace forms;

namespace {

// Tells the player that the game is lost and plays a sound. Loading the window also hides the quiz
// window, which is found by name; the button and the close box both end the program.
constexpr FormSpec windowSpec = {
    windowNames::gameOver.data(), "Verloren", 4005, 3735, BorderStyle::Sizable, true,
    ":/assets/gameover.ico"};

using K = ControlKind;

// clang-format off
const ControlSpec controls[] = {
    {.name = "Command1", .kind = K::CommandButton, .left = 1440, .top = 3120, .width = 1095, .height = 495, .text = "&Ende", .toolTip = "Schade, Schade, Schade", .tab = 0},
    {.name = "OLE1", .kind = K::SoundObject, .left = 2520, .top = 3120, .width = 375, .height = 375, .source = ":/assets/gameover.wav", .tab = 2},
    {.name = "Image3", .kind = K::Image, .left = 3000, .top = 2760, .width = 1080, .height = 960, .source = ":/assets/title_picture.bmp", .stretch = true},
    {.name = "Image2", .kind = K::Image, .left = 840, .top = 240, .width = 2085, .height = 1575, .source = ":/assets/gameover.bmp"},
    {.name = "Image1", .kind = K::Image, .left = 0, .top = 2760, .width = 1080, .height = 960, .source = ":/assets/title_picture.bmp", .stretch = true},
    {.name = "Label1", .kind = K::Label, .left = 360, .top = 1920, .width = 3375, .height = 735, .text = "Da du die Frage falsch beantwortet hast, ist das Spiel leider vorbei. Aber du kannst es ja noch mal probieren, einfach das Spiel neu starten.", .tab = 1, .fore = vb::white, .back = vb::black, .opaque = true, .wordWrap = true},
};
// clang-format on

} // namespace

Ende::Ende(FormSet &formSet)
    : Form(formSet, windowSpec, controls), OLE1(control<SoundObject>("OLE1"))
{
    // The button is needed only for this connection, so no member keeps it.
    connect(control<CommandButton>("Command1"), &QPushButton::clicked, this, &Ende::Command1_Click);
}

// The quiz window only asks for this window by name, so hiding the quiz falls to this handler.
void Ende::Form_Load()
{
    // The lookup may find no such window; the sound is then played all the same.
    if (Form *quiz = formSet().find(windowNames::quiz))
        quiz->hide();
    OLE1->play();
}

// Unloading this window alone would not do, as the quiz window is merely hidden.
void Ende::Command1_Click()
{
    services().endProgram();
}

void Ende::closedByPlayer()
{
    services().endProgram();
}
