// SPDX-License-Identifier: MIT
#include "quiz/rules.h"

#include "forms/numbers.h"
#include "quiz/questionbank.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rules {
namespace {

// Maps a count of right answers to a drawn entry, a prize or a question label. Rung k stands at
// index k - 1, so prizeFor indexes the ladder by count, while questionLabelFor searches it by
// text.
constexpr std::array<const char *, rungCount> ladder = {
    "100 DM",   "200 DM",    "300 DM",    "500 DM",    "1000 DM",
    "2000 DM",  "4000 DM",   "8000 DM",   "16000 DM",  "32000 DM",
    "64000 DM", "125000 DM", "250000 DM", "500000 DM", "1000000 DM"};

} // namespace

int draw(int rightAnswers, double r)
{
    // The clamp keeps a generator that can round up to 1.0 inside the level.
    const int offset = std::clamp(int(std::floor(bank::perLevel * r)), 0, bank::perLevel - 1);
    // After 3 right answers, r = 0 gives the first entry of level 4.
    return bank::firstOfLevel(rightAnswers + 1) + offset;
}

std::optional<QString> prizeFor(int rightAnswers)
{
    if (rightAnswers < 1 || rightAnswers > rungCount)
        return std::nullopt;
    return QString::fromLatin1(ladder[std::size_t(rightAnswers - 1)]);
}

QString questionLabel(int question)
{
    return forms::decimalText(question) + QStringLiteral(".Frage");
}

std::optional<QString> questionLabelFor(QStringView winnings, int first, int last)
{
    // "2000 DM" matches at k = 6 and gives "7.Frage"; both bounds must lie within 1 to rungCount.
    for (int k = first; k <= last; ++k) {
        if (winnings == QLatin1StringView(ladder[std::size_t(k - 1)]))
            return questionLabel(k + 1);
    }
    return std::nullopt;
}

} // namespace rules
