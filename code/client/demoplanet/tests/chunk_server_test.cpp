// The demo's chunk server on 127.0.0.1: a clip of its folder is sent and logged once per
// body sent, a header alone is not logged, a missing clip is logged as not found, and
// no name (and no symbolic link) leads to a file in a sub-folder or outside the folder,
// and a burst of a thousand connects is answered.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <filesystem>
#include <fstream>
#include <string>

#include "demoplanet/DemoChunkServer.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zsys23.h"
#include "ztest/TestSupport.h"

namespace {

namespace fs = std::filesystem;

class ChunkServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(fs::path(folder.path()) / "clips/sub");
        writeText("clips/0_l00_x0000_y0000.kedg", "clip bytes");
        writeText("clips/sub/1_l00_x0000_y0000.kedg", "deeper");
        writeText("secret.kedg", "outside");
        // Links planted in the folder: one out of it, one to a clip of the folder.
        fs::create_symlink("../secret.kedg", fs::path(folder.path()) / "clips/3_l00_x0000_y0000.kedg");
        fs::create_symlink(fs::path(folder.path()) / "secret.kedg", fs::path(folder.path()) / "clips/5_l00.kedg");
        fs::create_symlink("0_l00_x0000_y0000.kedg", fs::path(folder.path()) / "clips/4_l00_x0000_y0000.kedg");
        ASSERT_TRUE(server.start());
        ASSERT_EQ(server.url().rfind("http://127.0.0.1:", 0), 0u) << server.url();
    }
    void writeText(const std::string& name, const std::string& text)
    {
        std::ofstream(fs::path(folder.path()) / name) << text;
    }
    std::string log() const
    {
        std::ifstream in(fs::path(folder.path()) / "access.log");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The resource's body, or "(none)" when the server has no such resource.
    std::string fetch(const std::string& name, bool body = true)
    {
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZIO::MediaObject> remote;
        if (ZUtils::failed(uris->resolve((server.url() + name).c_str(), remote.put())) || !remote || !remote->exists())
            return "(none)";
        if (!body)
            return "(header)";
        ZUtils::Ptr<ZIO::ReadStream> in;
        if (ZUtils::failed(remote->openRead(0, 0, in.put())) || !in)
            return "(unreadable)";
        std::string bytes;
        char buffer[256];
        uint32_t count = 0;
        while (ZUtils::succeeded(in->read(buffer, sizeof buffer, &count, true)) && count)
            bytes.append(buffer, count);
        return bytes;
    }

    ZTest::TempFolder folder;
    DemoPlanet::ChunkServer server{(fs::path(folder.path()) / "clips").string(),
                                   (fs::path(folder.path()) / "access.log").string()};
};

TEST_F(ChunkServerTest, AClipIsLoggedOncePerBodySentAndNotForItsHeader)
{
    EXPECT_EQ(fetch("0_l00_x0000_y0000.kedg", false), "(header)");
    EXPECT_EQ(log(), "");
    EXPECT_EQ(fetch("0_l00_x0000_y0000.kedg"), "clip bytes");
    EXPECT_EQ(log(), "0_l00_x0000_y0000.kedg 200\n");
}

TEST_F(ChunkServerTest, AMissingClipIsNotFoundAndLoggedSo)
{
    EXPECT_EQ(fetch("2_l00_x0000_y0000.kedg"), "(none)");
    EXPECT_EQ(log(), "2_l00_x0000_y0000.kedg 404\n");
}

TEST_F(ChunkServerTest, NothingOutsideTheFolderOrInItsSubFoldersIsServed)
{
    for (const char* name : {"sub/1_l00_x0000_y0000.kedg", "sub", "../secret.kedg", "..%2fsecret.kedg",
                             "%2e%2e/secret.kedg", "sub/../../secret.kedg", "3_l00_x0000_y0000.kedg", "5_l00.kedg"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fetch(name), "(none)");
    }
    EXPECT_EQ(log().find(" 200"), std::string::npos) << log();
    EXPECT_EQ(fetch("4_l00_x0000_y0000.kedg"), "clip bytes");
}

// A burst of connects, all made before the server's thread runs again: each waits in
// the listening queue (none is refused or dropped) and each request is answered.
TEST_F(ChunkServerTest, ABurstOfAThousandConnectsIsAnswered)
{
    constexpr int kConnects = 1000;
    const std::string url = server.url();
    const int port = std::stoi(url.substr(std::string("http://127.0.0.1:").size()));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::vector<int> handles;
    for (int i = 0; i < kConnects; ++i) {
        const int handle = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        ASSERT_GE(handle, 0);
        handles.push_back(handle);
        const int made = connect(handle, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ASSERT_TRUE(made == 0 || errno == EINPROGRESS) << strerror(errno);
    }
    // Established by the system alone: the server accepts nothing meanwhile.
    std::vector<pollfd> pending;
    for (int handle : handles)
        pending.push_back({handle, POLLOUT, 0});
    int established = 0;
    for (int round = 0; round < 100 && established < kConnects; ++round) {
        poll(pending.data(), pending.size(), 100);
        for (pollfd& entry : pending) {
            int error = 0;
            socklen_t length = sizeof error;
            if (entry.fd >= 0 && (entry.revents & POLLOUT) &&
                getsockopt(entry.fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0) {
                ++established;
                entry.fd = -1;
            }
        }
    }
    EXPECT_EQ(established, kConnects);
    const std::string request = "GET /chunks/0_l00_x0000_y0000.kedg HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Connection: close\r\n\r\n";
    for (int handle : handles)
        ASSERT_EQ(send(handle, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
    // Each answer is read to its end: the server closes every connection after it.
    std::vector<std::string> answers(handles.size());
    std::vector<bool> ended(handles.size(), false);
    auto answered = [&] {
        bool all = true;
        for (size_t i = 0; i < handles.size(); ++i) {
            char buffer[512];
            ssize_t got;
            while (!ended[i] && (got = recv(handles[i], buffer, sizeof buffer, 0)) >= 0) {
                if (got == 0)
                    ended[i] = true;
                answers[i].append(buffer, size_t(got));
            }
            all = all && ended[i];
        }
        return all;
    };
    EXPECT_TRUE(ZTest::pollUntil(answered, 120.0));
    int ok = 0;
    for (const std::string& answer : answers)
        ok += answer.rfind("HTTP/1.1 200", 0) == 0;
    EXPECT_EQ(ok, kConnects);
    for (int handle : handles)
        close(handle);
    // The ended sessions let go of themselves on the next polls.
    for (int round = 0; round < 10; ++round)
        ZIF_PollTasks();
}

} // namespace
