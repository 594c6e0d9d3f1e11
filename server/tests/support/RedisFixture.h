#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"

// A private redis-server on a free loopback port in a temporary folder,
// started once per test program and stopped at its end. Tests that need it
// skip, saying why, only when the program is not installed.
class TestRedis {
public:
    static TestRedis* get();  // null when redis-server is missing or would not start
    static const char* missingReason();
    int port() const { return port_; }
    // Empties the database between tests.
    void flush();
    // Runs one command and gives the strings of its array reply (empty on
    // any other reply): for looking at what a directory left behind.
    std::vector<std::string> query(const std::vector<std::string>& argv);
    ~TestRedis();

private:
    int port_ = 0;
    std::string dir_;
    std::unique_ptr<ChildProcess> process_;
};
