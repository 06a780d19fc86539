// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

// Plays the windows' sound clips, named by their resource paths. It is built as a module of its
// own that the audio thread loads when the first clip is asked for, so that starting the program
// does not wait for Qt Multimedia and the sound server's libraries to be loaded.
class ClipPlayer
{
public:
    virtual ~ClipPlayer() = default;

    // Loads a clip and opens its way to the sound server, so that playing it starts at once.
    virtual void prepare(const QString &clip) = 0;
    // Plays a clip from its start, cutting its own earlier play short; never waits for it.
    virtual void play(const QString &clip) = 0;
};

// The module's one entry point, looked up by this name.
using MakeClipPlayer = ClipPlayer *();
inline constexpr char makeClipPlayerName[] = "zaffira_make_clip_player";
