// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <optional>
#include <string_view>

// The 300 questions of the game, 20 a level, fixed in the program. Texts are UTF-8.
namespace bank {

inline constexpr int entryCount = 300;
inline constexpr int perLevel = 20;
inline constexpr int levelCount = 15;

struct EntryTexts
{
    std::string_view question;
    std::array<std::string_view, 4> captions; // A, B, C, D, each with its "A: " prefix
};

// Numbers outside 1 to 300 have no entry.
std::optional<EntryTexts> texts(int number);
std::optional<char> rightLetter(int number);

constexpr int levelOf(int number)
{
    return (number - 1) / perLevel + 1;
}
constexpr int firstOfLevel(int level)
{
    return perLevel * (level - 1) + 1;
}
constexpr int lastOfLevel(int level)
{
    return perLevel * level;
}

} // namespace bank
