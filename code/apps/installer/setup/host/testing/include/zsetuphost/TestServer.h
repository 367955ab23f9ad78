// A test server of the installer plug-ins' tests: a Python script (beside the tests, in
// their data folder) started with its arguments, which prints "port N" once it listens
// on 127.0.0.1 and ends when its standard input closes (when the object goes).
#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ZSetupTest {

class TestServer {
public:
    TestServer(const std::string& script, const std::vector<std::string>& arguments);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // 0 when the server did not start.
    uint16_t port() const { return port_; }

private:
    pid_t pid_ = 0;
    int input_ = -1;
    uint16_t port_ = 0;
};

} // namespace ZSetupTest
