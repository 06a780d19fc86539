// SPDX-License-Identifier: MIT
#include "windows.h"

#include "aboutwindow.h"
#include "formregistry.h"
#include "gameoverwindow.h"
#include "quizwindow.h"
#include "ruleswindow.h"
#include "splashwindow.h"
#include "windownames.h"

// Pairs each window name with a function that builds that window. The one for the about window
// captures keys by reference, so keys must stay alive for as long as that function may be called.
void defineWindows(FormRegistry &forms, registry::Registry &keys)
{
    forms.define(windowNames::start, [](FormRegistry &f) { return new Start(f); });
    forms.define(windowNames::quiz, [](FormRegistry &f) { return new Quiz(f); });
    forms.define(windowNames::gameOver, [](FormRegistry &f) { return new Ende(f); });
    forms.define(windowNames::rules, [](FormRegistry &f) { return new Regeln(f); });
    forms.define(windowNames::about, [&keys](FormRegistry &f) { return new Info(f, keys); });
}
