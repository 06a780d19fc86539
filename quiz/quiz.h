// SPDX-License-Identifier: MIT
#pragma once

#include "forms/form.h"

#include <array>

namespace forms {
class CommandButton;
class Image;
class Label;
class PictureBox;
class SoundObject;
class TextField;
class Timer;
} // namespace forms

// The window the whole game is played in. It is created once and afterwards only hidden and
// shown again; its text fields hold the game state for the whole run.
class Quiz : public forms::Form
{
    Q_OBJECT
public:
    explicit Quiz(forms::FormSet &formSet);

    void Form_Load() override;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Text3_Change();
    void Timer1_Timer();

protected:
    void closedByPlayer() override;

private:
    // A button set and the "nächste Frage" button that brings its questions.
    struct ButtonSet
    {
        std::array<forms::CommandButton *, 4> answers;
        forms::CommandButton *next;
        int firstEntry;
        int lastEntry;
        int firstCount; // right answers before the button brings a question
        int lastCount;
    };

    void answerClicked(const ButtonSet &set, int letter);
    void changeOver();
    void hideAllAnswers(); // first set A to D, then second set A to D
    void nextQuestion(const ButtonSet &set);
    void drawQuestion(int rightAnswers);
    void showEntry(const ButtonSet &set, int first, int last);
    void win();

    forms::TextField *Text1, *Text2, *Text3, *Text4;
    forms::Label *Label2, *Label3, *Label4;
    forms::Image *Image1, *Image2, *Image3, *Image4, *Image5;
    std::array<forms::PictureBox *, 4> frames;
    forms::CommandButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
    forms::Timer *Timer1;
    forms::SoundObject *OLE1, *OLE3;
    ButtonSet first;
    ButtonSet second;
};
