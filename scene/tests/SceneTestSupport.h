// Fixtures of the scene tests: the scene layer's recording nodes and group container, a
// stored group, a placed node with a world matrix, a clock the test drives, a Screen on
// a null device, clones through a database clone context, and the I/O layer's codec
// round trips.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScreenImpl.h"
#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "ziotest/CodecRoundTrip.h"
#include "zmath/Box.h"
#include "zrender/RenderContext.h"
#include "zscene/CloneContext.h"
#include "zscene/SceneContext.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/SimpleContainer.h"
#include "zscenetest/NullDevice.h"
#include "zscenetest/TestNodes.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace SceneTest {

using ZSceneTest::Group;
using ZSceneTest::Leaf;

// The cube of side `size` from the corner (x, y, z).
inline ZMath::Box4f cubeBox(float x, float y, float z, float size = 1.0f)
{
    return ZMath::Box4f(ZMath::Box3f(x, y, z, x + size, y + size, z + size));
}

inline constexpr ZUtils::UUID kStoredGroupClass = ZUtils::UUID::literal("{99CB0730-2021-4439-A808-B16A1B01589C}");

// A stored container: the shared container's part as the group "container".
class StoredGroup final
    : public ZScene::SimpleContainer<
          ZUtils::ImplementAggregatable<ZScene::Container, ZScene::Cloneable, ZRender::Renderable,
                                        ZScene::Intersectable, ZScene::Overlappable, ZIO::Persistent>> {
public:
    explicit StoredGroup(ZUtils::Unknown* outer) : SimpleContainer(outer) {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        info->clsid = kStoredGroupClass;
        info->version = 1;
        return ZUtils::kSuccess;
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override { return persistContainer(codec, "container"); }
    ZUtils::Result onLoaded() override
    {
        onEntriesLoaded();
        return ZUtils::kSuccess;
    }
    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;
};

inline constexpr ZUtils::UUID kPlacedClass = ZUtils::UUID::literal("{5F39E0E9-73DE-4087-85DB-6A57D5124998}");

// A stored node with a world matrix attribute and a parent link ("parent" group).
class Placed final
    : public ZShell::AttributeProviderBase<ZScene::ChildNodeBaseExt<ZUtils::ImplementAggregatable<
          ZScene::Node, ZScene::Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>> {
public:
    explicit Placed(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}

    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
    // A copy with the same label, linked through the clone context.
    ZUtils::Result clone(ZScene::CloneContext* context, ZUtils::Unknown** copy) override;

    const ZScene::ChildHelper& input() const { return mInput; }
    ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    uint32_t label = 0;

protected:
    void declareAttributes() override { declareMatrix4fAttribute(&world, ZScene::kAttrWorldMatrix, 0); }
};

ZUtils::Ptr<ZScene::Node> makePlaced(uint32_t label);
Placed* placedOf(ZUtils::Unknown* object);

// The items of a collector, in order (not counted).
std::vector<ZUtils::Unknown*> collected(ZUtils::UnknownCollector* collector);

// The object's clone through a new database clone context, as T; null, with the
// failure reported, when the object is not cloneable or its clone fails.
template <class T>
ZUtils::Ptr<T> cloneOf(ZUtils::Unknown* object)
{
    auto context = ZTest::create<ZScene::CloneContext>(ZScene::CDBCloneContext::kCLSID);
    ZUtils::Ptr<ZScene::Cloneable> cloneable;
    EXPECT_EQ(cloneable.query(object), ZUtils::kSuccess);
    if (!context || !cloneable)
        return nullptr;
    ZUtils::Ptr<ZUtils::Unknown> made;
    EXPECT_EQ(cloneable->clone(context.get(), made.put()), ZUtils::kSuccess);
    ZUtils::Ptr<T> copy;
    if (made) {
        EXPECT_EQ(copy.query(made.get()), ZUtils::kSuccess);
    }
    return copy;
}

using ZIOTest::readBack;
using ZIOTest::roundTrip;

// The loop's clocks, moved by the test; waits are recorded, and the posted messages are
// delivered where the system would run its poll callbacks.
class TestClock final : public ZScene::FrameClock {
public:
    ZUtils::Time taskTime() override;
    ZUtils::Time wallTime() override { return wall; }
    void suspendFor(double seconds) override;
    void yield() override;

    ZUtils::Time task = ZUtils::Time(0);
    ZUtils::Time wall = ZUtils::Time(0);
    // Added to the task clock at every reading.
    ZUtils::Time taskStepPerReading = ZUtils::Time(0);
    // Each wait: the seconds suspended, or -1 for a yield.
    std::vector<double> waits;
};

// A work queue standing in for the background queue: it holds `pending` entries and
// runs nothing.
class IdleWorkQueue final : public ZUtils::Implement<ZUtils::WorkQueue> {
public:
    ZUtils::Result submitAfter(ZUtils::WorkItem*, ZUtils::WorkHandle*, ZUtils::WorkHandle** out,
                               ZUtils::WorkQueueListener*) override;
    ZUtils::Result submit(ZUtils::WorkItem*, ZUtils::WorkHandle*, ZUtils::WorkHandle** out,
                          ZUtils::WorkQueueListener*) override;
    ZUtils::Result setParent(ZUtils::WorkHandle*, ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    ZUtils::Result cancel(ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    bool isReady(ZUtils::WorkHandle*) override { return true; }
    ZUtils::Result wait(ZUtils::WorkHandle*) override { return ZUtils::kSuccess; }
    uint32_t count() override { return pending; }
    ZUtils::Result raisePriority() override { return ZUtils::kSuccess; }
    ZUtils::Result restorePriority() override { return ZUtils::kSuccess; }
    ZUtils::Result shutdown() override { return ZUtils::kSuccess; }

    uint32_t pending = 0;
};

// A Screen whose loop reads `clock` and hands its loads to `queue`.
ZUtils::Ptr<ZScene::ScreenImpl> screenOn(TestClock& clock, IdleWorkQueue* queue);

// A Screen on a null device of 320 x 240 with a scene context of its own, its loop on a
// test clock and an idle work queue. A loop still running at the end of a test is
// ended, and the messages it posted are delivered.
struct ScreenFixture : ::testing::Test {
    void SetUp() override;
    void TearDown() override;

    TestClock clock;
    ZUtils::Ptr<IdleWorkQueue> queue = ZUtils::make<IdleWorkQueue>();
    ZSceneTest::NullDevice device{"screen", 320, 240};
    ZUtils::Ptr<ZScene::ScreenImpl> screen;
    ZUtils::Ptr<ZScene::SceneContext> context;
};

} // namespace SceneTest
