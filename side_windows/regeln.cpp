// SPDX-License-Identifier: MIT
#include "side_windows/regeln.h"

#include "forms/controls.h"
#include "forms/formset.h"
#include "quiz/windownames.h"

using namespace forms;

namespace {

// Shows the rules of the game in place of the quiz window. The quiz window hides itself before it
// opens this one, so Command1_Click has to show it again before unloading. The numbers of
// questions in the labels are fixed text: a change to the question bank or to the prize ladder
// does not reach them.
constexpr FormSpec windowSpec = {
    windowNames::rules.data(), "Regeln", 4665, 4695, BorderStyle::FixedSingle, true,
    ":/assets/rules.ico"};

using K = ControlKind;

// clang-format off
const ControlSpec controls[] = {
    {.name = "Command1", .kind = K::CommandButton, .left = 3600, .top = 4200, .width = 855, .height = 375, .text = "&OK", .toolTip = "zurück zum Spiel", .tab = 0},
    {.name = "Label4", .kind = K::Label, .left = 600, .top = 2760, .width = 3855, .height = 495, .text = "Das Spiel enthält 300 Fragen, aus denen jeweils 15 Fragen  pro Spiel gestellt werden.", .fore = 0x00FFFF80, .wordWrap = true},
    {.name = "Label3", .kind = K::Label, .left = 240, .top = 2760, .width = 375, .height = 255, .text = "Info:", .fore = 0x00FF8080, .wordWrap = true},
    {.name = "Image1", .kind = K::Image, .left = 1080, .top = 3240, .width = 2025, .height = 1320, .source = ":/assets/title_picture.bmp", .stretch = true},
    {.name = "Label2", .kind = K::Label, .left = 240, .top = 1440, .width = 4335, .height = 1215, .text = "Zu jeder Frage (insgesamt 15 bis zur Millionen) gibt es vier mögliche Antworten. Die Fragen werden immer schwerer. Ziel ist es die allerletzte Frage richtig zu beantworten, um die 1.000.000 DM zu gewinnen. Beantwortet man eine Frage falsch so hat man sofort verloren und das Spiel ist vorbei.  Viel Vergnügen !!!", .fore = vb::white, .wordWrap = true},
    {.name = "Label1", .kind = K::Label, .left = 360, .top = 0, .width = 4215, .height = 1455, .text = "Regeln", .font = {"Arial", 60, true, true}, .fore = vb::toolTipBack, .back = vb::black, .opaque = true, .wordWrap = true},
};
// clang-format on

} // namespace

// Only the button needs wiring; the close box reaches the same handler through closedByPlayer.
Regeln::Regeln(FormSet &formSet) : Form(formSet, windowSpec, controls)
{
    connect(control<CommandButton>("Command1"), &QPushButton::clicked, this,
            &Regeln::Command1_Click);
}

// Returns to a game in progress, since the quiz window kept its state while hidden.
void Regeln::Command1_Click()
{
    // The quiz is found by name, which spares this window its class; if none is found, this window
    // just unloads.
    if (Form *quiz = formSet().find(windowNames::quiz))
        quiz->show();
    unload();
}
