// The X server of the tests that run programs on X: a display counts as reachable only
// when a server completes a client's connection setup there, so that a socket no
// server answers on (one left by another server ending) is never handed out.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <string>
#include <thread>

#include "ztest/XServer.h"

namespace {

// A display number no test server takes (they count up from 0).
constexpr const char* kSilentDisplay = "6483";

// A socket at the address X clients try first for the display, which takes every
// connection and closes it without a word.
class SilentSocket {
public:
    SilentSocket()
    {
        const std::string path = std::string("/tmp/.X11-unix/X") + kSilentDisplay;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, path.data(), path.size());
        mSocket = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
        if (mSocket < 0 || bind(mSocket, reinterpret_cast<const sockaddr*>(&address), length) != 0 ||
            listen(mSocket, 4) != 0)
            return;
        mListening = true;
        mThread = std::thread([this] {
            while (!mStop) {
                pollfd waiting{mSocket, POLLIN, 0};
                if (poll(&waiting, 1, 50) == 1) {
                    const int client = accept(mSocket, nullptr, nullptr);
                    if (client >= 0)
                        close(client);
                }
            }
        });
    }
    ~SilentSocket()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
        if (mSocket >= 0)
            close(mSocket);
    }
    bool listening() const { return mListening; }

private:
    int mSocket = -1;
    bool mListening = false;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};

TEST(XServer, ADisplayNoServerAnswersOnIsNotReached)
{
    EXPECT_FALSE(ZTest::xClientConnects(""));
    EXPECT_FALSE(ZTest::xClientConnects("0"));
    SilentSocket silent;
    if (!silent.listening())
        GTEST_SKIP() << "the address of display :" << kSilentDisplay << " is taken";
    EXPECT_FALSE(ZTest::xClientConnects(std::string(":") + kSilentDisplay));
}

TEST(XServer, HandsOutADisplayAClientReaches)
{
    ZTest::XServer server;
    if (server.display().empty())
        GTEST_SKIP() << server.problem() << ": no X server to check";
    EXPECT_TRUE(server.problem().empty());
    EXPECT_TRUE(ZTest::xClientConnects(server.display()));
}

} // namespace
