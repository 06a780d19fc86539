// SPDX-License-Identifier: MIT
#pragma once

#include "services.h"

#include <QMessageBox>
#include <QPointer>
#include <random>

class AudioHost;
class QThread;

class DesktopServices : public Services
{
public:
    DesktopServices();
    ~DesktopServices() override;

    void messageBox(QWidget *owner, const QString &text) override;
    void prepareSound(const QString &clip) override;
    void playSound(const QString &clip) override;
    void endProgram() override;
    void reseedFromClock() override;
    double random() override;
    bool timersRun() const override { return true; }
    bool startProgram(const QString &path) override;

    // Ends the clips and their thread; false if the thread is still held after waitMs (a
    // negative wait waits as long as it takes).
    bool stopAudio(int waitMs);

private:
    // The clips play on a thread of their own: where the sound server takes a connection and
    // never answers, the audio layer waits half a minute for it, and the windows must not.
    QThread *audio;
    AudioHost *host;
    bool audioStopping = false;
    std::mt19937_64 generator;
    QPointer<QMessageBox> box; // a child of the window that last showed one
};
