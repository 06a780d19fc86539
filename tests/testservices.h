// SPDX-License-Identifier: MIT
#pragma once

#include "app/definewindows.h"
#include "forms/formset.h"
#include "forms/look.h"
#include "forms/services.h"
#include "quiz/quiz.h"
#include "side_windows/registry.h"

#include <QApplication>
#include <QStringList>
#include <functional>
#include <iterator>

// The winnings the player reads after 1 to 15 right answers: written out here, never taken from
// the rules under test.
inline const char *const prizeLadder[] = {"100 DM",    "200 DM",    "300 DM",    "500 DM",
                                          "1000 DM",   "2000 DM",   "4000 DM",   "8000 DM",
                                          "16000 DM",  "32000 DM",  "64000 DM",  "125000 DM",
                                          "250000 DM", "500000 DM", "1000000 DM"};
inline constexpr int questionCount = int(std::size(prizeLadder));

inline QString prizeAfter(int rightAnswers)
{
    return QString::fromLatin1(prizeLadder[rightAnswers - 1]);
}

// Records what the windows ask of the platform and answers at once: no dialogs, no sound, no
// sleeping; timers tick only when a test says so.
class TestServices : public forms::Services
{
public:
    void messageBox(QWidget *, const QString &text) override
    {
        messages << text;
        if (onMessage)
            onMessage(text);
    }
    void prepareSound(const QString &clip) override { prepared << clip; }
    void playSound(const QString &clip) override { played << clip; }
    void endProgram() override { ++ends; }
    void reseedFromClock() override { ++reseeds; }
    double random() override
    {
        ++draws;
        return randoms.isEmpty() ? 0.0 : randoms.takeFirst();
    }
    bool timersRun() const override { return false; }
    bool startProgram(const QString &path) override
    {
        started << path;
        return startSucceeds;
    }

    QStringList messages;
    QStringList prepared;
    QStringList played;
    QStringList started;
    QList<double> randoms;
    std::function<void(const QString &)> onMessage;
    int ends = 0;
    int reseeds = 0;
    int draws = 0;
    bool startSucceeds = true;
};

// One run of the program, with all five windows defined.
struct Program
{
    Program() { defineWindows(forms, keys); }

    Quiz *openQuiz() { return static_cast<Quiz *>(forms.show(QStringLiteral("Quiz"))); }
    forms::Form *window(const char *name) const { return forms.find(QString::fromLatin1(name)); }

    TestServices services;
    registry::MemoryRegistry keys;
    forms::FormSet forms{services};
};

// The style the program uses, so that what is measured is what is shown.
inline void useProgramStyle()
{
    forms::useProgramLook();
    QApplication::setQuitOnLastWindowClosed(false);
}

// The names of a window's controls that are visible to the player.
inline QStringList visibleControls(const QWidget *window)
{
    QStringList names;
    for (const QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->objectName().isEmpty() && child->isVisibleTo(window) &&
            !child->objectName().startsWith(QLatin1String("qt_")))
            names << child->objectName();
    }
    names.sort();
    return names;
}
