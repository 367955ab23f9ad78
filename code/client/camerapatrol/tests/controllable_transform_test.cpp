// The controllable transform: plugging controllers in and out, the controller's move
// seen in the same frame's world matrix, and a stored node that comes back without
// a controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camerapatrol/CameraPatrol.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscenetest/StepContext.h"
#include "zutils/Implement.h"

namespace {

using Vec3f = ZMath::Vec3<float>;
using ZUtils::Ptr;

// Records what the transform asks of it; each update moves the transform up by one.
class ControllerDouble final : public ZUtils::Implement<HV::CameraPatroller> {
public:
    // Keeps a reference to the log, not a copy, so the log must outlive the double. The name tells
    // the entries of two doubles apart.
    explicit ControllerDouble(std::vector<std::string>& log, const char* name) : mLog(log), mName(name) {}
    ZUtils::Result attach(ZUtils::Unknown*, ZScene::Transform* transform) override
    {
        mLog.push_back(mName + " attach");
        mTransform = transform;
        // Reports failure although it has kept the transform, which lets a test see whether the
        // rig goes on updating a controller whose attach failed.
        return ZUtils::kFailure;
    }
    ZUtils::Result detach() override
    {
        mLog.push_back(mName + " detach");
        // Lets go of the rig. Until then this Ptr keeps it alive, and update() may only be called
        // between attach() and detach(), as it uses the transform unchecked.
        mTransform = nullptr;
        return ZUtils::kSuccess;
    }
    void update(float timeStep) override
    {
        // Logged in whole milliseconds, so the context's step of 0.25 s reads "update 250".
        mLog.push_back(mName + " update " + std::to_string(int(timeStep * 1000.0f)));
        Vec3f position;
        mTransform->getPosition(position);
        mTransform->setPosition(position + Vec3f(0.0f, 1.0f, 0.0f));
    }

private:
    std::vector<std::string>& mLog;
    std::string mName;
    Ptr<ZScene::Transform> mTransform;
};

class ControllableTransformTest : public ::testing::Test {
protected:
    // Runs one frame of the rig alone, with a fresh update state; a parent is not updated by it.
    void step()
    {
        ZScene::UpdateState state;
        rig->update(context.get(), state, 0);
    }

    Vec3f worldPosition()
    {
        Vec3f out;
        rig->getWorldPosition(out);
        return out;
    }

    // Declared before the rig, so it is destroyed after it, and a detach logged during the rig's
    // destruction would still find it.
    std::vector<std::string> log;
    Ptr<HV::ControllableTransform> rig{HV::CControllableTransform::kCLSID};
    // Stands in for the camera node, which the controllers here do not use.
    Ptr<ZScene::Transform> camera{ZScene::CTransform::kCLSID};
    Ptr<ZSceneTest::StepContext> context = ZUtils::make<ZSceneTest::StepContext>(0.25f);
};

TEST_F(ControllableTransformTest, SettingAControllerDetachesTheOneBefore)
{
    auto first = ZUtils::make<ControllerDouble>(log, "first");
    auto second = ZUtils::make<ControllerDouble>(log, "second");
    struct Case {
        HV::CameraPatroller* controller;
        std::vector<std::string> calls;
    };
    // The rows build on each other: each starts with the controller that the row before left in
    // the rig. Setting the same controller again is not skipped but detaches and attaches it once
    // more, and the detach comes before the attach of the next one.
    const Case cases[] = {
        {nullptr, {}},
        {first.get(), {"first attach"}},
        {first.get(), {"first detach", "first attach"}},
        {second.get(), {"first detach", "second attach"}},
        {nullptr, {"second detach"}},
    };
    for (const Case& c : cases) {
        log.clear();
        EXPECT_EQ(rig->setController(c.controller, camera.get()), ZUtils::kSuccess);
        EXPECT_EQ(log, c.calls);
        // Starts null, so the comparison also holds for the rows that set no controller.
        Ptr<HV::CameraPatroller> held;
        rig->getController(held.put());
        EXPECT_EQ(held.get(), c.controller);
    }
}

TEST_F(ControllableTransformTest, TheControllersMoveShowsInTheSameFrame)
{
    Ptr<ZScene::Transform> parent(ZScene::CTransform::kCLSID);
    parent->setPosition(Vec3f(10.0f, 0.0f, 0.0f));
    ZScene::UpdateState placed;
    // Updated once by hand, since step() leaves the parent alone; the rig's world position builds
    // on the parent's.
    parent->update(nullptr, placed, 0);
    rig->setParent(parent.get());
    rig->setPosition(Vec3f(0.0f, 0.0f, 2.0f));

    step();
    EXPECT_EQ(worldPosition(), Vec3f(10.0f, 0.0f, 2.0f)) << "no controller";
    EXPECT_TRUE(log.empty());

    auto controller = ZUtils::make<ControllerDouble>(log, "c");
    rig->setController(controller.get(), camera.get());
    // Forgets the "c attach" entry, so that only the update is compared.
    log.clear();
    step();
    EXPECT_EQ(log, std::vector<std::string>{"c update 250"}) << "an attach that failed still gets updates";
    // Local (0, 0, 2) raised by one under a parent at x = 10. A world matrix computed before the
    // controller's update would still give y = 0 here and show the move one frame late.
    EXPECT_EQ(worldPosition(), Vec3f(10.0f, 1.0f, 2.0f));
    // Makes the double drop its Ptr to the rig; otherwise it would keep the rig alive for as long
    // as the double itself lives.
    rig->setController(nullptr, camera.get());
}

TEST_F(ControllableTransformTest, AStoredNodeComesBackWithoutAController)
{
    auto controller = ZUtils::make<ControllerDouble>(log, "c");
    rig->setPosition(Vec3f(1.0f, 2.0f, 3.0f));
    // The controller is plugged in while the rig is stored, so its absence from the copy shows
    // that it is left out of the stored form. No step runs, so the double has not moved the rig
    // from (1, 2, 3).
    rig->setController(controller.get(), camera.get());
    Ptr<ZIO::Persistent> stored;
    stored.query(rig.get());
    std::string xml;
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &xml);
    ASSERT_TRUE(copy) << xml;
    Ptr<HV::ControllableTransform> read;
    ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
    Ptr<HV::CameraPatroller> none;
    read->getController(none.put());
    EXPECT_FALSE(none);
    Vec3f position;
    read->getPosition(position);
    EXPECT_EQ(position, Vec3f(1.0f, 2.0f, 3.0f));
    // Compares where each word first appears in the text, which pins the order in which the two
    // are written.
    EXPECT_LT(xml.find("parent"), xml.find("transform"));
    Ptr<ZScene::Transform> asTransform;
    EXPECT_EQ(asTransform.query(copy.get()), ZUtils::kSuccess);
    rig->setController(nullptr, camera.get());
}

} // namespace
