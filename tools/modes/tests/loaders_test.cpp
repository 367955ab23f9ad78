// The camera and container loaders on a stored zone with a camera: loads in memory
// already complete inside load; others complete through the background work queue
// (raised, so that submissions return at once), a camera's listeners hearing only the
// end of the camera's and its container's loads; unload cancels; the listener list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zscene/Node.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "ztoolsmodes/Loadable.h"
#include "zutils/Implement.h"
#include "zutils/WorkQueue.h"

namespace {

// Runs the container and camera loaders on objects stored in a file and checks what a listener
// hears of each load. SetUp writes the database and opens it again, loader() binds a new loader to
// an object id and the database's id and attaches the shared recorder, and the tests compare the
// recorder's list. With the queue raised, a test must wait through heardSomething before it reads
// that list; with the queue unraised, or the objects in memory, the notice is there when load
// returns. The variable here exists for the calls in its initializer, which run before the tests
// do.
[[maybe_unused]] const bool gPlugins =
    (ZTest::keepPluginLoaded("zmessage.so"), ZTest::keepPluginLoaded("zio.so"), ZTest::keepPluginLoaded("zrender.so"),
     ZTest::keepPluginLoaded("zscene.so"), ZTest::shutDownWorkQueueAtEnd(), true);

// What a listener heard, in order: "completed <result> <object's name>" or "cancelled".
class Recorder final : public ZUtils::Implement<ZScene::LoadableListener> {
public:
    // The last word of an entry is the object's kind: "container" if the object answers that
    // query, "other" if it does not, nothing if the object is null. Result 0 with a container thus
    // reads "completed 0 container".
    void loadCompleted(ZScene::Loadable*, ZUtils::Unknown* object, ZUtils::Result result) override
    {
        ZUtils::Ptr<ZScene::Container> container;
        const bool isContainer = object && ZUtils::succeeded(container.query(object));
        heard.push_back("completed " + std::to_string(result) + (isContainer ? " container" : object ? " other" : ""));
    }
    void loadCancelled(ZScene::Loadable*) override { heard.push_back("cancelled"); }
    std::vector<std::string> heard;
};

class LoaderTest : public ::testing::Test {
protected:
    // A file database with the zone "demoZone" holding the camera "demoCamera",
    // written and opened again: nothing of it is in memory.
    void SetUp() override
    {
        const std::string uri = "file://" + folder.file("scene.z2");
        {
            // The inner block ends the writer's lifetime, and that of the objects it made, before
            // the file is opened again below.
            ZStore::CDatabase made(uri.c_str(), ZStore::ReadWrite);
            ASSERT_TRUE(made);
            ZUtils::Ptr<ZScene::Container> madeZone;
            ZUtils::Ptr<ZScene::Camera> madeCamera;
            ASSERT_EQ(
                made->createObject(0, "demoZone", ZScene::CZone::kCLSID, ZScene::Container::kIID, madeZone.putVoid()),
                ZUtils::kSuccess);
            ASSERT_EQ(made->createObject(0, "demoCamera", ZScene::CCamera::kCLSID, ZScene::Camera::kIID,
                                         madeCamera.putVoid()),
                      ZUtils::kSuccess);
            // Puts the camera inside the zone, which gives the camera loader a container to go on
            // to.
            ASSERT_EQ(madeZone->addNode(madeCamera.get()), ZUtils::kSuccess);
            ASSERT_EQ(made->flush(), ZUtils::kSuccess);
        }
        database = ZStore::CDatabase(uri.c_str(), ZStore::ReadOnly);
        ASSERT_TRUE(database);
        // Loaders are told of a database by its id, not by a pointer, so the id is kept for
        // loader().
        ASSERT_EQ(database->getDatabaseId(&databaseId), ZUtils::kSuccess);
        ZUtils::Ptr<ZStore::Index> names;
        ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
        zone = names->lookup("demoZone");
        camera = names->lookup("demoCamera");
        // The lookup gives 0 for a name it does not find, so these checks catch a scene that was
        // not stored under its names.
        ASSERT_NE(zone, 0u);
        ASSERT_NE(camera, 0u);
        // An object already in memory would let load complete at once, and the background tests
        // would no longer test the background.
        ASSERT_FALSE(database->isLoaded(zone)) << "an opened database holds nothing in memory";
        ASSERT_FALSE(database->isLoaded(camera));
    }
    void TearDown() override
    {
        // Only a test that raised the queue restores it, which keeps the two calls in pairs.
        if (raised)
            queue->restorePriority();
    }

    // Submissions return at once, as they do in the viewer.
    void raiseQueue()
    {
        raised = true;
        queue->raisePriority();
    }
    ZUtils::Ptr<ZScene::Loadable> loader(const ZUtils::UUID& classId, uint32_t oid)
    {
        ZUtils::Ptr<ZScene::Loadable> made(classId);
        EXPECT_TRUE(made);
        // The function returns a value and so cannot use ASSERT; this test keeps a loader that
        // could not be made from being dereferenced.
        if (made) {
            EXPECT_EQ(made->setObject(oid, databaseId), ZUtils::kSuccess);
            EXPECT_EQ(made->addListener(recorder.get()), ZUtils::kSuccess);
        }
        return made;
    }
    bool heardSomething()
    {
        // Gives false if nothing was heard before the polling ended, so callers assert on it
        // before reading the list.
        return ZTest::pollUntil([&] { return !recorder->heard.empty(); });
    }

    ZTest::TempFolder folder;
    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::CBackgroundWorkQueue queue;
    ZUtils::UUID databaseId{};
    uint32_t zone = 0, camera = 0;
    bool raised = false;
    // Every loader made by loader() reports to this one recorder, so a test that checks a second
    // load clears the list first.
    ZUtils::Ptr<Recorder> recorder = ZUtils::make<Recorder>();
};

TEST_F(LoaderTest, AContainerLoadsInTheBackgroundOnceAtATime)
{
    ZTest::LogRecorder log;
    raiseQueue();
    auto containers = loader(ZScene::kContainerLoaderClass, zone);
    ZUtils::Ptr<ZUtils::Unknown> object;
    // The result 1 is neither kSuccess nor an error here: the object is known but not in memory,
    // and the pointer stays null.
    EXPECT_EQ(containers->getObject(object.put()), 1) << "not in memory yet";
    EXPECT_FALSE(object);
    EXPECT_EQ(containers->load(), ZUtils::kSuccess);
    EXPECT_EQ(containers->load(), 1) << "already loading";
    ASSERT_TRUE(heardSomething());
    // A single entry also shows that the refused second load added no notice of its own.
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"completed 0 container"});
    EXPECT_EQ(log.count("Loaded Container 'demoZone'"), 1u);
    EXPECT_EQ(containers->getObject(object.put()), ZUtils::kSuccess);
    EXPECT_TRUE(object);

    // In memory now: the next load completes inside it, logging nothing.
    recorder->heard.clear();
    EXPECT_EQ(containers->load(), ZUtils::kSuccess);
    // Read without waiting, unlike above: the notice must have come before load returned.
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"completed 0 container"});
    EXPECT_EQ(log.count("Loaded Container"), 1u);
}

TEST_F(LoaderTest, ACameraLoadsItselfThenItsContainerAndIsHeardOnce)
{
    ZTest::LogRecorder log;
    raiseQueue();
    auto cameras = loader(ZScene::kCameraLoaderClass, camera);
    EXPECT_EQ(cameras->load(), ZUtils::kSuccess);
    EXPECT_EQ(cameras->load(), 1);
    ASSERT_TRUE(heardSomething());
    // Let a stray second notice show up.
    ZTest::pollUntil([] { return false; }, 0.05);
    // The camera's own load and its container's make one notice between them, sent at the end and
    // carrying the container. A separate notice for the camera would show as a second entry.
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"completed 0 container"});
    EXPECT_EQ(log.count("Loaded Camera 'demoCamera', now loading its Container"), 1u);
    ZUtils::Ptr<ZUtils::Unknown> object;
    ASSERT_EQ(cameras->getObject(object.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Camera> loaded;
    EXPECT_EQ(loaded.query(object.get()), ZUtils::kSuccess) << "the camera loader's own object is the camera";
}

TEST_F(LoaderTest, ACameraWhoseContainerIsInMemoryCompletesInsideLoad)
{
    ZUtils::Ptr<ZScene::Container> inMemory;
    // These two pointers keep the zone and the camera in memory until the test ends, so load finds
    // both there.
    ASSERT_EQ(database->getObject(zone, ZScene::Container::kIID, inMemory.putVoid()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Camera> cameraInMemory;
    ASSERT_EQ(database->getObject(camera, ZScene::Camera::kIID, cameraInMemory.putVoid()), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    auto cameras = loader(ZScene::kCameraLoaderClass, camera);
    EXPECT_EQ(cameras->load(), ZUtils::kSuccess);
    // There is no wait before this check, because the whole load happens inside the call.
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"completed 0 container"});
    EXPECT_EQ(log.count("Camera 'demoCamera' is already loaded"), 1u);
}

TEST_F(LoaderTest, UnloadDuringALoadIsHeardAsCancelledAndTheLoaderLoadsAgain)
{
    raiseQueue();
    for (const ZUtils::UUID& classId : {ZScene::kContainerLoaderClass, ZScene::kCameraLoaderClass}) {
        recorder->heard.clear();
        auto made = loader(classId, classId == ZScene::kCameraLoaderClass ? camera : zone);
        ASSERT_EQ(made->load(), ZUtils::kSuccess);
        EXPECT_EQ(made->unload(), ZUtils::kSuccess);
        // Checked straight after unload, so the cancel must be heard before unload returns.
        EXPECT_EQ(recorder->heard, std::vector<std::string>{"cancelled"});
        recorder->heard.clear();
        // A load still pending would make this call return 1, as a second load does while the
        // first is running.
        EXPECT_EQ(made->load(), ZUtils::kSuccess) << "nothing pending after the cancel";
        ASSERT_TRUE(heardSomething());
        EXPECT_EQ(recorder->heard, std::vector<std::string>{"completed 0 container"});
        // Unloading after a completed load succeeds as well, and afterwards getObject is back to
        // its answer of 1.
        EXPECT_EQ(made->unload(), ZUtils::kSuccess);
        ZUtils::Ptr<ZUtils::Unknown> object;
        EXPECT_EQ(made->getObject(object.put()), 1) << "unload drops the objects";
    }
}

TEST_F(LoaderTest, AListenerIsListedOnceAndToldOnce)
{
    auto containers = loader(ZScene::kContainerLoaderClass, zone);
    // loader() has already added this recorder, so adding it again is the duplicate that must be
    // refused.
    EXPECT_EQ(containers->addListener(recorder.get()), ZUtils::kFailure);
    auto other = ZUtils::make<Recorder>();
    EXPECT_EQ(containers->removeListener(other.get()), ZUtils::kFailure);
    // Here 1 comes with a finished load: the queue was not raised, and the recorder already has
    // its entry when load returns.
    EXPECT_EQ(containers->load(), 1) << "the unraised queue ran the load before returning";
    EXPECT_EQ(recorder->heard, std::vector<std::string>{"completed 0 container"});
    EXPECT_EQ(containers->removeListener(recorder.get()), ZUtils::kSuccess);
    // The same removal fails the second time, since the first took the listener off the list.
    EXPECT_EQ(containers->removeListener(recorder.get()), ZUtils::kFailure);
}

TEST_F(LoaderTest, LoadsThatNameNothingUsableFail)
{
    // A well-formed id that belongs to no open database.
    const ZUtils::UUID closed = ZUtils::UUID::literal("{0B3C41D2-5E0F-4A7B-9C11-7F2D3E4A5B60}");
    for (const ZUtils::UUID& classId : {ZScene::kContainerLoaderClass, ZScene::kCameraLoaderClass}) {
        // Made directly instead of through loader(), which would set the ids and leave no unnamed
        // loader to test.
        ZUtils::Ptr<ZScene::Loadable> unnamed(classId);
        ASSERT_TRUE(unnamed);
        EXPECT_EQ(unnamed->load(), ZUtils::kFailure) << "no ids";
        // Naming a database that is not open is accepted here; the failure only shows when load
        // needs it.
        ASSERT_EQ(unnamed->setObject(zone, closed), ZUtils::kSuccess);
        EXPECT_FALSE(ZUtils::succeeded(unnamed->load())) << "the database is not open";
    }
}

} // namespace
