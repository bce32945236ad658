/*
 * Forks and executes the server with its output sent to a log file, then polls that file for the
 * line that names the port. The constructor returns only once the port is known and throws
 * otherwise. A positive `pid` means a child that still has to be reaped; Kill and the early-exit
 * path reset it to -1, so no signal goes to a number the system may have reused.
 */
#include "ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace rv::server {
namespace {

const std::string READY = "listening on https://127.0.0.1:";

}  // namespace

ServerProcess::ServerProcess(const std::string& binary, const std::vector<std::string>& args,
                             const std::string& logFile) {
    // Opened at its end, so the position is the current length. The search starts there, or a
    // ready line from an earlier run in the same log would give a stale port.
    std::ifstream existing(logFile, std::ios::ate);
    const auto logStart = existing ? static_cast<std::streamoff>(existing.tellg()) : 0;
    existing.close();

    std::vector<std::string> argvStrings = {binary};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    // These pointers refer into argvStrings, which must not change before execv; the list has to
    // end with a null pointer.
    std::vector<char*> argv;
    for (auto& s : argvStrings)
        argv.push_back(s.data());
    argv.push_back(nullptr);

    pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream log(logFile);
        log.seekg(logStart);
        std::stringstream text;
        text << log.rdbuf();
        const std::string s = text.str();
        const auto at = s.find(READY);
        if (at != std::string::npos) {
            // stoi stops at the first character that is not a digit, so text after the port does
            // no harm.
            port = std::stoi(s.substr(at + READY.size()));
            return;
        }
        // WNOHANG makes this a poll, so a server that dies early is reported at once and not after
        // 20 seconds.
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            throw std::runtime_error("server exited before listening; see " + logFile);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A throwing constructor never gets its destructor run, so the child must be ended here.
    Kill(SIGKILL);
    throw std::runtime_error("server did not report its port; see " + logFile);
}

ServerProcess::~ServerProcess() {
    if (pid > 0)
        Kill(SIGTERM);
}

std::int64_t ServerProcess::ResidentBytes() const {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel gives the figure in kB: "VmRSS: 2048 kB" becomes 2,097,152 bytes.
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

// Waits without a time limit, so a signal the child ignores blocks the caller. With no child left
// it returns 0.
int ServerProcess::Kill(int signal) {
    if (pid <= 0)
        return 0;
    ::kill(pid, signal);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    return status;
}

}  // namespace rv::server
