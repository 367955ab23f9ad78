// Helpers of the content tests: a content server on 127.0.0.1 (the project's HTTP
// server over a folder, every request recorded), the server manager and account
// doubles, a fresh local data folder per test, and running work items on the
// background work queue.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

#include "znet/Server.h"
#include "ztest/TestSupport.h"

namespace HV {
class ContentManager;
}

namespace ContentTest {

// The content server's folder, its base address and the paths it was asked for.
class ContentServer {
public:
    ContentServer();
    ~ContentServer();

    const std::string& base() const { return mBase; }
    std::string file(const std::string& name) const { return mFolder / name; }
    // Writes a file of the server's folder with a last-modified time.
    void put(const std::string& name, const std::string& bytes, int64_t modified = 1000000000);
    // How often the server opened the name's file.
    uint32_t requests(const std::string& name) const;
    void clearRequests();

private:
    ZTest::TempFolder mFolder;
    ZNet::CServer mServer;
    std::string mBase;
};

// The local data folder of the running test (a fresh one per fixture).
class LocalData {
public:
    LocalData();
    std::string file(const std::string& name) const { return mPath + name; }

private:
    std::string mPath;
};

// Installs the doubles of the services content uses (once; every ContentServer does).
void installDoubles();

// The connection state the account double reports (4 is offline).
void setConnectionState(int32_t state);
// The base address the server manager double gives.
void setContentServer(const std::string& base);

// The content manager. It is a singleton of the content code built into this
// program, so its factory would release it after the engine's tick registry has gone
// at exit: one reference is kept for the life of the process (reachable, no leak).
HV::ContentManager* contentManager();

// Runs the item on the background work queue until it has ended; its result, or
// kWorkNotFinished when it was cancelled.
ZUtils::Result runWork(ZUtils::WorkItem* item);

} // namespace ContentTest
