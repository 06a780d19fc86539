// SPDX-License-Identifier: MIT
#pragma once

#include "forms/services.h"

#include <QRandomGenerator>
#include <memory>

class QThread;

namespace forms {

class AudioHost;

class DesktopServices : public Services
{
public:
    // Message boxes bear the program's title.
    explicit DesktopServices(QString title);
    ~DesktopServices() override;
    Q_DISABLE_COPY_MOVE(DesktopServices)

    void messageBox(QWidget *owner, const QString &text) override;
    void prepareSound(const QString &clip) override;
    void playSound(const QString &clip) override;
    void endProgram() override;
    void reseedFromClock() override;
    double random() override;
    bool timersRun() const override { return true; }
    bool startProgram(const QString &path) override;

    // Ends the clips and their thread, and refuses any clip asked for later; false if the thread
    // is still held after waitMs.
    bool stopAudio(int waitMs);

    // How long the end of the services waits for the audio thread.
    static constexpr int audioStopMs = 2000;

private:
    // The clips play on a thread of their own: where the sound server takes a connection and
    // never answers, the audio layer waits half a minute for it, and the windows must not.
    std::unique_ptr<QThread> audio;
    AudioHost *host; // lives on the audio thread, which deletes it as it ends
    bool audioStopping = false;
    QRandomGenerator generator;
    const QString title;
};

} // namespace forms
