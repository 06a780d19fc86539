// SPDX-License-Identifier: MIT
#include "desktopservices.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QSoundEffect>
#include <QThread>
#include <QUrl>
#include <chrono>

// The clips, each loaded once and kept, living on the audio thread.
class ClipPlayer : public QObject
{
public:
    // The clips go while the thread's loop still runs, to finish what they leave to be deleted
    // later; then the thread ends.
    void stop()
    {
        qDeleteAll(effects);
        effects.clear();
        QMetaObject::invokeMethod(
            this, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    }

    void prepare(const QString &clip) { effect(clip); }
    void play(const QString &clip) { effect(clip)->play(); }

private:
    QSoundEffect *effect(const QString &clip)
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

    QHash<QString, QSoundEffect *> effects;
};

DesktopServices::DesktopServices() : audio(new QThread), clips(new ClipPlayer)
{
    reseedFromClock();
    audio->setObjectName(QStringLiteral("audio"));
    clips->moveToThread(audio);
    QObject::connect(audio, &QThread::finished, clips, &QObject::deleteLater);
    audio->start();
}

DesktopServices::~DesktopServices()
{
    stopAudio(-1);
    delete audio;
}

bool DesktopServices::stopAudio(int waitMs)
{
    if (!audioStopping) {
        audioStopping = true;
        QMetaObject::invokeMethod(clips, [player = clips] { player->stop(); });
    }
    return audio->wait(QDeadlineTimer(waitMs));
}

void DesktopServices::messageBox(QWidget *owner, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::NoButton, owner);
    // A plain OK, as the original boxes had, and room enough for the title to show in full.
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(applicationTitle()) * 2);
    box.exec();
}

void DesktopServices::prepareSound(const QString &clip)
{
    QMetaObject::invokeMethod(clips, [player = clips, clip] { player->prepare(clip); });
}

void DesktopServices::playSound(const QString &clip)
{
    QMetaObject::invokeMethod(clips, [player = clips, clip] { player->play(clip); });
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
