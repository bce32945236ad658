// ravenous-server: the leaderboard server the game talks to.
#include <signal.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Avatars.h"
#include "HttpServer.h"
#include "PrivateFiles.h"
#include "Settings.h"
#include "SignCommand.h"
#include "SqliteStore.h"

// Exit codes: 0 for a normal stop, help or a finished sign command, 1 when starting or running the
// server throws, 2 for bad arguments or settings.
int main(int argc, char** argv) {
    using namespace rv::server;
    if (argc > 1 && std::string(argv[1]) == "sign") {
        try {
            // Skips the program name and the word "sign", so the command sees just its own
            // arguments.
            std::puts(SignCommand::Run(std::vector<std::string>(argv + 2, argv + argc)).c_str());
            return 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "ravenous-server sign: %s\n", e.what());
            return 2;
        }
    }
    Settings settings;
    try {
        bool help = false;
        settings = Settings::FromCommandLine(argc, argv, help);
        if (help) {
            std::fputs(Settings::HelpText().c_str(), stdout);
            return 0;
        }
        settings.Validate();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ravenous-server: %s\n", e.what());
        return 2;
    }

    // Block the stop signals in every thread so one waiting thread receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the mask of its creator, so this has to come before the store, the
    // server and the stopper thread are created.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    try {
        PrivateFiles::Prepare(settings.database);
        // Declared before the server that uses it, so it is destroyed after the server.
        SqliteStore store(
            {settings.database, settings.dbReaders, settings.tokensPerPlayer, Avatars::Count()});
        HttpServer server(settings, store, &HttpServer::SystemClock);
        // Binding comes before the stopper thread exists: if it throws, no joinable thread is left
        // to be destroyed, which would terminate the process.
        server.Bind();
        std::thread stopper([&] {
            int received = 0;
            sigwait(&stopSignals, &received);
            std::fprintf(stderr, "stopping on signal %d\n", received);
            server.Stop();
        });
        std::fprintf(stderr, "ravenous-server listening on %s, database %s, %d threads\n",
                     server.Origin().c_str(), settings.database.c_str(), settings.threads);
        if (settings.plainHttp)
            std::fprintf(stderr, "warning: plain HTTP, for local development only\n");
        server.Run();
        // Run() also returns on a listening failure; wake the signal thread so it can be joined.
        pthread_kill(stopper.native_handle(), SIGTERM);
        // The thread refers to the server and the signal set on this stack, so it must end before
        // they go away.
        stopper.join();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ravenous-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
