#pragma once

#include <string>
#include <vector>

// A program the tests start and always stop: SIGTERM, then SIGKILL after a
// bounded wait. Its standard output can be read line by line with a deadline.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool running() const { return pid_ > 0; }
    int pid() const { return pid_; }
    // The next line of output, or empty after timeoutMs.
    std::string readLine(int timeoutMs);
    // SIGTERM and wait (up to timeoutMs, then SIGKILL); returns the exit status
    // or -1 when it had to be killed.
    int stop(int timeoutMs = 5000);
    // Freezes or resumes it (a peer that stops answering).
    void pause();
    void resume();

private:
    int pid_ = -1;
    int out_ = -1;
    std::string pending_;
};

// A free loopback TCP port (bound and released; good enough for tests).
int freeLoopbackPort();
// Whether something accepts TCP connections on 127.0.0.1:port, retried until timeoutMs.
bool waitForPort(int port, int timeoutMs);
// A fresh empty folder under the temp dir, removed by the caller.
std::string makeTempDir(const std::string& tag);
