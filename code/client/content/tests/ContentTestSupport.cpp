/*
 * Puts test doubles in place of the services that content code looks up by class id, and serves a
 * temporary folder over HTTP so that downloads need no outside server. The doubles answer from
 * sConnectionState and sContentServer, which the setters change, while FolderHandler counts into
 * sRequests, which ContentServer reads and clears. These variables belong to the whole process, so
 * a value set by one test stays until something sets it again. The doubles have to be registered
 * before content code asks for the services; the ContentServer constructor sees to that before it
 * publishes its address.
 */
#include "ContentTestSupport.h"

#include "AttractDoubles.h"
#include "TestServers.h"

#include <sys/stat.h>
#include <utime.h>

#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "content/ContentManager.h"
#include "misc/AppServices.h"
#include "zaccount/InfospaceSecurity.h"
#include "zio/Media.h"
#include "zio/MediaObjectView.h"
#include "zio/URIManager.h"
#include "zstore/DatabaseManager.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/String.h"
#include "zutils/WorkResultCollector.h"

namespace ContentTest {

namespace {

int32_t sConnectionState = 0;
std::string sContentServer;
// Keyed by the path below the mount, without a leading slash: a request for base() + "docs/b.z2"
// counts under "docs/b.z2".
std::map<std::string, uint32_t> sRequests;

// The user data folder of the whole program.
ZTest::TempFolder& dataHome()
{
    // A function-local static is built on first use, so the folder exists when the initialiser of
    // sDataHome asks for its path, before main runs.
    static ZTest::TempFolder folder;
    return folder;
}

// The comma expression runs the call during static initialisation; the bool merely gives it a
// place at namespace scope.
const bool sShutDown = (ZTest::shutDownWorkQueueAtEnd(), true);
const ZTest::ScopedEnvironment sDataHome("XDG_DATA_HOME", dataHome().path());

class AccountDouble : public ZUtils::Implement<HV::InfospaceAccount> {
public:
    ZUtils::Result addListener(HV::InfospaceSecurityListener*) override { return ZUtils::kSuccess; }
    ZUtils::Result reportState() override { return ZUtils::kSuccess; }
    ZUtils::Result getConnectionState(int32_t* state) override
    {
        *state = sConnectionState;
        return ZUtils::kSuccess;
    }
    ZUtils::Result holdsKeyboard(uint32_t* holds) override
    {
        *holds = 0;
        return ZUtils::kSuccess;
    }
    // Keeps the code in the shared list of reported errors and drops the second argument.
    ZUtils::Result reportError(ZUtils::Result error, uint32_t) override
    {
        reportedErrors().push_back(error);
        return ZUtils::kSuccess;
    }
};

class SecurityDouble : public ZUtils::Implement<HV::InfospaceSecurity> {
public:
    // Each call makes a new account, yet all of them agree, because the state is read from
    // sConnectionState. detach hands the reference over to the caller.
    ZUtils::Result getAccount(HV::InfospaceAccount** out) override
    {
        *out = ZUtils::make<AccountDouble>().detach();
        return ZUtils::kSuccess;
    }
};

class ServerManagerDouble : public ZUtils::Implement<HV::ServerManager> {
public:
    ZUtils::String getChunkServer() override { return ZUtils::String(); }
    void reportChunkServerProblem() override {}
    // Read at the time of the call, so a base address set after this double was created still
    // takes effect.
    ZUtils::String getContentServer() override { return ZUtils::String(sContentServer.c_str()); }
};

// A file that claims more bytes than it holds: the server announces a length that
// its body never reaches, as when a connection breaks off.
class ShortFile : public ZIO::MediaObjectView {
public:
    using MediaObjectView::MediaObjectView;

    // The inner file is still read unchanged, so an 8-byte file is announced as 108 bytes and its
    // body ends 100 short.
    uint64_t size() override { return mInner->size() + 100; }
    ZUtils::Result openWrite(uint64_t, ZIO::WriteStream**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result list(ZUtils::EnumString**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result create(bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result remove() override { return ZUtils::kNotImplemented; }
    ZUtils::Result flush() override { return ZUtils::kSuccess; }
};

// Serves the files of a folder below a mount through the file scheme; names under
// "short/" are served as ShortFile.
class FolderHandler : public ZUtils::Implement<ZIO::URIHandler> {
public:
    FolderHandler(std::string mount, std::string folder) : mMount(std::move(mount)), mFolder(std::move(folder)) {}

    const char* scheme() override { return "http"; }
    const char* description() override { return "Content test folder"; }
    ZUtils::Result open(const char* uri, ZIO::MediaObject** object) override
    {
        const std::string text(uri);
        // The address must begin with the mount, trailing slash included, and hold no "..". What
        // is refused here is not counted as a request.
        if (text.compare(0, mMount.size(), mMount) != 0 || text.find("..") != std::string::npos)
            return ZUtils::kFileNotFound;
        const std::string name = text.substr(mMount.size());
        // Counted before the file is looked for, so a request for a file that does not exist
        // counts too.
        ++sRequests[name];
        struct stat status;
        const std::string path = mFolder + "/" + name;
        // Regular files alone are served; a folder is answered like a missing name.
        if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            return ZUtils::kFileNotFound;
        ZUtils::Ptr<ZIO::MediaObject> file;
        const ZUtils::Result result = ZIO::CURIManager()->resolve(("file://" + path).c_str(), file.put());
        if (ZUtils::failed(result))
            return result;
        if (name.compare(0, 6, "short/") == 0)
            file = ZUtils::make<ShortFile>(file.get());
        *object = file.detach();
        return ZUtils::kSuccess;
    }

private:
    std::string mMount;
    std::string mFolder;
};

} // namespace

// The initialiser of the static runs once, on the first call; later calls find it done and change
// nothing.
void installDoubles()
{
    static const bool sInstalled = [] {
        // The libraries whose classes the doubles stand in for are loaded first, so
        // that they cannot take their classes back later.
        ZStore::CDatabaseManager databases;
        ZUtils::Ptr<ZUtils::Unknown> resolver;
        resolver.create(HV::kDatabaseResolverClass);
        // Static, so that the registrations outlast the lambda that makes them.
        static ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SecurityDouble>> sSecurity(
            HV::CInfospaceSecurity::kCLSID, "HV::CInfospaceSecurity", "Account double");
        static ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ServerManagerDouble>> sServers(
            HV::kServerManagerClass, "HV::CServerManager", "Server manager double");
        installAttractDoubles();
        return true;
    }();
    (void)sInstalled;
}

ContentServer::ContentServer()
{
    installDoubles();
    mBase = "http://127.0.0.1:" + std::to_string(NetTest::freePort()) + "/infospace/";
    // The listener gets the address without its last slash, the handler with it: for port 8080,
    // ".../infospace" and ".../infospace/". The handler can then cut the mount off and be left
    // with a plain relative name.
    mServer->listen(mBase.substr(0, mBase.size() - 1).c_str(),
                    ZUtils::make<FolderHandler>(mBase, mFolder.path()).get());
    setContentServer(mBase);
    // The counts are shared by all servers of the process, so a new one starts them from nothing.
    sRequests.clear();
}

ContentServer::~ContentServer()
{
    setContentServer("");
}

void ContentServer::put(const std::string& name, const std::string& bytes, int64_t modified)
{
    const std::string path = mFolder / name;
    // The search starts behind the folder's own path and its slash, so just the folders inside it
    // are made: "a/b/c" makes "a", then "a/b". The result of mkdir is ignored because the folder
    // may be there from an earlier put.
    for (size_t slash = path.find('/', mFolder.path().size() + 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
    // The temporary stream closes the file at the end of this statement. The time has to be set
    // after that, or the write would replace it with the present time.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    utimbuf times{static_cast<time_t>(modified), static_cast<time_t>(modified)};
    utime(path.c_str(), &times);
}

uint32_t ContentServer::requests(const std::string& name) const
{
    // Looked up with find, so that asking about a name adds no entry for it.
    auto found = sRequests.find(name);
    return found == sRequests.end() ? 0 : found->second;
}

void ContentServer::clearRequests()
{
    sRequests.clear();
}

LocalData::LocalData()
{
    // Numbers the folders across the process: the first LocalData uses "content1", the next
    // "content2", so no test sees the files of an earlier one.
    static int sCount = 0;
    const std::string folder = "content" + std::to_string(++sCount);
    ZIO::CURIManager()->setLocalDataFolder(folder.c_str());
    // Ends in a slash because file() appends the name directly.
    mPath = dataHome() / folder + "/";
}

void setConnectionState(int32_t state)
{
    sConnectionState = state;
}
void setContentServer(const std::string& base)
{
    sContentServer = base;
}

HV::ContentManager* contentManager()
{
    static HV::ContentManager* sManager = ZUtils::Ptr<HV::ContentManager>(HV::CContentManager::kCLSID).detach();
    return sManager;
}

ZUtils::Result runWork(ZUtils::WorkItem* item)
{
    // The priority is raised before the item is submitted and restored once the wait is over. A
    // wait that runs out is recorded with EXPECT, which does not return, so the queue gets its
    // priority back first and the collector's result is still returned.
    ZUtils::CBackgroundWorkQueue queue;
    ZUtils::CWorkQueueResultCollector result;
    ZUtils::Ptr<ZUtils::WorkHandle> handle;
    queue->raisePriority();
    queue->submit(item, nullptr, handle.put(), result.get());
    const bool done = ZTest::pollUntil([&] { return handle->isDone(); });
    queue->restorePriority();
    EXPECT_TRUE(done);
    return result->getResult();
}

} // namespace ContentTest
