// SPDX-License-Identifier: MIT
#pragma once

namespace forms {
class FormSet;
} // namespace forms

namespace registry {
class Registry;
}

// Makes the game's five windows known by name; the program then shows "Start".
void defineWindows(forms::FormSet &windows, registry::Registry &systemRegistry);
