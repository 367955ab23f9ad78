// Peers of the server tests that run beside the engine's cooperative loop: outside
// programs (curl, ffmpeg) and a plain blocking socket client on its own thread. Each
// waits while polling the engine (ZTest::pollUntil), so the server under test answers.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace NetTest {

struct ProgramRun {
    int status = -1;    // exit status, -1 when it did not end in time (then killed)
    std::string output; // standard output and standard error
};

// Runs the program (absolute path and arguments) and polls until it ends, calling
// `meanwhile` (when given) on every poll.
ProgramRun runProgram(const std::vector<std::string>& arguments, double seconds = 20.0,
                      const std::function<void()>& meanwhile = nullptr);

// A connected blocking client socket kept open across several steps.
class RawClient {
public:
    explicit RawClient(int port);
    ~RawClient();
    bool connected() const { return mHandle >= 0; }
    // Sends every byte (polling while the connection is full); false when the
    // connection failed (the server closed it) or took nothing for 10 seconds.
    bool send(const std::string& bytes);
    // Reads (polling the engine) until `heads` answer heads ("\r\n\r\n") have arrived
    // in total, or `text` has, the peer closes or the time passes; all received so far.
    std::string receive(size_t heads, double seconds = 10.0);
    std::string receiveText(const std::string& text, double seconds = 10.0);
    bool peerClosed() const { return mPeerClosed; }
    // Whether the server closed the connection within the time (polling meanwhile).
    bool closedWithin(double seconds);

private:
    int mHandle = -1;
    std::string mReceived;
    bool mPeerClosed = false;
};

} // namespace NetTest
