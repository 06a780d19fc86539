// SPDX-License-Identifier: MIT
#pragma once

#include "forms/form.h"

namespace forms {
class SoundObject;
} // namespace forms

// Closes a lost game; the only way on is to end the program.
class Ende : public forms::Form
{
    Q_OBJECT
public:
    explicit Ende(forms::FormSet &formSet);

    void Form_Load() override;
    void Command1_Click();

protected:
    // Closing it would leave the hidden quiz window running with no way to end it.
    void closedByPlayer() override;

private:
    forms::SoundObject *OLE1;
};
