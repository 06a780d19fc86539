// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QStringList>

namespace forms {
class Form;
class FormSet;
} // namespace forms

// What a run of the program must never show, whatever the player did before: checked between
// two inputs, once the event loop has done its work. One checker follows one run.
class GameInvariants
{
public:
    // The broken rules, empty when all hold. ended: the program has asked to end.
    QStringList check(const forms::FormSet &forms, bool ended);

    bool started() const { return hasStarted; }

    // Every top-level window of the game that exists, shown or not, by name.
    static QList<forms::Form *> programWindows();
    static forms::Form *visibleWindow();

private:
    QPointer<forms::Form> quiz;
    bool quizSeen = false;
    bool hasStarted = false;
    int counter = 0;
};
