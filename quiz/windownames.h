// SPDX-License-Identifier: MIT
#pragma once

#include <QLatin1StringView>

// The game's five windows by the names they are defined, shown and found by. The quiz window
// opens the side windows by name, and they reach it by name, without knowing each other's classes.
namespace windowNames {
inline constexpr QLatin1StringView start("Start");
inline constexpr QLatin1StringView quiz("Quiz");
inline constexpr QLatin1StringView gameOver("Ende");
inline constexpr QLatin1StringView rules("Regeln");
inline constexpr QLatin1StringView about("Info");
} // namespace windowNames
