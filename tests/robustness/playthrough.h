// SPDX-License-Identifier: MIT
#pragma once

#include "forms/controls.h"
#include "forms/formset.h"
#include "forms/numbers.h"
#include "invariants.h"
#include "quiz/questionbank.h"
#include "quiz/quiz.h"
#include "quiz/rules.h"

#include <QCoreApplication>
#include <QTest>
#include <functional>

// Plays one run through its windows as a player with a mouse who knows every answer, letting
// the event loop do its work after each step and checking the game's invariants there.
class Playthrough
{
public:
    // ended: whether the program has asked to end, after which no window need be on show.
    Playthrough(forms::FormSet &forms, std::function<bool()> ended)
        : forms(forms), ended(std::move(ended))
    {
    }

    // Broken invariants met on the way, each with the step it followed.
    QStringList failures;

    void settle(const char *step)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString &failure : invariants.check(forms, ended()))
            failures << QStringLiteral("after %1: %2").arg(QLatin1String(step), failure);
    }

    forms::Form *window(const char *name) const { return forms.find(QString::fromLatin1(name)); }
    Quiz *quiz() const { return static_cast<Quiz *>(window("Quiz")); }
    QString text(const char *field) const
    {
        return quiz()->control<forms::TextField>(field)->text();
    }

    bool click(const char *windowName, const char *button)
    {
        forms::Form *form = window(windowName);
        auto *target =
            form ? form->findChild<forms::CommandButton *>(QString::fromLatin1(button)) : nullptr;
        if (!target || !target->isVisible() || !target->isEnabled())
            return false;
        QTest::mouseClick(target, Qt::LeftButton);
        settle(button);
        return true;
    }

    // The title sequence, ticked by hand, up to "Los geht`s", and on to the quiz window.
    bool throughTheTitles()
    {
        forms.show(QStringLiteral("Start"));
        settle("showing Start");
        forms::Form *splash = window("Start");
        auto *timer =
            splash ? splash->findChild<forms::Timer *>(QStringLiteral("Timer1")) : nullptr;
        for (int tick = 0; timer && timer->isEnabled() && tick < 100; ++tick) {
            if (splash->control<QWidget>("Command1")->isVisible())
                break;
            timer->tick();
            settle("a tick of the titles");
        }
        return click("Start", "Command1") && quiz() && quiz()->isVisible();
    }

    bool visitRulesAndAbout()
    {
        return click("Quiz", "Command5") && click("Regeln", "Command1") &&
               click("Quiz", "Command3") && click("Info", "cmdOK");
    }

    bool secondSetServes() const { return !quiz()->control<QWidget>("Commanda2")->isHidden(); }

    bool answer(bool right)
    {
        const auto entry = forms::exactDecimal(text("Text2"), 1, bank::entryCount);
        if (!entry)
            return false;
        const int letter = (*bank::rightLetter(*entry) - 'A' + (right ? 0 : 1)) % 4;
        static const char *const names[2][4] = {
            {"Commanda1", "Commandb1", "Commandc1", "Commandd1"},
            {"Commanda2", "Commandb2", "Commandc2", "Commandd2"}};
        return click("Quiz", names[secondSetServes()][letter]);
    }

    bool next() { return click("Quiz", secondSetServes() ? "Command6" : "Command4"); }

    // From the quiz window's first screen to the answer of the given question, all right.
    bool playTo(int question)
    {
        if (!click("Quiz", "Command1"))
            return false;
        for (int q = 1; q < question; ++q) {
            if (!answer(true) || !next())
                return false;
        }
        return true;
    }

    void tickAnimation(int ticks)
    {
        auto *timer = quiz()->control<forms::Timer>("Timer1");
        for (int tick = 0; tick < ticks; ++tick) {
            timer->tick();
            settle("a tick of the animation");
        }
    }

private:
    forms::FormSet &forms;
    std::function<bool()> ended;
    GameInvariants invariants;
};
