// SPDX-License-Identifier: MIT
#include "quiz/questionbank.h"

namespace bank {
namespace {

// Texts and right letters lie in two constant tables in the same order, both reached by a question
// number that counts from 1. Each lookup checks the number first and gives nothing outside the
// range, so no index leaves its table. Entries must stay in step with the letters: moving a
// question means moving its letter too.
constexpr std::array<EntryTexts, entryCount> entries = {{
#include "bank/levels_01_03.inc"
#include "bank/levels_04_06.inc"
#include "bank/levels_07_09.inc"
#include "bank/levels_10_12.inc"
#include "bank/levels_13_15.inc"
}};

// The right letters, level by level; kept apart from the texts, as the showing never needs them.
constexpr std::string_view answerKey = "DACBDCBABBDCBCDADABD"  // 1
                                       "ACDBDBACCADBBCBCDCAC"  // 2
                                       "BBDCACBBDDBDBDCBDAAB"  // 3
                                       "CDBCAACBCDBDACCADADB"  // 4
                                       "ADACDACDACDADCBCBDBD"  // 5
                                       "DABBCACAABCBDADBDACC"  // 6
                                       "ADDACDBAACDBABCBDABD"  // 7
                                       "BACCDABABABABACDCBDA"  // 8
                                       "DCDBDBCABCCCDCBDCDCD"  // 9
                                       "DACDBBCABBCDBCDDADAD"  // 10
                                       "ADBACADBCDABADBCACAD"  // 11
                                       "CBACDCACDDCDBDAABDCB"  // 12
                                       "BDBCDACADADCCADCADBD"  // 13
                                       "DBACBACACDADBADCADBD"  // 14
                                       "BCADCBCABDBCACDBCCDA"; // 15
// A letter dropped from one row would shift the answers of all later questions; the length check
// stops the build instead.
static_assert(answerKey.size() == entryCount);

constexpr bool inBank(int number)
{
    return number >= 1 && number <= entryCount;
}

} // namespace

std::optional<EntryTexts> texts(int number)
{
    if (!inBank(number))
        return std::nullopt;
    // The copy holds views into constant data, so it stays valid for the program's life.
    return entries[std::size_t(number - 1)];
}

std::optional<char> rightLetter(int number)
{
    if (!inBank(number))
        return std::nullopt;
    // Question 21 reads index 20, the first letter of the second row: A.
    return answerKey[std::size_t(number - 1)];
}

} // namespace bank
