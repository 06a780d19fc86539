// SPDX-License-Identifier: MIT
#include "desktopservices.h"
#include "formregistry.h"
#include "look.h"
#include "registry.h"
#include "windownames.h"
#include "windows.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useProgramLook();
    // Windows hand over to each other; the program ends only when one of them ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    DesktopServices services;
    registry::MemoryRegistry keys; // this platform has no registry
    FormRegistry forms(services);
    defineWindows(forms, keys);
    forms.show(windowNames::start);
    const int code = app.exec();
    // A sound server that stopped answering can hold the audio thread for good; with nothing to
    // save, the program then leaves without it rather than hang after its last window.
    if (!services.stopAudio(DesktopServices::audioStopMs))
        std::_Exit(code);
    return code;
}
