/*
 * Runs the server binary as a child process and finds out from its log when and on which port it
 * listens. The constructor makes sure of the certificate, forks, and polls the log until the ready
 * line appears or the child exits. The certificate is made with the openssl command once per
 * process and shared by all servers, while each server has its own folder for log and database.
 * Stop ends the child, reaps it and returns the log; the destructor calls it too.
 */
#include "net/LeaderboardServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace rv::test {

namespace {

// The port number follows directly after this text in the server's log, so the wording must match
// what the server prints.
const std::string READY = "listening on https://127.0.0.1:";

// A file that does not exist yet gives an empty string, which lets the constructor poll before the
// child has made its log.
std::string ReadAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The command goes through the shell with its output discarded, so the exception names the command
// as the only clue to a failure.
void Run(const std::string& command) {
    if (std::system((command + " >/dev/null 2>&1").c_str()) != 0)
        throw std::runtime_error("LeaderboardServer: failed: " + command);
}

// One authority and one server certificate for 127.0.0.1 per test process.
struct Certificate {
    // Must stay the first member: the paths below are built from it, and members are initialized
    // in order of declaration.
    ScratchDir dir;
    std::string ca = (dir.Path() / "ca.pem").string();
    std::string cert = (dir.Path() / "server.pem").string();
    std::string key = (dir.Path() / "server.key").string();

    // The order is fixed: the authority first, then the server's key and request, then the
    // certificate signed with the authority's key.
    Certificate() {
        const std::string folder = dir.Path().string();
        // The address has to be in subjectAltName, since that is where clients look for an IP
        // address. The stream closes with the statement, before openssl reads the file.
        std::ofstream(folder + "/server.ext") << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
                                                 "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n";
        // -nodes leaves the keys without a passphrase, so nothing waits for input.
        const std::string ec = "-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        Run("openssl req -x509 " + ec + " -keyout '" + folder + "/ca.key' -out '" + ca +
            "' -days 2 -subj '/CN=Ravenous client test CA'");
        Run("openssl req " + ec + " -keyout '" + key + "' -out '" + folder +
            "/server.csr' -subj '/CN=127.0.0.1'");
        Run("openssl x509 -req -in '" + folder + "/server.csr' -CA '" + ca + "' -CAkey '" + folder +
            "/ca.key' -CAcreateserial -out '" + cert + "' -days 2 -extfile '" + folder + "/server.ext'");
    }
};

// Made on the first call and kept until the process ends. If making it throws, the next call tries
// again.
const Certificate& TheCertificate() {
    static const auto certificate = std::make_unique<Certificate>();
    return *certificate;
}

}  // namespace

std::string LeaderboardServer::Binary() {
    // Linux only. A test at <build>/tests/name leads two levels up to <build> and from there to
    // server/ravenous-server.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return (self.parent_path().parent_path() / "server" / "ravenous-server").string();
}

const std::string& LeaderboardServer::CaFile() {
    return TheCertificate().ca;
}

LeaderboardServer::LeaderboardServer(const std::vector<std::string>& extraArgs)
    : logFile((dir.Path() / "server.log").string()) {
    const std::string binary = Binary();
    if (!std::filesystem::exists(binary))
        throw std::runtime_error("LeaderboardServer: " + binary +
                                 " is missing; build the ravenous-server target");
    const Certificate& c = TheCertificate();
    // Port 0 lets the system choose a free port, so several servers can run side by side.
    std::vector<std::string> args = {binary,
                                     "--port",
                                     "0",
                                     "--cert-file",
                                     c.cert,
                                     "--key-file",
                                     c.key,
                                     "--database",
                                     (dir.Path() / "leaderboard.db").string(),
                                     "--threads",
                                     "64",
                                     "--db-readers",
                                     "2",
                                     "--keep-alive-timeout",
                                     "1"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    // The pointers lead into the strings of args, which must not change from here until execv.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Everything that allocates is done before the fork, so the child only makes plain system
    // calls before it turns into the server.
    pid = fork();
    if (pid < 0)
        throw std::runtime_error("LeaderboardServer: fork failed");
    if (pid == 0) {
        const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output copied
        // from the test process.
        _exit(127);
    }
    // Startup is bounded by its own log line, not by a clock the test asserts on.
    for (int i = 0; i < 2000; ++i) {
        const std::string text = ReadAll(logFile);
        if (const size_t at = text.find(READY); at != std::string::npos) {
            port = std::stoi(text.substr(at + READY.size()));
            return;
        }
        int status = 0;
        // A child that has exited is reported at once with its log instead of after the full wait
        // of at least 2000 x 10 ms = 20 s.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            throw std::runtime_error("LeaderboardServer: the server exited: " + text);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Needed here because the destructor does not run when a constructor throws.
    Stop();
    throw std::runtime_error("LeaderboardServer: the server did not start");
}

LeaderboardServer::~LeaderboardServer() {
    Stop();
}

std::string LeaderboardServer::Stop() {
    // A second call finds pid at -1 and just reads the log again. Waiting for the child before
    // reading means that its last lines are included.
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }
    return ReadAll(logFile);
}

}  // namespace rv::test
