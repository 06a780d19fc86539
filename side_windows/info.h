// SPDX-License-Identifier: MIT
#pragma once

#include "forms/form.h"
#include "side_windows/registry.h"

#include <string>

// About the game; it also finds the platform's system information program and starts it.
class Info : public forms::Form
{
    Q_OBJECT
public:
    Info(forms::FormSet &formSet, registry::Registry &systemRegistry);

    void cmdOK_Click();

    void StartSysInfo();
    bool GetKeyValue(registry::Handle &KeyRoot, std::string &KeyName, std::string &SubKeyRef,
                     std::string &KeyVal);

protected:
    // Closed by its close box, it leads back as "OK" does, so that a window stays in view.
    void closedByPlayer() override { cmdOK_Click(); }

private:
    registry::Registry &systemRegistry;
};
