// SPDX-License-Identifier: MIT
#include "windows.h"

#include "aboutwindow.h"
#include "formregistry.h"
#include "gameoverwindow.h"
#include "quizwindow.h"
#include "ruleswindow.h"
#include "splashwindow.h"

void defineWindows(FormRegistry &forms, registry::Registry &keys)
{
    forms.define(QStringLiteral("Start"), [](FormRegistry &f) { return new Start(f); });
    forms.define(QStringLiteral("Quiz"), [](FormRegistry &f) { return new Quiz(f); });
    forms.define(QStringLiteral("Ende"), [](FormRegistry &f) { return new Ende(f); });
    forms.define(QStringLiteral("Regeln"), [](FormRegistry &f) { return new Regeln(f); });
    forms.define(QStringLiteral("Info"), [&keys](FormRegistry &f) { return new Info(f, keys); });
}
