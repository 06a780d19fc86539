// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QStringList>

class Form;
class FormRegistry;

// What a run of the program must never show, whatever the player did before: checked between
// two inputs, once the event loop has done its work. One checker follows one run.
class GameInvariants
{
public:
    // The broken rules, empty when all hold. ended: the program has asked to end.
    QStringList check(const FormRegistry &forms, bool ended);

    bool started() const { return hasStarted; }

    // Every top-level window of the game that exists, shown or not, by name.
    static QList<Form *> programWindows();
    static Form *visibleWindow();

private:
    QPointer<Form> quiz;
    bool quizSeen = false;
    bool hasStarted = false;
    int counter = 0;
};
