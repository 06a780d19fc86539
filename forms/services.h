// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace forms {

// What the windows ask of the platform. The desktop provides the real ones; tests record the
// requests and answer at once.
class Services
{
public:
    virtual ~Services() = default;

    // Modal: returns once the player has closed the box.
    virtual void messageBox(QWidget *owner, const QString &text) = 0;

    // Sound clips are named by their resource path; preparing loads a clip once, playing never
    // waits for it.
    virtual void prepareSound(const QString &clip) = 0;
    virtual void playSound(const QString &clip) = 0;

    virtual void endProgram() = 0;

    virtual void reseedFromClock() = 0;
    // A pseudo-random number r with 0 <= r < 1.
    virtual double random() = 0;

    // Whether interval timers tick by themselves; tests tick them by hand.
    virtual bool timersRun() const = 0;

    // Starts a program by its path, with no arguments and without waiting for it.
    virtual bool startProgram(const QString &path) = 0;
};

} // namespace forms
