// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

class CommandButton;
class Image;
class Label;
class PictureBox;
class SoundObject;
class TextField;
class Timer;

// The window the program opens with: the jingle and a timed title sequence, then the way on to
// the quiz window.
class Start : public Form
{
    Q_OBJECT
public:
    explicit Start(FormRegistry &forms);

    void Form_Load() override;
    void Timer1_Timer();
    void Command1_Click();

protected:
    // It has no close box; where the window system closes it all the same, the program ends
    // rather than run on without a window.
    void closedByPlayer() override;

private:
    PictureBox *Picture1, *Picture2;
    TextField *Text1;
    Timer *Timer1;
    CommandButton *Command1;
    Label *Label1;
    SoundObject *OLE1;
    Image *Image1;
};
