#include "ztest/XServer.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

extern char** environ;

namespace ZTest {

namespace {

// Servers tried before giving up; one whose display no client reaches is replaced.
constexpr int kAttempts = 8;
// The display numbers drawn from. A number of its own keeps a test's server away from
// one that is ending on a low number (its end would remove the new server's socket);
// a number already taken makes the server end, and another is drawn.
constexpr int kFirstDisplay = 100;
constexpr int kLastDisplay = 30000;
constexpr const char* kNotInstalled = "Xvfb is not installed";
constexpr int kDisplayWaitMs = 10000;
constexpr int kSetupWaitSeconds = 5;

// Sends the connection setup (no authorisation) on a connected socket and reads the
// first byte of the answer: 1 when the server accepts the client.
bool setupAccepted(int socket)
{
    const uint16_t one = 1;
    uint8_t first = 0;
    std::memcpy(&first, &one, 1);
    // Byte order, unused, protocol 11.0, no authorisation name nor data, padding.
    const uint8_t order = first == 1 ? 'l' : 'B';
    const uint16_t major = 11;
    uint8_t request[12] = {order, 0};
    std::memcpy(request + 2, &major, 2);
    if (send(socket, request, sizeof request, MSG_NOSIGNAL) != ssize_t(sizeof request))
        return false;
    timeval timeout{kSetupWaitSeconds, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    uint8_t status = 0;
    return recv(socket, &status, 1, 0) == 1 && status == 1;
}

// The connection setup on the local socket of the display, abstract or in the file
// system.
bool connectsAt(const std::string& path, bool abstract)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool accepted =
        connect(socket, reinterpret_cast<const sockaddr*>(&address), length) == 0 && setupAccepted(socket);
    close(socket);
    return accepted;
}

// Reads the display number the server writes on the pipe, up to its newline.
std::string readNumber(int pipe)
{
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDisplayWaitMs);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd waiting{pipe, POLLIN, 0};
        if (left.count() <= 0 || poll(&waiting, 1, int(left.count())) <= 0)
            return {};
        char c = 0;
        if (read(pipe, &c, 1) != 1)
            return {};
        if (c == '\n')
            return number;
        number += c;
    }
}

} // namespace

bool xClientConnects(const std::string& display)
{
    if (display.size() < 2 || display[0] != ':')
        return false;
    const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
    return connectsAt(path, true) || connectsAt(path, false);
}

XServer::XServer(const std::string& screen)
{
    std::random_device seed;
    std::mt19937 numbers(seed());
    std::uniform_int_distribution<int> display(kFirstDisplay, kLastDisplay);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (start(screen, display(numbers)) && xClientConnects(mDisplay)) {
            mProblem.clear();
            return;
        }
        stop();
        if (mProblem == kNotInstalled)
            return;
        if (mProblem.empty())
            mProblem = "no client could connect to the X server's display";
    }
}

XServer::~XServer()
{
    stop();
}

bool XServer::start(const std::string& screen, int display)
{
    mProblem.clear();
    int ends[2];
    if (pipe(ends) != 0) {
        mProblem = std::string("no pipe for the X server: ") + std::strerror(errno);
        return false;
    }
    fcntl(ends[0], F_SETFD, FD_CLOEXEC);
    // No reset when the last client leaves: the connection check below is a client,
    // and a server resetting after it refuses the test's own client for a while.
    std::vector<std::string> arguments{"Xvfb",       ":" + std::to_string(display),
                                       "-displayfd", std::to_string(ends[1]),
                                       "-screen",    "0",
                                       screen,       "-nolisten",
                                       "tcp",        "-noreset"};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int failed = posix_spawnp(&mPid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failed) {
        close(ends[0]);
        mPid = -1;
        mProblem = failed == ENOENT ? kNotInstalled : "no X server could be started";
        return false;
    }
    const std::string number = readNumber(ends[0]);
    close(ends[0]);
    if (number.empty()) {
        stop();
        mProblem = "no X server could be started";
        return false;
    }
    mDisplay = ":" + number;
    return true;
}

void XServer::stop()
{
    mDisplay.clear();
    if (mPid <= 0)
        return;
    kill(mPid, SIGTERM);
    // A server that does not end on its own within five seconds is killed.
    for (int waited = 0; waited < 100; ++waited) {
        if (waitpid(mPid, nullptr, WNOHANG) == mPid) {
            mPid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
    mPid = -1;
}

} // namespace ZTest
