// SPDX-License-Identifier: MIT
#pragma once

class FormRegistry;

namespace registry {
class Registry;
}

// Makes the game's five windows known by name; the program then shows "Start".
void defineWindows(FormRegistry &forms, registry::Registry &keys);
