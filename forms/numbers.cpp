// SPDX-License-Identifier: MIT
#include "forms/numbers.h"

#include <algorithm>

namespace forms {

// Text is read in two ways: numericValue takes the leading digits and cannot fail, so "12a3" gives
// 12, while exactDecimal refuses whatever decimalText would not write for a non-negative number in
// range.
double numericValue(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    double value = 0;
    // isDigit also accepts digits of other scripts; the bound keeps to ASCII.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return value;
}

QString decimalText(int value)
{
    return QString::number(value);
}

std::optional<int> exactDecimal(QStringView text, int first, int last)
{
    // Nine digits always fit an int.
    const bool digitsOnly =
        !text.isEmpty() && text.size() <= 9 &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // "0" passes, "07" does not.
    if (!digitsOnly || (text.size() > 1 && text[0] == u'0'))
        return std::nullopt;
    const int value = text.toInt();
    if (value < first || value > last)
        return std::nullopt;
    return value;
}

} // namespace forms
