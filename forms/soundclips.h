// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <map>
#include <memory>

namespace forms {

class Clip;

// The windows' sound clips, named by their resource paths, each played through a sink of Qt
// Multimedia straight from the recording in the program's resources. Made, used and destroyed on
// one thread, which the sound server may hold up.
class SoundClips
{
public:
    SoundClips();
    ~SoundClips();
    Q_DISABLE_COPY_MOVE(SoundClips)

    // Reports every wave recording among the program's resources that cannot be played where it
    // lies.
    static void checkRecordings();

    // Loads a clip and opens its way to the sound server, so that playing it starts at once; a
    // recording that cannot be played where it lies is reported.
    void prepare(const QString &path);
    // Plays a clip from its start, cutting its own earlier play short; never waits for it.
    void play(const QString &path);

private:
    Clip &clipFor(const QString &path);

    std::map<QString, std::unique_ptr<Clip>> clips;
};

} // namespace forms
