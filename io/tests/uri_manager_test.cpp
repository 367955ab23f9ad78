#include <atomic>
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "IOTestSupport.h"
#include "URIManagerImpl.h"
#include "zio/IOClasses.h"
#include "zio/MediaHandlerOf.h"
#include "zio/URIManager.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/FactoryRegistration.h"

namespace {

// --- Classes installed by the test program, found by the manager's discovery. ------

// A scheme handler that answers every open with "not found" and keeps the texts.
class TestHandler : public ZUtils::Implement<ZIO::URIHandler> {
public:
    TestHandler() { ++created; }
    const char* scheme() override { return "ziotest"; }
    const char* description() override { return "test scheme"; }
    ZUtils::Result open(const char* uri, ZIO::MediaObject** object) override
    {
        opened.push_back(uri);
        *object = nullptr;
        return ZUtils::kFileNotFound;
    }
    static inline int created = 0;
    static inline std::vector<std::string> opened;
};

// Maps one extension of its own; counts how often it is asked.
class TestMimeProvider : public ZUtils::Implement<ZIO::FileMimeProvider> {
public:
    ZUtils::Result getFileMimeTypes(ZUtils::StringCollector** extensions, ZUtils::StringCollector** mimeTypes) override
    {
        ++asked;
        ZUtils::CStringCollector extensionList, mimeTypeList;
        const char* extension = "ziotst";
        const char* mimeType = "application/x-zio-test";
        extensionList->add(1, &extension);
        mimeTypeList->add(1, &mimeType);
        *extensions = extensionList.detach();
        *mimeTypes = mimeTypeList.detach();
        return ZUtils::kSuccess;
    }
    static inline int asked = 0;
};

// The interface that the test's media handlers serve.
class TestViewer : public ZUtils::Unknown {
public:
    Z_INTERFACE(TestViewer, ZUtils::Unknown, "{5B0E3C56-9A61-4C36-9A0E-0D8E1D3B7A01}");
    virtual int kind() = 0;
};

class TestViewerImpl : public ZIO::MediaHandlerOf<TestViewer, ZIO::MediaHandler> {
public:
    int kind() override { return 1; }
};

// Serves the interface but is no media handler.
class BrokenViewerImpl : public ZUtils::Implement<TestViewer> {
public:
    int kind() override { return 2; }
};

constexpr ZUtils::UUID kTestHandlerClass = ZUtils::UUID::literal("{5B0E3C56-9A61-4C36-9A0E-0D8E1D3B7A02}");
constexpr ZUtils::UUID kTestMimeProviderClass = ZUtils::UUID::literal("{5B0E3C56-9A61-4C36-9A0E-0D8E1D3B7A03}");
constexpr ZUtils::UUID kTestRegistrarClass = ZUtils::UUID::literal("{5B0E3C56-9A61-4C36-9A0E-0D8E1D3B7A04}");
constexpr ZUtils::UUID kTestViewerClass = ZUtils::UUID::literal("{5B0E3C56-9A61-4C36-9A0E-0D8E1D3B7A05}");
constexpr ZUtils::UUID kBrokenViewerClass = ZUtils::UUID::literal("{5B0E3C56-9A61-4C36-9A0E-0D8E1D3B7A06}");

// Lists the two viewers for TestViewer, and nothing for any other interface.
class TestRegistrar : public ZUtils::Implement<ZIO::MediaHandlerRegistrar> {
public:
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override
    {
        ++asked;
        if (handlerInterface != TestViewer::kIID)
            return ZUtils::kFailure;
        ZUtils::CUUIDCollector ids;
        ZUtils::CStringCollector types;
        const ZUtils::UUID classes[] = {kTestViewerClass, kBrokenViewerClass};
        const char* names[] = {"application/x-zio-test", "application/x-zio-broken"};
        ids->add(2, classes);
        types->add(2, names);
        *classIds = ids.detach();
        *mimeTypes = types.detach();
        return ZUtils::kSuccess;
    }
    static inline std::atomic<int> asked = 0;
};

template <class T>
using Installed = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const Installed<TestHandler> sTestHandler(kTestHandlerClass, "IOTest::TestHandler", "test scheme");
const Installed<TestMimeProvider> sTestMimeProvider(kTestMimeProviderClass, "IOTest::TestMimeProvider", "test");
const Installed<TestRegistrar> sTestRegistrar(kTestRegistrarClass, "IOTest::TestRegistrar", "test");
const Installed<TestViewerImpl> sTestViewer(kTestViewerClass, "IOTest::TestViewer", "test");
const Installed<BrokenViewerImpl> sBrokenViewer(kBrokenViewerClass, "IOTest::BrokenViewer", "test");

// A media object with a given MIME type and nothing else.
class TypedMedia : public IOTest::MemoryCacheObject {
public:
    explicit TypedMedia(const char* mimeType) : MemoryCacheObject({}, 16, false), mMimeType(mimeType) {}
    const char* mimeType() override { return mMimeType; }

private:
    const char* mMimeType;
};

// --- Tests ------------------------------------------------------------------------

class URIManagerTest : public testing::Test {
protected:
    ZIO::CURIManager uris;
};

TEST_F(URIManagerTest, IsOneSingletonThatRefusesAggregation)
{
    ZIO::CURIManager again;
    EXPECT_EQ(again.get(), uris.get());
    ZUtils::Ptr<ZIO::URIManager> aggregated;
    ZUtils::ErrorSuppression quiet(ZUtils::kNoAggregation);
    EXPECT_EQ(aggregated.create(ZIO::CURIManager::kCLSID, uris.get()), ZUtils::kNoAggregation);
}

TEST_F(URIManagerTest, HandlersAreFoundIgnoringCaseAndTheLaterOneWins)
{
    auto lower = IOTest::make<TestHandler>();
    auto upper = IOTest::make<TestHandler>();
    ASSERT_EQ(uris->registerHandler("ziocase", lower.get()), ZUtils::kSuccess);
    EXPECT_EQ(uris->getHandler("ZIOCASE"), lower.get());
    EXPECT_EQ(uris->registerHandler("ziocase", upper.get()), ZUtils::kFailure);
    ASSERT_EQ(uris->registerHandler("ZioCase", upper.get()), ZUtils::kSuccess);
    EXPECT_EQ(uris->getHandler("ziocase"), upper.get());
    EXPECT_EQ(IOTest::refCount(upper.get()), 2u);

    EXPECT_EQ(uris->unregisterHandler(nullptr, upper.get()), ZUtils::kSuccess);
    EXPECT_EQ(uris->getHandler("ziocase"), lower.get());
    EXPECT_EQ(IOTest::refCount(upper.get()), 1u);
    EXPECT_EQ(uris->unregisterHandler("ZioCase", upper.get()), ZUtils::kFailure);
    EXPECT_EQ(uris->unregisterHandler("ziocase", lower.get()), ZUtils::kSuccess);
    EXPECT_EQ(uris->getHandler("ziocase"), nullptr);
}

TEST_F(URIManagerTest, ResolveFindsTheHandlerOfAnUnknownSchemeAmongTheInstalledClasses)
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    EXPECT_EQ(uris->resolve("ziotest:some/thing", media.put()), ZUtils::kFileNotFound);
    ASSERT_FALSE(TestHandler::opened.empty());
    EXPECT_EQ(TestHandler::opened.back(), "ziotest:some/thing");
    ASSERT_NE(uris->getHandler("ziotest"), nullptr);

    // Found once: later URIs of the scheme go straight to it.
    int created = TestHandler::created;
    uris->resolve("ZIOTEST:other", media.put());
    EXPECT_EQ(TestHandler::created, created);
    EXPECT_EQ(TestHandler::opened.back(), "ZIOTEST:other");

    EXPECT_EQ(uris->resolve("noscheme:x", media.put()), ZUtils::kFailure);
    EXPECT_EQ(uris->resolve("", media.put()), ZUtils::kFailure);
    EXPECT_EQ(uris->resolve(nullptr, media.put()), ZUtils::kFailure);
    EXPECT_FALSE(media);
}

TEST_F(URIManagerTest, MimeTypesComeFromTheLowerCasedExtension)
{
    struct Case {
        const char* path;
        ZUtils::Result result;
        const char* mimeType;
        const char* encoding;
    };
    const Case cases[] = {
        {"C:/Data/Page.HTM", ZUtils::kSuccess, "text/html", ""},
        {"x.txt.gz", ZUtils::kSuccess, "text/plain", "gzip"},
        {"a.zap", ZUtils::kSuccess, "text/plain", ""},
        {"db.z2", ZUtils::kSuccess, "application/x-zfile-v2", ""},
        {"/kit/zsdk.ZCOM", ZUtils::kSuccess, "application/x-zcom-registry", ""},
        {"shader.glsl", ZUtils::kSuccess, "text/plain", ""},
        {"mine.ZioTst", ZUtils::kSuccess, "application/x-zio-test", ""},
        {"README", ZUtils::kFailure, "application/octet-stream", ""},
        {"archive.gz", ZUtils::kFailure, "application/octet-stream", "gzip"},
        {"x.unknownext", ZUtils::kFailure, "application/octet-stream", ""},
        {"folder.d/file", ZUtils::kFailure, "application/octet-stream", ""},
    };
    for (const Case& c : cases) {
        const char* mimeType = nullptr;
        const char* encoding = nullptr;
        EXPECT_EQ(uris->getMimeType(c.path, &mimeType, &encoding), c.result) << c.path;
        EXPECT_STREQ(mimeType, c.mimeType) << c.path;
        EXPECT_STREQ(encoding, c.encoding) << c.path;
    }
}

TEST_F(URIManagerTest, AnUnknownExtensionAsksTheProvidersAgainEachTime)
{
    const char* mimeType = nullptr;
    const char* encoding = nullptr;
    int asked = TestMimeProvider::asked;
    uris->getMimeType("y.neverknown", &mimeType, &encoding);
    uris->getMimeType("y.neverknown", &mimeType, &encoding);
    EXPECT_EQ(TestMimeProvider::asked, asked + 2);
}

// A caller may keep the type it was given while other lookups ask the providers again
// (the clip loader holds it across a wait).
TEST_F(URIManagerTest, AGivenTypeOutlivesLookupsOfUnknownExtensions)
{
    const char* kept = nullptr;
    const char* mimeType = nullptr;
    const char* encoding = nullptr;
    ASSERT_EQ(uris->getMimeType("page.html", &kept, &encoding), ZUtils::kSuccess);
    const char* const text = kept;
    uris->getMimeType("y.neverknown", &mimeType, &encoding);
    EXPECT_EQ(kept, text);
    EXPECT_STREQ(kept, "text/html");
}

TEST_F(URIManagerTest, GetExtensionsListsTheExtensionsOfAMimeType)
{
    ZUtils::Ptr<ZUtils::StringCollector> extensions;
    ASSERT_EQ(uris->getExtensions("text/html", extensions.put()), ZUtils::kSuccess);
    EXPECT_EQ(ZUtils::textsOf(extensions.get()), (std::vector<std::string>{"htm", "html"}));
    ASSERT_EQ(uris->getExtensions("application/x-none", extensions.put()), ZUtils::kSuccess);
    EXPECT_TRUE(ZUtils::textsOf(extensions.get()).empty());
}

TEST_F(URIManagerTest, TheStandardProviderMapsThirteenExtensions)
{
    ZUtils::Ptr<ZIO::FileMimeProvider> provider;
    ASSERT_EQ(provider.create(ZIO::kStdMimeProviderClass), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::StringCollector> extensions, mimeTypes;
    ASSERT_EQ(provider->getFileMimeTypes(extensions.put(), mimeTypes.put()), ZUtils::kSuccess);
    std::vector<std::string> extensionList = ZUtils::textsOf(extensions.get());
    std::vector<std::string> mimeTypeList = ZUtils::textsOf(mimeTypes.get());
    ASSERT_EQ(extensionList.size(), 13u);
    ASSERT_EQ(mimeTypeList.size(), 13u);
    EXPECT_EQ(extensionList.front(), "html");
    EXPECT_EQ(mimeTypeList.front(), "text/html");
    EXPECT_EQ(extensionList[4], "z2");
    EXPECT_EQ(mimeTypeList[4], "application/x-zfile-v2");
    EXPECT_EQ(extensionList.back(), "zap");
    EXPECT_EQ(mimeTypeList.back(), "text/plain");

    ZUtils::Ptr<ZIO::FileMimeProvider> again;
    again.create(ZIO::kStdMimeProviderClass);
    EXPECT_EQ(again.get(), provider.get());
}

TEST_F(URIManagerTest, MediaHandlersAreFoundByMimeTypeAndInterface)
{
    auto media = IOTest::make<TypedMedia>("application/x-zio-test");
    ZUtils::Ptr<TestViewer> viewer;
    ASSERT_EQ(uris->createMediaHandler(media.get(), TestViewer::kIID, viewer.putVoid()), ZUtils::kSuccess);
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->kind(), 1);
    ZUtils::Ptr<ZIO::MediaHandler> handler;
    ASSERT_EQ(handler.query(viewer.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::MediaObject> given;
    handler->getMediaObject(given.put());
    EXPECT_EQ(given.get(), static_cast<ZIO::MediaObject*>(media.get()));

    // A known pair is not looked for again.
    int asked = TestRegistrar::asked;
    ZUtils::Ptr<TestViewer> second;
    ASSERT_EQ(uris->createMediaHandler(media.get(), TestViewer::kIID, second.putVoid()), ZUtils::kSuccess);
    EXPECT_NE(second.get(), viewer.get());
    EXPECT_EQ(TestRegistrar::asked, asked);

    auto unserved = IOTest::make<TypedMedia>("application/x-nobody");
    ZUtils::Ptr<TestViewer> none;
    EXPECT_EQ(uris->createMediaHandler(unserved.get(), TestViewer::kIID, none.putVoid()), ZIO::kNoMediaHandler);
    EXPECT_EQ(uris->createMediaHandler(media.get(), ZIO::MediaObject::kIID, none.putVoid()), ZIO::kNoMediaHandler);
    EXPECT_FALSE(none);

    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    EXPECT_EQ(uris->createMediaHandler(nullptr, TestViewer::kIID, none.putVoid()), ZUtils::kInvalidData);
}

// Media handlers are first found and then looked up from many threads at once (clips
// are decoded on the task runners): every thread gets its handler every time.
TEST_F(URIManagerTest, MediaHandlersAreFoundFromManyThreadsAtOnce)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 50;
    std::atomic<int> waiting = kThreads;
    std::atomic<int> found = 0;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
        threads.emplace_back([&] {
            auto media = IOTest::make<TypedMedia>("application/x-zio-test");
            --waiting;
            while (waiting.load() > 0)
                std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                ZUtils::Ptr<TestViewer> viewer;
                if (uris->createMediaHandler(media.get(), TestViewer::kIID, viewer.putVoid()) == ZUtils::kSuccess &&
                    viewer)
                    ++found;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(found.load(), kThreads * kRounds);
}

TEST_F(URIManagerTest, AHandlerClassWithoutTheMediaHandlerInterfaceIsRefused)
{
    auto media = IOTest::make<TypedMedia>("application/x-zio-broken");
    ZUtils::Ptr<TestViewer> viewer;
    EXPECT_EQ(uris->createMediaHandler(media.get(), TestViewer::kIID, viewer.putVoid()), ZUtils::kNoInterface);
    EXPECT_FALSE(viewer);
}

TEST_F(URIManagerTest, GetMediaTypesPairsExtensionsWithMimeTypes)
{
    ZUtils::Ptr<ZUtils::StringCollector> extensions, mimeTypes;
    ASSERT_EQ(uris->getMediaTypes(TestViewer::kIID, extensions.put(), mimeTypes.put()), ZUtils::kSuccess);
    EXPECT_EQ(ZUtils::textsOf(extensions.get()), (std::vector<std::string>{"ziotst", ""}));
    EXPECT_EQ(ZUtils::textsOf(mimeTypes.get()),
              (std::vector<std::string>{"application/x-zio-test", "application/x-zio-broken"}));

    EXPECT_EQ(uris->getMediaTypes(ZIO::MediaObject::kIID, extensions.put(), mimeTypes.put()), ZUtils::kFailure);
    EXPECT_FALSE(extensions);
    EXPECT_FALSE(mimeTypes);
}

TEST_F(URIManagerTest, AnAliasOpensItsTargetUnderTheAliasURI)
{
    IOTest::TempFolder folder;
    IOTest::writeFile(folder / "x.txt", {'a'});
    ASSERT_EQ(uris->addAlias("ziolink", folder.path().c_str()), ZUtils::kSuccess);
    EXPECT_STREQ(uris->getAlias("ZIOLINK"), folder.path().c_str());

    ZUtils::Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(uris->resolve("ziolink:/x.txt", media.put()), ZUtils::kSuccess);
    EXPECT_STREQ(media->uri(), "ziolink:/x.txt");
    EXPECT_STREQ(media->path(), (folder / "x.txt").c_str());
    EXPECT_TRUE(media->exists());
    EXPECT_EQ(media->size(), 1u);
    EXPECT_STREQ(media->mimeType(), "text/plain");

    EXPECT_EQ(uris->removeAlias("ziolink", "/elsewhere"), ZUtils::kFailure);
    EXPECT_EQ(uris->removeAlias("ziolink", folder.path().c_str()), ZUtils::kSuccess);
    EXPECT_EQ(uris->getAlias("ziolink"), nullptr);
    EXPECT_EQ(uris->removeAlias("ziolink", folder.path().c_str()), ZUtils::kFailure);

    // A scheme with a handler keeps it; the file scheme is no alias.
    ZIO::URIHandler* file = uris->getHandler("file");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(uris->addAlias("file", "/x"), ZUtils::kSuccess);
    EXPECT_EQ(uris->getHandler("file"), file);
    EXPECT_EQ(uris->getAlias("file"), nullptr);
    EXPECT_EQ(uris->removeAlias("file", "/x"), ZUtils::kFailure);
}

// Tells how often it was told, and by which object.
class ReadyListener : public ZUtils::Implement<ZIO::MediaObjectListener> {
public:
    void mediaReady(ZIO::MediaObject* object) override { told.push_back(object); }
    std::vector<ZIO::MediaObject*> told;
};

TEST_F(URIManagerTest, AnAliasObjectTellsItsListenerWithItself)
{
    IOTest::TempFolder folder;
    ASSERT_EQ(uris->addAlias("ziolink2", (folder.path() + "/").c_str()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(uris->resolve("ziolink2:y.txt", media.put()), ZUtils::kSuccess);
    EXPECT_STREQ(media->path(), (folder / "y.txt").c_str());

    auto listener = IOTest::make<ReadyListener>();
    ASSERT_EQ(media->notifyReady(listener.get()), ZUtils::kSuccess);
    ASSERT_EQ(listener->told.size(), 1u);
    EXPECT_EQ(listener->told[0], media.get());
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
        EXPECT_EQ(media->notifyReady(listener.get()), ZUtils::kInvalidData);
    }
    EXPECT_EQ(media->notifyReady(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(media->notifyReady(listener.get()), ZUtils::kSuccess);
    EXPECT_EQ(listener->told.size(), 2u);
    uris->removeAlias("ziolink2", (folder.path() + "/").c_str());
}

TEST(URIManagerRoot, TheRootLiesTwoLevelsAboveTheProgramFile)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:/Games/App/win32/app.exe", "C:/Games/App"},
        {"\"C:\\Games\\App\\win32\\app.exe\"", "C:/Games/App"},
        {"/opt/app/bin/app", "/opt/app"},
        {"/opt/app/./bin/../bin/app", "/opt/app"},
        {"/opt/app/bin/tool/../app", "/opt/app"},
        {"/app", "/"},
        {"bin/app", "."},
        {"app", ".."},
    };
    for (const auto& [program, root] : cases)
        EXPECT_STREQ(ZIO::URIManagerImpl::rootFromProgramPath(program).utf8(), root) << program;
}

} // namespace
