// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// The game's rules, apart from any window: the draw, the prize ladder, the question labels.
namespace rules {

// The entry of level k + 1 that a pseudo-random r (0 <= r < 1) picks after k right answers.
int draw(int rightAnswers, double r);

// The winnings text after 1 to 15 right answers.
std::optional<QString> prizeFor(int rightAnswers);

inline constexpr int rungCount = 15;
inline constexpr int changeOverAfter = 6; // right answers before the second button set serves

// "2.Frage" after "100 DM" and so on: the label of the question that follows the winnings shown,
// for winnings after first to last right answers.
std::optional<QString> questionLabelFor(QStringView winnings, int first, int last);
QString questionLabel(int question);

} // namespace rules
