// SPDX-License-Identifier: MIT
#include "quiz/quiz.h"

#include "forms/controls.h"
#include "forms/formset.h"
#include "forms/numbers.h"
#include "forms/services.h"
#include "quiz/questionbank.h"
#include "quiz/rules.h"
#include "quiz/windownames.h"

#include <cmath>

using namespace forms;

namespace {

// Plays the game in one window whose text fields hold its state: Text2 the number of the drawn
// entry, Text3 the count of right answers, Text1 the winnings, Text4 the animation ticks. Start
// draws and shows the first question. A right answer raises Text3, whose change handler sets the
// winnings, and unlocks the button that draws the next question; a wrong one opens the game-over
// window. Two sets of answer buttons lie in the same places, and the second takes over once six
// answers are right. The last rung of the ladder leads to the winning picture and its animation.
constexpr FormSpec windowSpec = {
    windowNames::quiz.data(), "Die Zaffira", 6240, 6210, BorderStyle::FixedSingle, true,
    ":/assets/quiz.ico"};

using K = ControlKind;
constexpr FontSpec arial12 = {"Arial", 12};
constexpr FontSpec arial20 = {"Arial", 20.25};
constexpr FontSpec arial975 = {"Arial", 9.75};
constexpr FontSpec sansBold = {"MS Sans Serif", 8.25, true};

// Front to back.
// clang-format off
const ControlSpec controls[] = {
    {.name = "Picture2", .kind = K::PictureBox, .left = 4560, .top = 840, .width = 1695, .height = 1575, .source = ":/assets/clap2.bmp", .tab = 23, .back = vb::black, .border = false},
    {.name = "Picture1", .kind = K::PictureBox, .left = 4560, .top = 840, .width = 1695, .height = 1575, .source = ":/assets/clap1.bmp", .tab = 22, .back = vb::black, .border = false},
    {.name = "Timer1", .kind = K::Timer, .interval = 100},
    {.name = "Commanda2", .kind = K::CommandButton, .left = 1080, .top = 3240, .width = 1815, .height = 495, .text = "A: ", .enabled = false, .tab = 19},
    {.name = "Commandb2", .kind = K::CommandButton, .left = 3600, .top = 3240, .width = 1815, .height = 495, .text = "B:", .enabled = false, .tab = 18},
    {.name = "Commandc2", .kind = K::CommandButton, .left = 1080, .top = 4080, .width = 1815, .height = 495, .text = "C:", .enabled = false, .tab = 17},
    {.name = "Commandd2", .kind = K::CommandButton, .left = 3600, .top = 4080, .width = 1815, .height = 495, .text = "D:", .enabled = false, .tab = 16},
    {.name = "Command6", .kind = K::CommandButton, .left = 120, .top = 4800, .width = 1215, .height = 495, .text = "nächste &Frage", .toolTip = "zur nächsten Frage", .tab = 15},
    {.name = "Command4", .kind = K::CommandButton, .left = 120, .top = 4800, .width = 1215, .height = 495, .text = "nächste &Frage", .toolTip = "zur nächsten Frage", .tab = 14},
    {.name = "Text3", .kind = K::TextField, .left = 120, .top = 1200, .width = 375, .height = 375, .text = "0", .visible = false, .tab = 13},
    {.name = "Text2", .kind = K::TextField, .left = 120, .top = 840, .width = 375, .height = 375, .text = "0", .visible = false, .tab = 12},
    {.name = "Command3", .kind = K::CommandButton, .left = 840, .top = 5760, .width = 495, .height = 375, .text = "Info", .toolTip = "Infos über das Spiel", .tab = 11},
    {.name = "Commanda1", .kind = K::CommandButton, .left = 1080, .top = 3240, .width = 1815, .height = 495, .text = "A: ", .tab = 10},
    {.name = "Commandb1", .kind = K::CommandButton, .left = 3600, .top = 3240, .width = 1815, .height = 495, .text = "B:", .tab = 9},
    {.name = "Commandc1", .kind = K::CommandButton, .left = 1080, .top = 4080, .width = 1815, .height = 495, .text = "C: ", .tab = 8},
    {.name = "Commandd1", .kind = K::CommandButton, .left = 3600, .top = 4080, .width = 1815, .height = 495, .text = "D: ", .tab = 7},
    {.name = "Command1", .kind = K::CommandButton, .left = 2280, .top = 5640, .width = 1455, .height = 495, .text = "&Start", .toolTip = "Los geht`s", .tab = 5, .back = vb::activeBorder},
    {.name = "Command5", .kind = K::CommandButton, .left = 120, .top = 5760, .width = 735, .height = 375, .text = "Regeln", .toolTip = "Regeln anzeigen", .tab = 4},
    {.name = "Text1", .kind = K::TextField, .left = 2040, .top = 1200, .width = 2535, .height = 600, .text = "0", .enabled = false, .tab = 2, .font = arial20, .fore = vb::white, .back = vb::black, .border = false},
    {.name = "Command2", .kind = K::CommandButton, .left = 5160, .top = 5760, .width = 855, .height = 375, .text = "&Ende", .toolTip = "Ende", .tab = 0},
    {.name = "Picture3", .kind = K::PictureBox, .left = 4560, .top = 840, .width = 1695, .height = 1575, .source = ":/assets/clap3.bmp", .tab = 24, .back = vb::black, .border = false},
    {.name = "Picture4", .kind = K::PictureBox, .left = 4560, .top = 960, .width = 1695, .height = 1575, .source = ":/assets/clap4.bmp", .tab = 25, .back = vb::black, .border = false},
    {.name = "Text4", .kind = K::TextField, .left = 840, .top = 600, .width = 375, .height = 375, .text = "0", .visible = false, .tab = 26, .parent = "Picture4"},
    {.name = "Image4", .kind = K::Image, .left = 120, .top = 1680, .width = 1200, .height = 1830, .source = ":/assets/trophy.bmp", .stretch = true},
    {.name = "Image3", .kind = K::Image, .left = 120, .top = 4440, .width = 1200, .height = 1095, .source = ":/assets/champagne.bmp", .stretch = true},
    {.name = "Image2", .kind = K::Image, .left = 1080, .top = 1920, .width = 4800, .height = 3600, .source = ":/assets/congrats.bmp"},
    {.name = "Label2", .kind = K::Label, .left = 960, .top = 2040, .width = 4575, .height = 1095, .tab = 1, .font = arial12, .fore = 0x00FFFF80, .align = Qt::AlignHCenter, .wordWrap = true},
    {.name = "OLE3", .kind = K::SoundObject, .left = 3840, .top = 5760, .width = 375, .height = 375, .source = ":/assets/nav.wav", .tab = 21},
    {.name = "OLE1", .kind = K::SoundObject, .left = 4200, .top = 5760, .width = 375, .height = 375, .source = ":/assets/start.wav", .tab = 20},
    {.name = "Image5", .kind = K::Image, .left = 360, .top = 120, .width = 5700, .height = 750, .source = ":/assets/title_banner.bmp", .stretch = true},
    {.name = "Label3", .kind = K::Label, .left = 720, .top = 1800, .width = 855, .height = 255, .tab = 6, .font = sansBold, .fore = 0x00FFFF00},
    {.name = "Label4", .kind = K::Label, .left = 840, .top = 1320, .width = 1095, .height = 255, .text = "Dein Gewinn", .tab = 3, .font = arial975, .fore = vb::toolTipBack, .back = vb::toolTipBack},
    {.name = "Image1", .kind = K::Image, .left = 840, .top = 1920, .width = 4800, .height = 3000, .source = ":/assets/title_picture.bmp"},
};
// clang-format on

constexpr int firstEntryOfStart = 1;

} // namespace

// Each control is looked up by the name it has in the table above, so a rename has to be made in
// both places. The frames stand in the order in which the animation shows them.
Quiz::Quiz(FormSet &formSet)
    : Form(formSet, windowSpec, controls), Text1(control<TextField>("Text1")),
      Text2(control<TextField>("Text2")), Text3(control<TextField>("Text3")),
      Text4(control<TextField>("Text4")), Label2(control<Label>("Label2")),
      Label3(control<Label>("Label3")), Label4(control<Label>("Label4")),
      Image1(control<Image>("Image1")), Image2(control<Image>("Image2")),
      Image3(control<Image>("Image3")), Image4(control<Image>("Image4")),
      Image5(control<Image>("Image5")), frames{control<PictureBox>("Picture1"),
                                               control<PictureBox>("Picture2"),
                                               control<PictureBox>("Picture3"),
                                               control<PictureBox>("Picture4")},
      Command1(control<CommandButton>("Command1")), Command2(control<CommandButton>("Command2")),
      Command3(control<CommandButton>("Command3")), Command4(control<CommandButton>("Command4")),
      Command5(control<CommandButton>("Command5")), Command6(control<CommandButton>("Command6")),
      Timer1(control<Timer>("Timer1")), OLE1(control<SoundObject>("OLE1")),
      OLE3(control<SoundObject>("OLE3"))
{
    // Counts start at 1 because Command1 brings the first question itself; Command4 then serves
    // after 1 to 6 right answers, from entries up to 140.
    first = {{control<CommandButton>("Commanda1"), control<CommandButton>("Commandb1"),
              control<CommandButton>("Commandc1"), control<CommandButton>("Commandd1")},
             Command4,
             1,
             140,
             1,
             rules::changeOverAfter};
    // Takes up where the first set stops: entries from 141 on, after 7 to 14 right answers. The
    // upper count is one below the ladder's length, since no question follows the last rung.
    second = {{control<CommandButton>("Commanda2"), control<CommandButton>("Commandb2"),
               control<CommandButton>("Commandc2"), control<CommandButton>("Commandd2")},
              Command6,
              141,
              bank::entryCount,
              rules::changeOverAfter + 1,
              rules::rungCount - 1};

    connect(Command1, &QPushButton::clicked, this, &Quiz::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Quiz::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Quiz::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Quiz::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Quiz::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &Quiz::Command6_Click);
    for (const ButtonSet *set : {&first, &second}) {
        // The lambda copies the pointer, which leads to the member and not to a temporary. That
        // keeps it valid after the loop and lets answerClicked tell the sets apart by address, so
        // a copy of a set must not be passed here.
        for (int letter = 0; letter < 4; ++letter) {
            connect(set->answers[std::size_t(letter)], &QPushButton::clicked, this,
                    [this, set, letter] { answerClicked(*set, letter); });
        }
    }
    // This connection alone links the count to the winnings: answerClicked just writes Text3, and
    // the prize and the win follow from the change.
    connect(Text3, &TextField::textChanged, this, &Quiz::Text3_Change);
    connect(Timer1, &Timer::timeout, this, &Quiz::Timer1_Timer);
}

// Sets up the title screen. Only visibility and enabled states are set here; the counters keep the
// "0" from the control table.
void Quiz::Form_Load()
{
    Image5->show();
    Image1->show();
    for (PictureBox *frame : frames)
        frame->hide();
    Timer1->setEnabled(false);
    Label2->show();
    Label4->hide();
    Image2->hide();
    Image3->hide();
    Image4->hide();
    Text1->hide();
    hideAllAnswers();
    // Command1_Click shows this button without enabling it, so it stays locked until the first
    // right answer.
    Command4->setEnabled(false);
    Command4->hide();
    Command6->hide();
}

// Swaps the title screen for the playing screen and brings question 1 without going through
// nextQuestion, whose ranges begin after one right answer.
void Quiz::Command1_Click()
{
    OLE1->play();
    Image1->hide();
    Label4->show();
    Text1->show();
    Command1->hide();
    Command4->show();
    for (CommandButton *button : first.answers)
        button->show();
    // Set directly, because questionLabelFor needs a winnings text from the ladder and Text1 still
    // reads "0" here.
    Label3->setText(rules::questionLabel(1));
    services().reseedFromClock();
    // Has to run before showEntry, which reads the drawn number back from Text2.
    drawQuestion(0);
    showEntry(first, firstEntryOfStart, bank::lastOfLevel(1));
}

void Quiz::Command2_Click()
{
    services().endProgram();
}

// The quiz is hidden, not unloaded, so a running game survives in its text fields until the info
// window shows it again.
void Quiz::Command3_Click()
{
    OLE3->play();
    hide();
    formSet().show(windowNames::about);
}

void Quiz::Command5_Click()
{
    OLE3->play();
    hide();
    formSet().show(windowNames::rules);
}

void Quiz::Command4_Click()
{
    nextQuestion(first);
}

void Quiz::Command6_Click()
{
    nextQuestion(second);
}

// The close box ends the whole program, just as Command2 does.
void Quiz::closedByPlayer()
{
    services().endProgram();
}

// Leaves the drawn number in Text2, from where showEntry takes the texts and answerClicked later
// the right letter.
void Quiz::drawQuestion(int rightAnswers)
{
    Text2->setText(forms::decimalText(rules::draw(rightAnswers, services().random())));
}

// Shows the entry whose number is in Text2. If that is no whole number within the given range, the
// old question and captions stay in place.
void Quiz::showEntry(const ButtonSet &set, int firstEntry, int lastEntry)
{
    const auto number = forms::exactDecimal(Text2->text(), firstEntry, lastEntry);
    if (!number)
        return;
    // Dereferenced without a test, so callers must pass only ranges for which the bank has texts.
    const bank::EntryTexts entry = *bank::texts(*number);
    // A string_view need not end in a null character, hence the explicit length.
    auto text = [](std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    };
    Label2->setText(text(entry.question));
    for (std::size_t letter = 0; letter < 4; ++letter)
        set.answers[letter]->setText(text(entry.captions[letter]));
}

// Draws and shows the question that follows the current count, then locks its own button again.
// The steps depend on each other through Text2: the draw must come before showEntry.
void Quiz::nextQuestion(const ButtonSet &set)
{
    services().reseedFromClock();
    // With Text3 at "3" the draw comes from level 4. A count outside the set's range draws
    // nothing, and Text2 keeps its old number.
    if (const auto served = forms::exactDecimal(Text3->text(), set.firstCount, set.lastCount))
        drawQuestion(*served);
    // The label is derived from the winnings shown, not from the count: "300 DM" gives "4.Frage".
    if (const auto label = rules::questionLabelFor(Text1->text(), set.firstCount, set.lastCount))
        Label3->setText(*label);
    // Undoes the lock that answerClicked put on the buttons after the last right answer.
    for (CommandButton *button : set.answers)
        button->setEnabled(true);
    // The lower bound is the first level this set's button can serve: level 2 for the first set,
    // level 8 for the second.
    showEntry(set, bank::firstOfLevel(set.firstCount + 1), set.lastEntry);
    // Without this the player could skip a question; answerClicked unlocks the button again after
    // a right answer.
    set.next->setEnabled(false);
}

// Covers both sets, so callers need not know which one is in view.
void Quiz::hideAllAnswers()
{
    for (const ButtonSet *set : {&first, &second}) {
        for (CommandButton *button : set->answers)
            button->hide();
    }
}

// Puts the second set in the place of the first. Its answer buttons start out disabled and are
// enabled by nextQuestion once Command6 is clicked.
void Quiz::changeOver()
{
    Command6->show();
    Command6->setEnabled(true);
    Command4->hide();
    for (std::size_t letter = 0; letter < 4; ++letter) {
        first.answers[letter]->hide();
        second.answers[letter]->show();
    }
}

// Judges a click on an answer, where letter 0 to 3 stands for A to D. The entry is read from Text2
// and must belong to the set clicked.
void Quiz::answerClicked(const ButtonSet &set, int letter)
{
    // The count is raised only further down, so it still reads 6 while the seventh question is
    // being answered. The sets are thus swapped on that click, whether the answer is right or not.
    if (&set == &first && Text3->text() == forms::decimalText(rules::changeOverAfter))
        changeOver();

    // Refuses a number outside the set's entries or with a fraction: 140.5 or 141 ends the click
    // here for the first set. The conversion to int below therefore loses nothing.
    const double number = forms::numericValue(Text2->text());
    if (number < set.firstEntry || number > set.lastEntry || number != std::floor(number))
        return;

    // Letter 2 becomes 'C' and is compared with the bank's answer.
    if (bank::rightLetter(int(number)) == char('A' + letter)) {
        services().messageBox(this, QStringLiteral("Richtig"));
        set.next->setEnabled(true);
        // Locks the answers so that a second click cannot count the same question twice.
        for (CommandButton *button : set.answers)
            button->setEnabled(false);
        // Comes last because it sets off Text3_Change. Going from 14 to 15 runs win() from there,
        // which then finds the buttons already locked.
        Text3->setText(forms::decimalText(int(forms::numericValue(Text3->text())) + 1));
    } else {
        services().messageBox(this, QStringLiteral("Falsch"));
        // The count stays as it is; the game-over window hides this one while it loads.
        formSet().show(windowNames::gameOver);
    }
}

// Turns the new count into the winnings shown. A count without a prize, such as 0 or 16, leaves
// Text1 untouched.
void Quiz::Text3_Change()
{
    const int count = int(forms::numericValue(Text3->text()));
    const auto prize = rules::prizeFor(count);
    if (!prize)
        return;
    Text1->setText(*prize);
    // The prize is written first, so the final sum stands in Text1 when the winning screen
    // appears.
    if (count == rules::rungCount)
        win();
}

// Clears away question and buttons and shows the winning pictures. Text1 is not hidden, so the
// winnings remain in view.
void Quiz::win()
{
    hideAllAnswers();
    // Starts the animation, which Form_Load had kept switched off.
    Timer1->setEnabled(true);
    Command4->hide();
    Command6->hide();
    Label2->hide();
    Image2->show();
    Image3->show();
    Image4->show();
}

// Advances the animation by one frame per tick, with the tick number kept in Text4 between calls.
// Hiding all frames first leaves at most one visible.
void Quiz::Timer1_Timer()
{
    for (PictureBox *frame : frames)
        frame->hide();
    const int tick = int(forms::numericValue(Text4->text())) + 1;
    Text4->setText(forms::decimalText(tick));
    // Sixteen ticks make four rounds of the four frames.
    constexpr int framesShown = 16;
    // Ticks 1, 5, 9 and 13 show the first frame and tick 16 the fourth; from tick 17 on, all
    // frames stay hidden.
    if (tick >= 1 && tick <= framesShown)
        frames[std::size_t((tick - 1) % 4)]->show();
}
