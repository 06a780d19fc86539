// SPDX-License-Identifier: MIT
#include "desktopservices.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QProcess>
#include <QSoundEffect>
#include <QUrl>
#include <chrono>

DesktopServices::DesktopServices()
{
    reseedFromClock();
}

DesktopServices::~DesktopServices()
{
    qDeleteAll(effects);
}

void DesktopServices::messageBox(QWidget *owner, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok, owner);
    box.exec();
}

QSoundEffect *DesktopServices::effect(const QString &clip)
{
    QSoundEffect *&effect = effects[clip];
    // A clip that failed (the sound server went away) stays failed until it is made anew.
    if (effect && effect->status() == QSoundEffect::Error) {
        delete effect;
        effect = nullptr;
    }
    if (!effect) {
        effect = new QSoundEffect;
        effect->setSource(QUrl(QStringLiteral("qrc") + clip));
    }
    return effect;
}

void DesktopServices::prepareSound(const QString &clip)
{
    effect(clip);
}

void DesktopServices::playSound(const QString &clip)
{
    effect(clip)->play();
}

void DesktopServices::endProgram()
{
    QCoreApplication::exit(0);
}

void DesktopServices::reseedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    generator.seed(
        std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

double DesktopServices::random()
{
    // 53 random bits scaled by 2^-53: never rounds up to 1.0, unlike generate_canonical.
    return double(generator() >> 11) * 0x1.0p-53;
}

bool DesktopServices::startProgram(const QString &path)
{
    return QProcess::startDetached(path, {});
}
