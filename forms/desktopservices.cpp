// SPDX-License-Identifier: MIT
#include "forms/desktopservices.h"

#include "forms/soundclips.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QProcess>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <random>
#include <utility>

namespace forms {

namespace {

// The title in the desktop's title font, bold as title bars have it, with room for the window's
// icon and three buttons beside it, each about as wide as the bar is high.
int captionWidth(const QString &title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int bar = metrics.height() + 8;
    return metrics.horizontalAdvance(title) + 4 * bar;
}

// A plain box: its text and an OK button, no icon, and wide enough for the window manager to show
// its whole caption: Qt's own box leaves 50 pixels beside the title, too few for openbox.
class MessageBox : public QDialog
{
public:
    MessageBox(QWidget *owner, const QString &title, const QString &text) : QDialog(owner)
    {
        setWindowTitle(title);
        auto *label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        auto *buttons = new QDialogButtonBox(this);
        buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        buttons->setCenterButtons(true);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(label);
        layout->addWidget(buttons);
        const QSize natural = sizeHint();
        setFixedSize(std::max(natural.width(), captionWidth(windowTitle())), natural.height());
    }
};

} // namespace

// The audio thread's end of the services: the clips are made, played and destroyed there.
class AudioHost : public QObject
{
public:
    template <class Request> void post(Request request)
    {
        QMetaObject::invokeMethod(this, [this, request] {
            if (clips)
                request(*clips);
        });
    }

    // The clips go while the thread's loop still runs, to finish what they leave to be deleted
    // later; then the thread ends.
    void stop()
    {
        QMetaObject::invokeMethod(this, [this] {
            clips.reset();
            QThread::currentThread()->quit();
        });
    }

private:
    std::unique_ptr<SoundClips> clips = std::make_unique<SoundClips>();
};

DesktopServices::DesktopServices(QString title)
    : audio(std::make_unique<QThread>()), host(new AudioHost), title(std::move(title))
{
    reseedFromClock();
    audio->setObjectName(QStringLiteral("audio"));
    host->moveToThread(audio.get());
    QObject::connect(audio.get(), &QThread::finished, host, &QObject::deleteLater);
    audio->start();
    // A broken recording is reported as the program starts, not when its window first plays it.
    host->post([](SoundClips &) { SoundClips::checkRecordings(); });
}

DesktopServices::~DesktopServices()
{
    // A thread that a hung sound server still holds cannot be deleted: it is left to the end of
    // the process, with its host.
    if (!stopAudio(audioStopMs)) {
        qWarning("sound: the audio thread is held up; left behind");
        (void)audio.release();
    }
}

bool DesktopServices::stopAudio(int waitMs)
{
    if (!std::exchange(audioStopping, true))
        host->stop();
    return audio->wait(QDeadlineTimer(waitMs));
}

void DesktopServices::messageBox(QWidget *owner, const QString &text)
{
    MessageBox(owner, title, text).exec();
}

void DesktopServices::prepareSound(const QString &clip)
{
    if (!audioStopping)
        host->post([clip](SoundClips &clips) { clips.prepare(clip); });
}

void DesktopServices::playSound(const QString &clip)
{
    if (!audioStopping)
        host->post([clip](SoundClips &clips) { clips.play(clip); });
}

void DesktopServices::endProgram()
{
    QCoreApplication::exit(0);
}

void DesktopServices::reseedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ns =
        std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    std::seed_seq seeds{std::uint32_t(ns), std::uint32_t(ns >> 32)};
    generator.seed(seeds);
}

double DesktopServices::random()
{
    return generator.generateDouble();
}

bool DesktopServices::startProgram(const QString &path)
{
    return QProcess::startDetached(path, {});
}

} // namespace forms
