// SPDX-License-Identifier: MIT
// The game with the real sound playback and a sound server that fails: none there, one that
// hangs up at once, one that never answers, one that answers nonsense. The fault is chosen by
// ZAFFIRA_SOUND_FAULT, for the audio layer connects once a process; the fake servers run here,
// on a socket of their own, so nothing outside the test is touched.
#include "app/definewindows.h"
#include "forms/desktopservices.h"
#include "playthrough.h"
#include "side_windows/registry.h"
#include "testservices.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace forms;

namespace {

// A sound server that accepts connections on a Unix socket and then fails each in its way.
class FaultyServer
{
public:
    enum class Fault
    {
        Missing,
        HangUp,
        Silent,
        Garbage
    };

    FaultyServer(Fault fault, const QString &path) : fault(fault)
    {
        if (fault == Fault::Missing)
            return; // nothing listens at the path
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray native = path.toLocal8Bit();
        qstrncpy(address.sun_path, native.constData(), sizeof address.sun_path);
        if (listener < 0 ||
            ::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) ||
            ::listen(listener, 16))
            qFatal("cannot listen on %s: %s", native.constData(), strerror(errno));
        worker = std::thread([this] { serve(); });
    }

    ~FaultyServer()
    {
        stop = true;
        if (worker.joinable())
            worker.join();
        if (listener >= 0)
            ::close(listener);
    }

    int connections() const { return accepted; }

    // Connections the server holds whose client still waits for an answer.
    int waitingClients()
    {
        std::lock_guard lock(guard);
        int waiting = 0;
        for (int client : open) {
            pollfd peer = {client, POLLRDHUP, 0};
            waiting += ::poll(&peer, 1, 0) == 0;
        }
        return waiting;
    }

private:
    void serve()
    {
        while (!stop) {
            pollfd waiting = {listener, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0)
                continue;
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++accepted;
            if (fault == Fault::HangUp) {
                ::close(client);
                continue;
            }
            if (fault == Fault::Garbage) {
                const char nonsense[] = "\xff\xff\xff\xff\x00\x00\x00\x07no sound server here";
                (void)!::write(client, nonsense, sizeof nonsense);
            }
            std::lock_guard lock(guard);
            open.push_back(client); // held open, never answered further
        }
        std::lock_guard lock(guard);
        for (int client : open)
            ::close(client);
    }

    const Fault fault;
    int listener = -1;
    std::thread worker;
    std::atomic<bool> stop = false;
    std::atomic<int> accepted = 0;
    std::mutex guard;
    std::vector<int> open;
};

// The real platform, but the boxes answer at once and the end is recorded, not carried out.
class DesktopWithoutDialogs : public DesktopServices
{
public:
    DesktopWithoutDialogs() : DesktopServices(QStringLiteral("Die Zaffira")) {}
    void messageBox(QWidget *, const QString &text) override { messages << text; }
    void endProgram() override { ++ends; }

    QStringList messages;
    int ends = 0;
};

struct DesktopProgram
{
    DesktopProgram() { defineWindows(forms, keys); }

    DesktopWithoutDialogs services;
    registry::MemoryRegistry keys;
    FormSet forms{services};
};

FaultyServer::Fault faultNamed(const QByteArray &name)
{
    if (name == "hangup")
        return FaultyServer::Fault::HangUp;
    if (name == "silent")
        return FaultyServer::Fault::Silent;
    if (name == "garbage")
        return FaultyServer::Fault::Garbage;
    if (name != "missing")
        qFatal("ZAFFIRA_SOUND_FAULT is missing, hangup, silent or garbage, not \"%s\"",
               name.constData());
    return FaultyServer::Fault::Missing;
}

} // namespace

// What Qt and the clip player said, from whichever thread: the audio layer reports a missing
// server, the clip player a recording that cannot play at all. Passed on to QtTest's own handler.
class Said
{
public:
    static void listen() { previous = qInstallMessageHandler(&Said::record); }

    static bool contains(QLatin1String text)
    {
        std::lock_guard lock(guard);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QString &line) { return line.contains(text); });
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        {
            std::lock_guard lock(guard);
            lines << text;
        }
        previous(type, context, text);
    }

    static inline QtMessageHandler previous = nullptr;
    static inline std::mutex guard;
    static inline QStringList lines;
};

class TestSoundFaults : public QObject
{
    Q_OBJECT

public:
    TestSoundFaults(FaultyServer::Fault fault, FaultyServer &server, QString socket)
        : fault(fault), server(server), socket(std::move(socket))
    {
    }

private:
    // Shows the first window, whose clip is the first to reach for the sound server, and waits
    // until the fault is met: else the game after it would test nothing. The audio layer connects
    // once a process, so each test runs in a process of its own.
    bool meetTheFault(DesktopProgram &program)
    {
        program.forms.show(QStringLiteral("Start"));
        return QTest::qWaitFor(
            [&] {
                switch (fault) {
                case FaultyServer::Fault::Missing:
                    return !QFileInfo::exists(socket) &&
                           Said::contains(QLatin1String("pa_context_connect() failed"));
                case FaultyServer::Fault::Silent:
                    return server.connections() > 0 &&
                           server.waitingClients() == server.connections();
                case FaultyServer::Fault::HangUp:
                case FaultyServer::Fault::Garbage:
                    return server.connections() > 0;
                }
                return false;
            },
            20000);
    }

    // The one fault a click could wait on: a server that never answers holds the audio layer for
    // half a minute. Its client still waiting after the game shows that the windows went on.
    bool noClickWaited()
    {
        return fault != FaultyServer::Fault::Silent ||
               server.waitingClients() == server.connections();
    }

    const FaultyServer::Fault fault;
    FaultyServer &server;
    const QString socket;

private slots:
    void initTestCase()
    {
        useProgramStyle();
        Said::listen();
    }

    // Every clip read where it lies: else no fault was tried at all.
    void cleanup()
    {
        QVERIFY2(!Said::contains(QLatin1String("cannot be played")), "a clip could not be played");
    }

    // The splash window's clip reaches the server first; the titles and the first question go on
    // while its client waits.
    void theWindowsDoNotWaitForAServerThatNeverAnswers()
    {
        QCOMPARE(fault, FaultyServer::Fault::Silent);
        DesktopProgram program;
        Playthrough player(program.forms, [&] { return program.services.ends > 0; });
        QVERIFY(meetTheFault(program));
        QVERIFY(player.throughTheTitles());
        QVERIFY(player.playTo(2));
        QVERIFY(noClickWaited());
        QVERIFY2(player.failures.isEmpty(), qPrintable(player.failures.join(u'\n')));
    }

    void aWholeGameToTheWin()
    {
        DesktopProgram program;
        Playthrough player(program.forms, [&] { return program.services.ends > 0; });
        QVERIFY(meetTheFault(program));
        QVERIFY(player.throughTheTitles());
        QVERIFY(player.visitRulesAndAbout());      // the navigation clip, twice
        QVERIFY(player.click("Quiz", "Command1")); // the start clip
        for (int question = 1; question <= questionCount; ++question) {
            QVERIFY(player.answer(true));
            if (question < questionCount)
                QVERIFY(player.next());
        }
        QCOMPARE(player.text("Text1"), QStringLiteral("1000000 DM"));
        player.tickAnimation(20);
        QVERIFY(player.click("Quiz", "Command2"));
        QCOMPARE(program.services.ends, 1);
        QVERIFY(noClickWaited());
        QVERIFY2(player.failures.isEmpty(), qPrintable(player.failures.join(u'\n')));
    }

    void aWholeGameToTheLoss()
    {
        DesktopProgram program;
        Playthrough player(program.forms, [&] { return program.services.ends > 0; });
        QVERIFY(meetTheFault(program));
        QVERIFY(player.throughTheTitles());
        QVERIFY(player.playTo(3));
        QVERIFY(player.answer(false)); // the game-over clip
        QVERIFY(player.window("Ende") && player.window("Ende")->isVisible());
        QVERIFY(player.click("Ende", "Command1"));
        QCOMPARE(program.services.ends, 1);
        QCOMPARE(program.services.messages.last(), QStringLiteral("Falsch"));
        QVERIFY(noClickWaited());
        QVERIFY2(player.failures.isEmpty(), qPrintable(player.failures.join(u'\n')));
    }

    // A player who clicks on faster than any clip plays: each play restarts a failed clip.
    void clipsPlayedAgainAndAgain()
    {
        DesktopProgram program;
        Playthrough player(program.forms, [&] { return program.services.ends > 0; });
        QVERIFY(meetTheFault(program));
        QVERIFY(player.throughTheTitles());
        for (int round = 0; round < 20; ++round) {
            QVERIFY(player.click("Quiz", round % 2 ? "Command3" : "Command5"));
            QVERIFY(player.click(round % 2 ? "Info" : "Regeln", round % 2 ? "cmdOK" : "Command1"));
        }
        QVERIFY(player.quiz()->isVisible());
        QVERIFY(noClickWaited());
        QVERIFY2(player.failures.isEmpty(), qPrintable(player.failures.join(u'\n')));
    }
};

int main(int argc, char *argv[])
{
    const QByteArray name = qgetenv("ZAFFIRA_SOUND_FAULT");
    const FaultyServer::Fault fault = faultNamed(name);
    QTemporaryDir runtime;
    if (!runtime.isValid())
        qFatal("no temporary directory");
    const QString socket = runtime.filePath(QStringLiteral("native"));
    // Only the socket given: no autospawned server, no user configuration, no cookie.
    QFile config(runtime.filePath(QStringLiteral("client.conf")));
    if (!config.open(QIODevice::WriteOnly) || config.write("autospawn = no\n") < 0)
        qFatal("cannot write the client configuration");
    config.close();
    qputenv("PULSE_SERVER", QByteArray("unix:") + socket.toLocal8Bit());
    qputenv("PULSE_CLIENTCONFIG", config.fileName().toLocal8Bit());
    qputenv("PULSE_COOKIE", runtime.filePath(QStringLiteral("cookie")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    FaultyServer server(fault, socket);

    QApplication app(argc, argv);
    TestSoundFaults test(fault, server, socket);
    return QTest::qExec(&test, argc, argv);
}

#include "tst_soundfaults.moc"
