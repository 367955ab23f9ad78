// Objects stored on their own in a file database and loaded through the background work
// queue: the loaders of the objects they refer to deliver them after the referring
// object's own decoding, into the holders the decoding handed out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "zscene/Camera.h"
#include "zscene/CameraLayer.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "ztest/TestSupport.h"
#include "zutils/WorkQueue.h"

namespace {

using ZUtils::Ptr;

class QueuedLoad : public ::testing::Test {
protected:
    // Writes the objects with `make`, closes the database, opens it again.
    template <class Make>
    void store(Make make)
    {
        {
            ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
            ASSERT_TRUE(database);
            make(database.get());
            ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        }
        reopened = ZStore::CDatabase(uri.c_str(), ZStore::ReadOnly);
        ASSERT_TRUE(reopened);
    }

    template <class T>
    Ptr<T> made(ZStore::Database* database, const char* name, const ZUtils::UUID& classId)
    {
        Ptr<T> object;
        EXPECT_EQ(database->createObject(0, name, classId, T::kIID, object.putVoid()), ZUtils::kSuccess) << name;
        return object;
    }

    // The object bound to the name, loaded at once.
    template <class T>
    Ptr<T> loadNow(const char* name)
    {
        Ptr<ZStore::Index> names;
        EXPECT_EQ(reopened->getNameIndex(names.put()), ZUtils::kSuccess);
        Ptr<T> object;
        EXPECT_EQ(names->getObject(name, T::kIID, object.putVoid()), ZUtils::kSuccess) << name;
        return object;
    }

    // The object bound to the name, loaded by its loader on the background work queue.
    template <class T>
    Ptr<T> loadQueued(const char* name)
    {
        Ptr<ZStore::Index> names;
        EXPECT_EQ(reopened->getNameIndex(names.put()), ZUtils::kSuccess);
        Ptr<T> object;
        Ptr<ZUtils::WorkItem> loader;
        EXPECT_EQ(names->getObjectLater(name, T::kIID, object.putVoid(), loader.put()), ZUtils::kSuccess);
        EXPECT_TRUE(loader);
        if (!loader)
            return object;
        ZUtils::CBackgroundWorkQueue queue;
        Ptr<ZUtils::WorkHandle> handle;
        EXPECT_GE(queue->submit(loader.get(), nullptr, handle.put(), nullptr), 0);
        EXPECT_EQ(queue->wait(handle.get()), ZUtils::kSuccess);
        return object;
    }

    ZTest::TempFolder folder;
    std::string uri = "file://" + folder.file("queued.z2");
    Ptr<ZStore::Database> reopened;
};

TEST_F(QueuedLoad, AContainerKeepsItsChildrenInOrder)
{
    store([&](ZStore::Database* database) {
        auto group = made<ZScene::Container>(database, "group", SceneTest::kStoredGroupClass);
        for (const char* name : {"first", "second"})
            ASSERT_EQ(group->addNode(made<ZScene::Node>(database, name, SceneTest::kPlacedClass).get()),
                      ZUtils::kSuccess);
    });
    auto group = loadQueued<ZScene::Container>("group");
    ASSERT_TRUE(group);
    Ptr<ZUtils::UnknownCollector> children;
    ASSERT_EQ(group->getNodes(children.put()), ZUtils::kSuccess);
    const std::vector<ZUtils::Unknown*> expected = {loadNow<ZScene::Node>("first").get(),
                                                    loadNow<ZScene::Node>("second").get()};
    children->reset();
    std::vector<ZUtils::Unknown*> found;
    ZUtils::Unknown* item = nullptr;
    uint32_t fetched = 0;
    while (children->next(1, &item, &fetched) == ZUtils::kSuccess && fetched == 1) {
        Ptr<ZScene::Node> child;
        child.query(item);
        item->release();
        Ptr<ZScene::Container> container;
        ASSERT_EQ(child->getContainer(container.put()), ZUtils::kSuccess);
        EXPECT_EQ(container.get(), group.get());
        found.push_back(child.get());
    }
    EXPECT_EQ(found, expected);
}

TEST_F(QueuedLoad, ACameraLayerKeepsItsCamera)
{
    store([&](ZStore::Database* database) {
        auto view = made<ZScene::CameraLayer>(database, "view", ZScene::CCameraLayer::kCLSID);
        ASSERT_EQ(view->setCamera(made<ZScene::Camera>(database, "camera", ZScene::CCamera::kCLSID).get()),
                  ZUtils::kSuccess);
    });
    auto view = loadQueued<ZScene::CameraLayer>("view");
    ASSERT_TRUE(view);
    Ptr<ZScene::Camera> camera;
    camera.attach(view->getCamera());
    EXPECT_TRUE(camera);
    EXPECT_EQ(camera.get(), loadNow<ZScene::Camera>("camera").get());
}

} // namespace
