/*
 * Plays the client side of server tests on the thread that also drives the server: child programs
 * whose output is collected through a pipe, and a loopback TCP client. Waits for a peer go through
 * ZTest::pollUntil with non-blocking reads, because a blocking read there would keep the engine
 * from producing the answer being waited for. The client's receiving methods share one growing
 * buffer and one closed flag, so text and head counts are totals over the connection's life, not
 * per call.
 */
#include "Peers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestServers.h"
#include "ztest/TestSupport.h"

namespace NetTest {

namespace {

// Reads what is there without waiting; false when the peer has closed.
bool drain(int handle, std::string& into)
{
    char buffer[65536];
    for (;;) {
        ssize_t n = recv(handle, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            into.append(buffer, size_t(n));
            continue;
        }
        // Zero is the peer's orderly end. An error other than "nothing waiting", such as a reset
        // or a handle of -1, counts as closed too.
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

size_t countHeads(const std::string& text)
{
    size_t count = 0;
    // Resuming four bytes on keeps matches from overlapping: "\r\n\r\n\r\n" counts as one head.
    for (size_t at = text.find("\r\n\r\n"); at != std::string::npos; at = text.find("\r\n\r\n", at + 4))
        ++count;
    return count;
}

} // namespace

ProgramRun runProgram(const std::vector<std::string>& arguments, double seconds, const std::function<void()>& meanwhile)
{
    ProgramRun run;
    const SpawnedProgram program = spawnWithOutput(arguments);
    if (program.pid < 0)
        return run;
    // On a blocking pipe appendOutput would not return before the child closed its output, and the
    // polling would stand still.
    fcntl(program.output, F_SETFL, O_NONBLOCK);
    int status = 0;
    // The predicate may be asked again after the child has been reaped: the end sticks.
    bool reaped = false;
    bool ended = ZTest::pollUntil(
        [&] {
            appendOutput(program.output, run.output);
            if (meanwhile && !reaped)
                meanwhile();
            reaped = reaped || waitpid(program.pid, &status, WNOHANG) == program.pid;
            return reaped;
        },
        seconds);
    if (!ended) {
        // The killed child is still reaped, so no zombie stays behind; run.status keeps its -1.
        kill(program.pid, SIGKILL);
        waitpid(program.pid, &status, 0);
    } else {
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    // Picks up what the child wrote between the last poll's read and its exit.
    appendOutput(program.output, run.output);
    close(program.output);
    return run;
}

RawClient::RawClient(int port)
{
    mHandle = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(mHandle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(mHandle);
        mHandle = -1;
    }
}

RawClient::~RawClient()
{
    if (mHandle >= 0)
        close(mHandle);
}

bool RawClient::send(const std::string& bytes)
{
    size_t at = 0;
    int idle = 0;
    while (mHandle >= 0 && at < bytes.size()) {
        ssize_t n = ::send(mHandle, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            at += size_t(n);
            idle = 0;
        } else if (n < 0 && errno != EAGAIN) {
            return false;
        } else if (++idle > 10000) {
            return false;
        } else {
            // The predicate is never true, so this runs the engine for about a millisecond; 10000
            // such rounds without progress make the 10 seconds.
            ZTest::pollUntil([] { return false; }, 0.001);
        }
    }
    return mHandle >= 0;
}

std::string RawClient::receive(size_t heads, double seconds)
{
    ZTest::pollUntil(
        [&] {
            // Once the flag is set the handle is not read again, and later calls return at once
            // with what was received.
            mPeerClosed = mPeerClosed || !drain(mHandle, mReceived);
            return mPeerClosed || countHeads(mReceived) >= heads;
        },
        seconds);
    return mReceived;
}

std::string RawClient::receiveText(const std::string& text, double seconds)
{
    ZTest::pollUntil(
        [&] {
            mPeerClosed = mPeerClosed || !drain(mHandle, mReceived);
            return mPeerClosed || mReceived.find(text) != std::string::npos;
        },
        seconds);
    return mReceived;
}

bool RawClient::closedWithin(double seconds)
{
    ZTest::pollUntil(
        [&] {
            mPeerClosed = mPeerClosed || !drain(mHandle, mReceived);
            return mPeerClosed;
        },
        seconds);
    return mPeerClosed;
}

} // namespace NetTest
