// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

class SoundObject;

// Closes a lost game; the only way on is to end the program.
class Ende : public Form
{
    Q_OBJECT
public:
    explicit Ende(FormRegistry &forms);

    void Form_Load() override;
    void Command1_Click();

protected:
    // Closing it would leave the hidden quiz window running with no way to end it.
    void closedByPlayer() override;

private:
    SoundObject *OLE1;
};
