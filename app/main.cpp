// SPDX-License-Identifier: MIT
#include "app/definewindows.h"
#include "forms/desktopservices.h"
#include "forms/formset.h"
#include "forms/look.h"
#include "quiz/windownames.h"
#include "side_windows/registry.h"

#include <QApplication>
#include <cstdlib>

using namespace forms;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    useProgramLook();
    // Windows hand over to each other; the program ends only when one of them ends it.
    QApplication::setQuitOnLastWindowClosed(false);

    DesktopServices services(QStringLiteral("Die Zaffira"));
    registry::MemoryRegistry systemRegistry; // this platform has no registry
    FormSet windows(services);
    defineWindows(windows, systemRegistry);
    windows.show(windowNames::start);
    const int code = app.exec();
    // A sound server that stopped answering can hold the audio thread for good; with nothing to
    // save, the program then leaves without it rather than hang after its last window.
    if (!services.stopAudio(DesktopServices::audioStopMs))
        std::_Exit(code);
    return code;
}
