// SPDX-License-Identifier: MIT
#pragma once

#include "services.h"

#include <QHash>
#include <memory>
#include <random>

class QSoundEffect;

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

private:
    QSoundEffect *effect(const QString &clip);

    QHash<QString, QSoundEffect *> effects;
    std::mt19937_64 generator;
};
