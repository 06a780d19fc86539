// SPDX-License-Identifier: MIT
#include "desktopservices.h"

#include "clipplayer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QThread>
#include <chrono>
#include <dlfcn.h>
#include <memory>
#include <vector>

namespace {

// Where the dynamic linker would look for a library of the program's: its run path ($ORIGIN
// resolved) among the rest. Asked for, rather than left to dlopen, whose search goes from the
// place of its caller, and a library that wraps dlopen (a sanitizer, a profiler) is that caller.
QStringList librarySearchPath()
{
    void *program = dlopen(nullptr, RTLD_LAZY);
    Dl_serinfo size{};
    if (!program || dlinfo(program, RTLD_DI_SERINFOSIZE, &size) != 0)
        return {};
    std::vector<Dl_serinfo> buffer(size.dls_size / sizeof(Dl_serinfo) + 1);
    Dl_serinfo *info = buffer.data();
    *info = size;
    if (dlinfo(program, RTLD_DI_SERINFO, info) != 0)
        return {};
    QStringList folders;
    for (unsigned i = 0; i < info->dls_cnt; ++i)
        folders.append(QFile::decodeName(info->dls_serpath[i].dls_name));
    return folders;
}

ClipPlayer *loadClipPlayer()
{
    // Never unloaded: Qt Multimedia keeps its engine until the program ends.
    for (const QString &folder : librarySearchPath()) {
        const QString path = folder + QStringLiteral("/" ZAFFIRA_SOUND_MODULE);
        if (!QFileInfo(path).isFile())
            continue;
        void *module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            qWarning("no sound: %s", dlerror());
            return nullptr;
        }
        auto *make = reinterpret_cast<MakeClipPlayer *>(dlsym(module, makeClipPlayerName));
        return make ? make() : nullptr;
    }
    qWarning("no sound: %s not found", ZAFFIRA_SOUND_MODULE);
    return nullptr;
}

} // namespace

// The audio thread's end of the services: it loads the sound module for the first clip asked for
// and keeps its player.
class AudioHost : public QObject
{
public:
    ClipPlayer *player()
    {
        if (!loaded) {
            loaded = true;
            clips.reset(loadClipPlayer());
        }
        return clips.get();
    }

    // The clips go while the thread's loop still runs, to finish what they leave to be deleted
    // later; then the thread ends.
    void stop()
    {
        clips.reset();
        QMetaObject::invokeMethod(
            this, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    }

private:
    bool loaded = false;
    std::unique_ptr<ClipPlayer> clips;
};

DesktopServices::DesktopServices() : audio(new QThread), host(new AudioHost)
{
    reseedFromClock();
    audio->setObjectName(QStringLiteral("audio"));
    host->moveToThread(audio);
    QObject::connect(audio, &QThread::finished, host, &QObject::deleteLater);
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
        QMetaObject::invokeMethod(host, [host = host] { host->stop(); });
    }
    return audio->wait(QDeadlineTimer(waitMs));
}

void DesktopServices::messageBox(QWidget *owner, const QString &text)
{
    // One box per window, kept hidden between answers: building and mapping a new window for
    // every answer took longer than the rest of the answer's handler.
    if (!box || box->parentWidget() != owner) {
        delete box.data();
        box = new QMessageBox(QMessageBox::NoIcon, applicationTitle(), QString(),
                              QMessageBox::NoButton, owner);
        // A plain OK, as the original boxes had, and room enough for the title to show in full.
        box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
            label->setMinimumWidth(label->fontMetrics().horizontalAdvance(applicationTitle()) * 2);
    }
    box->setText(text);
    box->exec();
}

void DesktopServices::prepareSound(const QString &clip)
{
    QMetaObject::invokeMethod(host, [host = host, clip] {
        if (ClipPlayer *player = host->player())
            player->prepare(clip);
    });
}

void DesktopServices::playSound(const QString &clip)
{
    QMetaObject::invokeMethod(host, [host = host, clip] {
        if (ClipPlayer *player = host->player())
            player->play(clip);
    });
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
