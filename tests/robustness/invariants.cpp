// SPDX-License-Identifier: MIT
#include "invariants.h"

#include "forms/controls.h"
#include "forms/form.h"
#include "forms/formset.h"
#include "forms/numbers.h"
#include "quiz/questionbank.h"
#include "quiz/rules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

using namespace forms;

namespace {

const char *const answerNames[2][4] = {{"Commanda1", "Commandb1", "Commandc1", "Commandd1"},
                                       {"Commanda2", "Commandb2", "Commandc2", "Commandd2"}};
const char *const frameNames[] = {"Picture1", "Picture2", "Picture3", "Picture4"};

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

QList<Form *> GameInvariants::programWindows()
{
    QList<Form *> forms;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<Form *>(widget))
            forms << form;
    }
    // Qt keeps its windows in a set, in the order of their addresses: by name, a seed plays
    // the same inputs in every run.
    std::stable_sort(forms.begin(), forms.end(), [](const Form *a, const Form *b) {
        return std::strcmp(a->formName(), b->formName()) < 0;
    });
    return forms;
}

Form *GameInvariants::visibleWindow()
{
    for (Form *form : programWindows()) {
        if (form->isVisible())
            return form;
    }
    return nullptr;
}

QStringList GameInvariants::check(const FormSet &forms, bool ended)
{
    QStringList found;
    QStringList shown;
    QHash<QString, int> instances;
    for (Form *form : programWindows()) {
        const QString name = QString::fromLatin1(form->formName());
        if (form->isVisible())
            shown << name;
        if (++instances[name] == 2)
            found << QStringLiteral("two %1 windows at once").arg(name);
    }
    // Message boxes are not forms; once the program has asked to end, it would be gone.
    if (!ended && shown.size() != 1)
        found << QStringLiteral("%1 windows visible (%2)").arg(shown.size()).arg(shown.join(u' '));

    if (Form *form = visibleWindow()) {
        // Keys go to the window's focus widget, shown or not: a button there would click on
        // Space or Enter where the player cannot see it.
        const QWidget *focus = form->focusWidget();
        if (qobject_cast<const QAbstractButton *>(focus) &&
            (!focus->isVisibleTo(form) || !focus->isEnabled()))
            found << QStringLiteral("focus of %1 on the %2 button %3")
                         .arg(QLatin1String(form->formName()),
                              focus->isEnabled() ? QStringLiteral("hidden")
                                                 : QStringLiteral("disabled"),
                              focus->objectName());
    }

    // The quiz window holds the game for the whole run: made once, then hidden and shown.
    Form *q = forms.find(QStringLiteral("Quiz"));
    if (quizSeen && !q)
        found << QStringLiteral("the quiz window is gone");
    else if (quizSeen && q != quiz)
        found << QStringLiteral("the quiz window was created anew");
    if (!q)
        return found;
    quiz = q;
    quizSeen = true;

    auto text = [q](const char *name) { return q->control<TextField>(name)->text(); };
    auto hidden = [q](const char *name) { return q->control<QWidget>(name)->isHidden(); };

    if (!hidden("Command4") && !hidden("Command6"))
        found << QStringLiteral("both \"nächste Frage\" buttons on show");
    int frames = 0;
    for (const char *frame : frameNames)
        frames += !hidden(frame);
    if (frames > 1)
        found << QStringLiteral("%1 animation frames on show").arg(frames);

    const auto count = forms::exactDecimal(text("Text3"), 0, rules::rungCount);
    if (!count)
        found << QStringLiteral("level counter Text3 is \"%1\"").arg(text("Text3"));
    const QString winnings = text("Text1");
    if (count && winnings != (*count == 0 ? QStringLiteral("0") : *rules::prizeFor(*count)))
        found << QStringLiteral("winnings \"%1\" at counter %2").arg(winnings).arg(*count);
    if (count && *count < counter)
        found << QStringLiteral("counter fell from %1 to %2").arg(counter).arg(*count);
    if (count)
        counter = *count;

    // The question number belongs to the level its label names; the label is that of the
    // question asked or, after a right answer, of the one answered.
    const QString number = text("Text2");
    const QString label = q->control<Label>("Label3")->text();
    if (number != QStringLiteral("0")) {
        static const QRegularExpression pattern(QStringLiteral("^([1-9][0-9]?)\\.Frage$"));
        const QRegularExpressionMatch match = pattern.match(label);
        const int level = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (level < 1 || level > rules::rungCount)
            found << QStringLiteral("question %1 under label \"%2\"").arg(number, label);
        else if (!forms::exactDecimal(number, bank::firstOfLevel(level), bank::lastOfLevel(level)))
            found << QStringLiteral("question %1 is not of the level \"%2\"").arg(number, label);
        else if (count && level != *count && level != *count + 1)
            found << QStringLiteral("label \"%1\" at counter %2").arg(label).arg(*count);
    }

    if (!hidden("Command1") || !hidden("Image1")) {
        if (hasStarted)
            found << QStringLiteral("\"&Start\" or the title picture back after the start");
    } else {
        hasStarted = true;
    }

    // A set the player can answer with shows the question drawn, with that entry's captions.
    int setsOnShow = 0;
    const auto entry = forms::exactDecimal(number, 1, bank::entryCount);
    for (const auto &set : answerNames) {
        bool shows = false, usable = true;
        for (const char *name : set) {
            shows = shows || !hidden(name);
            usable = usable && !hidden(name) && q->control<QWidget>(name)->isEnabled();
        }
        setsOnShow += shows;
        if (!usable || !entry)
            continue;
        const bank::EntryTexts texts = *bank::texts(*entry);
        if (q->control<Label>("Label2")->text() != fromUtf8(texts.question))
            found << QStringLiteral("the question shown is not that of entry %1").arg(*entry);
        for (int letter = 0; letter < 4; ++letter) {
            if (q->control<CommandButton>(set[letter])->text() !=
                fromUtf8(texts.captions[std::size_t(letter)]))
                found << QStringLiteral("%1 does not show its caption of entry %2")
                             .arg(QLatin1String(set[letter]))
                             .arg(*entry);
        }
    }
    if (setsOnShow > 1)
        found << QStringLiteral("both answer sets on show");
    return found;
}
