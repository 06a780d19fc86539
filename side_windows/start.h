// SPDX-License-Identifier: MIT
#pragma once

#include "forms/form.h"

namespace forms {
class CommandButton;
class Image;
class Label;
class PictureBox;
class SoundObject;
class TextField;
class Timer;
} // namespace forms

// The window the program opens with: the jingle and a timed title sequence, then the way on to
// the quiz window.
class Start : public forms::Form
{
    Q_OBJECT
public:
    explicit Start(forms::FormSet &formSet);

    void Form_Load() override;
    void Timer1_Timer();
    void Command1_Click();

protected:
    // It has no close box; where the window system closes it all the same, the program ends
    // rather than run on without a window.
    void closedByPlayer() override;

private:
    forms::PictureBox *Picture1, *Picture2;
    forms::TextField *Text1;
    forms::Timer *Timer1;
    forms::CommandButton *Command1;
    forms::Label *Label1;
    forms::SoundObject *OLE1;
    forms::Image *Image1;
};
