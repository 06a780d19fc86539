// SPDX-License-Identifier: MIT
#pragma once

#include "form.h"

#include <array>

class CommandButton;
class Image;
class Label;
class PictureBox;
class SoundObject;
class TextField;
class Timer;

// The window the whole game is played in. It is created once and afterwards only hidden and
// shown again; its text fields hold the game state for the whole run.
class Quiz : public Form
{
    Q_OBJECT
public:
    explicit Quiz(FormRegistry &forms);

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
        std::array<CommandButton *, 4> answers;
        CommandButton *next;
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

    TextField *Text1, *Text2, *Text3, *Text4;
    Label *Label2, *Label3, *Label4;
    Image *Image1, *Image2, *Image3, *Image4, *Image5;
    std::array<PictureBox *, 4> frames;
    CommandButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
    Timer *Timer1;
    SoundObject *OLE1, *OLE3;
    ButtonSet first;
    ButtonSet second;
};
