// SPDX-License-Identifier: MIT
// Prints the question bank, one entry a line, so that the end-to-end tests can answer what they
// read on screen: number, question, captions A to D and the right letter, split by tabs.
#include "quiz/questionbank.h"

#include <cstdio>
#include <string_view>

int main()
{
    auto put = [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); };
    for (int number = 1; number <= bank::entryCount; ++number) {
        const auto entry = bank::texts(number);
        const auto letter = bank::rightLetter(number);
        if (!entry || !letter)
            return 1;
        std::printf("%d\t", number);
        put(entry->question);
        for (std::string_view caption : entry->captions) {
            put("\t");
            put(caption);
        }
        std::printf("\t%c\n", *letter);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
