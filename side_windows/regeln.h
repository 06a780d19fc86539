// SPDX-License-Identifier: MIT
#pragma once

#include "forms/form.h"

// The rules of the game, in the quiz window's stead until "OK" leads back.
class Regeln : public forms::Form
{
    Q_OBJECT
public:
    explicit Regeln(forms::FormSet &formSet);

    void Command1_Click();

protected:
    // Closed by its close box, it leads back as "OK" does, so that a window stays in view.
    void closedByPlayer() override { Command1_Click(); }
};
