// An X server of a test's own: Xvfb on a display number drawn at random, which the
// server confirms on a pipe (-displayfd) once it listens. The display is handed out
// only once a client has connected to it: a server that could not take its number, or
// whose display no client reaches, is stopped and another number tried. The server
// ends with the object.
//
//     ZTest::XServer server;
//     if (server.display().empty())
//         GTEST_SKIP() << server.problem();
//     setenv("DISPLAY", server.display().c_str(), 1);
#pragma once

#include <sys/types.h>

#include <string>

namespace ZTest {

class XServer {
public:
    // One screen of the size and depth given as Xvfb takes it ("1280x800x24").
    explicit XServer(const std::string& screen = "1280x800x24");
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // ":N"; empty when no server could be started or reached.
    const std::string& display() const { return mDisplay; }
    // Why there is no display ("Xvfb is not installed" ...); empty with one.
    const std::string& problem() const { return mProblem; }

private:
    // Starts one server on the display number and waits for it to listen; false (with
    // the problem) when it does not start or cannot take the number.
    bool start(const std::string& screen, int display);
    void stop();

    pid_t mPid = -1;
    std::string mDisplay;
    std::string mProblem;
};

// Whether an X client completes the connection setup with the server of the display
// (":N"), trying its sockets in the order the X client library does.
bool xClientConnects(const std::string& display);

} // namespace ZTest
