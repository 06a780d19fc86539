// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

// Numbers held as text, as the window system reads and writes them.
namespace forms {

// The numeric value of a text: leading blanks skipped, then digits up to the first other
// character; 0 where there are none.
double numericValue(QStringView text);

// The decimal digits alone, as every number is written into a text field.
QString decimalText(int value);

// The n from first to last whose decimal text is exactly the given text.
std::optional<int> exactDecimal(QStringView text, int first, int last);

} // namespace forms
