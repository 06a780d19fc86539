// SPDX-License-Identifier: MIT
// Leaks one object of the game's window layer on purpose: the sanitized run expects the leak
// check to report it, which shows that the check is on where the other tests run.
#include "forms/controls.h"

#include <QCoreApplication>

using namespace forms;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    new Timer(nullptr, 100, false);
    return 0;
}
