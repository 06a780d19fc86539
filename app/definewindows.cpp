// SPDX-License-Identifier: MIT
#include "app/definewindows.h"

#include "forms/formset.h"
#include "quiz/quiz.h"
#include "quiz/windownames.h"
#include "side_windows/ende.h"
#include "side_windows/info.h"
#include "side_windows/regeln.h"
#include "side_windows/start.h"

using namespace forms;

void defineWindows(FormSet &windows, registry::Registry &systemRegistry)
{
    windows.define(windowNames::start, [](FormSet &set) { return new Start(set); });
    windows.define(windowNames::quiz, [](FormSet &set) { return new Quiz(set); });
    windows.define(windowNames::gameOver, [](FormSet &set) { return new Ende(set); });
    windows.define(windowNames::rules, [](FormSet &set) { return new Regeln(set); });
    // Info alone needs the registry, and the lambda holds only a reference to it, so the registry
    // must live as long as this factory can be called. app/main.cpp declares it before the
    // FormSet, so it is destroyed after it.
    windows.define(windowNames::about,
                   [&systemRegistry](FormSet &set) { return new Info(set, systemRegistry); });
}
