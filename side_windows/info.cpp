// SPDX-License-Identifier: MIT
#include "side_windows/info.h"

#include "forms/controls.h"
#include "forms/formset.h"
#include "forms/services.h"
#include "quiz/windownames.h"

#include <QDir>
#include <QFileInfo>

using namespace forms;

namespace {

// Shows the about window and can start the system information program. The window is opened in
// place of the quiz window, which cmdOK_Click brings back before unloading this one. StartSysInfo
// looks up the program's path in the registry passed to the constructor, tries two keys in turn
// and shows a message if neither leads to a started program.
constexpr FormSpec windowSpec = {
    windowNames::about.data(), "Info", 5520, 2865, BorderStyle::FixedSingle, true,
    ":/assets/about.ico"};

using K = ControlKind;

// Front to back; the picture box and the button lie over the rest.
// clang-format off
const ControlSpec controls[] = {
    {.name = "Picture1", .kind = K::PictureBox, .left = 3960, .top = 720, .width = 1455, .height = 1335, .source = ":/assets/logo.bmp", .tab = 1},
    {.name = "cmdOK", .kind = K::CommandButton, .left = 4080, .top = 2280, .width = 1140, .height = 465, .text = "&OK", .toolTip = "zurück zum Spiel", .tab = 0, .defaultButton = true, .cancelButton = true},
    {.name = "Image1", .kind = K::Image, .left = 1320, .top = 2040, .width = 1200, .height = 720, .source = ":/assets/title_picture.bmp", .stretch = true},
    {.name = "Line1(1)", .kind = K::Line, .from = {120, 1560}, .to = {3720, 1560}, .fore = 0x00808080, .lineWidth = 1},
    {.name = "lblDescription", .kind = K::Label, .left = 1200, .top = 960, .width = 3165, .height = 450, .text = "Ein Quizspiel um 1.000.000 DM\nin fünfzehn Fragen.", .fore = vb::white, .back = vb::black, .opaque = true},
    {.name = "lblTitle", .kind = K::Label, .left = 120, .top = 120, .width = 4485, .height = 555, .text = "Die Zaffira", .font = {"Arial", 20.25, true}, .fore = vb::white, .back = vb::black, .opaque = true},
    {.name = "Line1(0)", .kind = K::Line, .from = {120, 1560}, .to = {3720, 1560}, .fore = vb::white, .lineWidth = 2},
    {.name = "lblVersion", .kind = K::Label, .left = 1200, .top = 720, .width = 1005, .height = 225, .text = "Version 4.1", .fore = vb::white, .back = vb::black, .opaque = true},
};
// clang-format on

// The registry speaks the ANSI code page; paths in it use backslashes.
QString platformPath(const std::string &path)
{
    QString text = QString::fromLatin1(path.data(), qsizetype(path.size()));
#ifndef Q_OS_WIN
    // Outside Windows a backslash is an ordinary character in a file name, so cleanPath would not
    // see the folders: "a\b" has to become "a/b" first.
    text.replace(u'\\', u'/');
#endif
    return QDir::cleanPath(text);
}

} // namespace

// The registry is kept by reference and must outlive this window.
Info::Info(FormSet &formSet, registry::Registry &systemRegistry)
    : Form(formSet, windowSpec, controls), systemRegistry(systemRegistry)
{
    connect(control<CommandButton>("cmdOK"), &QPushButton::clicked, this, &Info::cmdOK_Click);
}

// Shows the quiz first, so that a window is in view before this one goes.
void Info::cmdOK_Click()
{
    if (Form *quiz = formSet().find(windowNames::quiz))
        quiz->show();
    unload();
}

// Looks first for the program's full path, then for the folder it lies in. An empty program name
// stands for "not found" throughout.
void Info::StartSysInfo()
{
    registry::Handle root = registry::HKEY_LOCAL_MACHINE;
    // A failed lookup clears this text, so the second one starts from empty.
    std::string path;
    QString program;
    try {
        // Key and value are named variables because GetKeyValue takes them by non-const reference.
        std::string key = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
        std::string value = "PATH";
        if (GetKeyValue(root, key, value, path)) {
            program = platformPath(path);
        } else {
            // This value holds only a folder, so the file name is added below.
            key = "SOFTWARE\\Microsoft\\Shared Tools Location";
            value = "MSINFO";
            if (GetKeyValue(root, key, value, path)) {
                // A plain file test: no wildcard in the registry's text can pick another file.
                const QString candidate = platformPath(path + "\\MSINFO32.EXE");
                if (QFileInfo(candidate).isFile())
                    program = candidate;
            }
        }
    } catch (const registry::KeyValueError &) {
        // An empty registry value raises this error. If the first lookup does so, the second is
        // not tried.
        program.clear();
    }
    // A program that cannot be started ends in the same message as one that was not found.
    if (!program.isEmpty() && services().startProgram(program))
        return;
    services().messageBox(
        this, QStringLiteral("System-Informationen sind augenblicklich nicht verfügbar."));
}

bool Info::GetKeyValue(registry::Handle &KeyRoot, std::string &KeyName, std::string &SubKeyRef,
                       std::string &KeyVal)
{
    return registry::getKeyValue(systemRegistry, KeyRoot, KeyName, SubKeyRef, KeyVal);
}
