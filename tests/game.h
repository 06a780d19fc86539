// SPDX-License-Identifier: MIT
#pragma once

#include "forms/controls.h"
#include "quiz/questionbank.h"
#include "testservices.h"

#include <QTest>

namespace game {

inline const char *const firstSet[] = {"Commanda1", "Commandb1", "Commandc1", "Commandd1"};
inline const char *const secondSet[] = {"Commanda2", "Commandb2", "Commandc2", "Commandd2"};

inline QString caption(int entry, int letter)
{
    const auto view = bank::texts(entry)->captions[std::size_t(letter)];
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

inline QString question(int entry)
{
    const auto view = bank::texts(entry)->question;
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

// Drives the quiz window as a player would, with the seams replaced; shared by the window tests.
struct Game : Program
{
    Game() { quiz = openQuiz(); }

    template <class T = QWidget> T *get(const char *name) const { return quiz->control<T>(name); }
    QString text(const char *field) const { return get<forms::TextField>(field)->text(); }
    int entry() const { return text("Text2").toInt(); }
    bool secondSetServes() const { return !get("Commanda2")->isHidden(); }
    bool onScreen(const char *name) const { return get(name)->isVisibleTo(quiz); }

    void click(const char *name)
    {
        QTest::mouseClick(get<forms::CommandButton>(name), Qt::LeftButton);
    }
    void start(double r = 0.0)
    {
        services.randoms = {r};
        click("Command1");
    }
    // Clicks the answer of the given letter (0 to 3) in the set on show.
    void answer(int letter) { click((secondSetServes() ? secondSet : firstSet)[letter]); }
    int rightLetter() const { return *bank::rightLetter(entry()) - 'A'; }
    void answerRightly() { answer(rightLetter()); }
    void answerWrongly() { answer((rightLetter() + 1) % 4); }
    void next(double r = 0.0)
    {
        services.randoms = {r};
        click(secondSetServes() ? "Command6" : "Command4");
    }
    // Plays rightly through the first questions, ready for the next one to be answered.
    void playTo(int question)
    {
        start();
        for (int q = 1; q < question; ++q) {
            answerRightly();
            next(0.37);
        }
    }

    Quiz *quiz;
};

} // namespace game
