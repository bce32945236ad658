// ravenous-server run as a child process, so a test can kill it outright and start it again.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rv::server {

class ServerProcess {
public:
    // Starts `binary` with `args`, output appended to `logFile`, and waits until it reports its port.
    ServerProcess(const std::string& binary, const std::vector<std::string>& args,
                  const std::string& logFile);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return port; }
    pid_t Pid() const { return pid; }
    // The child's resident memory (VmRSS), 0 when it cannot be read.
    std::int64_t ResidentBytes() const;
    // Sends `signal` and reaps the child; returns its wait status.
    int Kill(int signal);

private:
    pid_t pid = -1;
    int port = 0;
};

}  // namespace rv::server
