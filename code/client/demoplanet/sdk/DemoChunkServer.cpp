/*
 * Serves the files of one or two folders over HTTP on the loopback address and logs what is
 * fetched. start() picks a port, lists each folder once into a map from name to path and gives
 * that map to a handler registered under /chunks or /content. A request then reaches open(), which
 * looks up the last part of the URI and wraps the file found, so that opening its body writes a
 * log line. Both handlers append to the same log path, each through its own stream and mutex.
 */
#include "demoplanet/DemoChunkServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>

#include "zio/IOClasses.h"
#include "zio/Media.h"
#include "zio/MediaObjectView.h"
#include "zio/Streams.h"
#include "znet/Server.h"
#include "zutils/Implement.h"

namespace DemoPlanet {

namespace {

// A port of 127.0.0.1 that nobody listens on now, 0 when none could be had.
int freeLoopbackPort()
{
    const int handle = socket(AF_INET, SOCK_STREAM, 0);
    if (handle < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // The port was left 0, which asks the system to choose a free one; getsockname then tells
    // which it took.
    if (bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(handle);
    return port;
}

} // namespace

// A served clip that logs each time its body is sent ("<name> 200"); the exchanges
// that ask only for its header (size, date) are not logged.
class LoggedClip final : public ZIO::MediaObjectView {
public:
    LoggedClip(ZIO::MediaObject* file, std::string name, std::function<void(const std::string&)> log)
        : MediaObjectView(file), mName(std::move(name)), mLog(std::move(log))
    {}

    ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override
    {
        // The line is logged once the stream is open, not when it has been read to its end; a
        // failed open logs nothing.
        const ZUtils::Result result = mInner->openRead(offset, length, stream);
        if (ZUtils::succeeded(result))
            mLog(mName + " 200");
        return result;
    }
    ZUtils::Result openWrite(uint64_t, ZIO::WriteStream**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result create(bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result remove() override { return ZUtils::kNotImplemented; }
    ZUtils::Result flush() override { return ZUtils::kSuccess; }

private:
    const std::string mName;
    const std::function<void(const std::string&)> mLog;
};

// The clips by name: a name the folder does not hold is logged as "<name> 404".
class ChunkHandler final : public ZUtils::Implement<ZIO::URIHandler> {
public:
    ChunkHandler(std::map<std::string, std::string> files, const std::string& accessLog)
        : mFiles(std::move(files)), mLog(accessLog, std::ios::app)
    {}

    const char* scheme() override { return "http"; }
    const char* description() override { return "The demo planet's chunk clips"; }
    ZUtils::Result open(const char* uri, ZIO::MediaObject** object) override
    {
        *object = nullptr;
        const std::string text = uri ? uri : "";
        // "/chunks/a" gives "a". Without a slash rfind returns npos, and npos + 1 wraps to 0, so
        // the whole text is the name.
        const std::string name = text.substr(text.rfind('/') + 1);
        const auto found = mFiles.find(name);
        ZUtils::Ptr<ZIO::URIHandler> files(ZIO::kFileProtocolClass);
        ZUtils::Ptr<ZIO::MediaObject> file;
        // The name is only compared with the map's keys, never joined to a path, so the map
        // decides what can be opened. A listed file that no longer opens is answered like an
        // unknown name.
        if (found == mFiles.end() || !files ||
            ZUtils::failed(files->open(("file://" + found->second).c_str(), file.put())) || !file) {
            log(name + " 404");
            return ZUtils::kFileNotFound;
        }
        *object = ZUtils::make<LoggedClip>(file.get(), name, [this](const std::string& line) { log(line); }).detach();
        return ZUtils::kSuccess;
    }

private:
    void log(const std::string& line)
    {
        // The lock keeps lines of concurrent requests whole, and std::endl flushes each one to the
        // file at once.
        std::lock_guard guard(mLock);
        mLog << line << std::endl;
    }

    const std::map<std::string, std::string> mFiles;
    std::mutex mLock;
    std::ofstream mLog;
};

namespace {

// The regular files of the folder by their names. A symbolic link is served only when
// it leads to a file of the folder itself: one pointing out of it would hand out any
// file the server can read.
std::map<std::string, std::string> filesOf(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    std::error_code error;
    // Resolved first, so that the parent comparison below is between two link-free paths. A
    // missing folder gives an empty map.
    const fs::path home = fs::canonical(folder, error);
    if (error)
        return files;
    for (fs::directory_iterator it(home, error), end; !error && it != end; it.increment(error)) {
        // An error code of its own: a dangling link skips one entry, while `error` would end the
        // loop.
        std::error_code resolved;
        const fs::path target = fs::canonical(it->path(), resolved);
        if (!resolved && target.parent_path() == home && fs::is_regular_file(target, resolved))
            files[it->path().filename().string()] = target.string();
    }
    return files;
}

} // namespace

ChunkServer::ChunkServer(std::string folder, std::string accessLog, std::string contentFolder)
    : mFolder(std::move(folder)), mAccessLog(std::move(accessLog)), mContentFolder(std::move(contentFolder))
{}

ChunkServer::~ChunkServer() = default;

bool ChunkServer::start()
{
    const int port = freeLoopbackPort();
    ZNet::CServer server;
    if (!port || !server)
        return false;
    // The folder is listed here and not again: a file added later is answered with 404.
    mHandler = ZUtils::make<ChunkHandler>(filesOf(mFolder), mAccessLog);
    const std::string origin = "http://127.0.0.1:" + std::to_string(port);
    server->listen((origin + "/chunks").c_str(), mHandler.get());
    mUrl = origin + "/chunks/";
    if (!mContentFolder.empty()) {
        mContentHandler = ZUtils::make<ChunkHandler>(filesOf(mContentFolder), mAccessLog);
        server->listen((origin + "/content").c_str(), mContentHandler.get());
        mContentUrl = origin + "/content/";
    }
    mServer = server;
    return true;
}

} // namespace DemoPlanet
