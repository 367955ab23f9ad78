// A walking dinosaur drawn skinned on the OpenGL device offscreen: a skin of one
// square per foot, each vertex bound wholly to its leg, drawn with the palette of the
// legs' world matrices as the walk poses them, seen from above. Two frames of the walk
// differ where the animated leg moved. The frames are written as PNGs beside the tests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DinosaurImpl.h"
#include "ToyBody.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zmessage/TickBroadcaster.h"
#include "zscenetest/StepContext.h"
#include "ztest/TestSupport.h"

namespace {

using Vec3f = ZMath::Vec3<float>;
using ZUtils::Ptr;

constexpr uint32_t kFeet = 4;
// Half the side of a foot's square, in model units.
constexpr float kFootSize = 0.3f;
// World units from the centre of the view to its edge.
constexpr float kViewReach = 120.0f;

struct WalkDrawingTest : OpenGLTest::OpenGLDeviceTest {
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_TRUE(device && device->isRunning());
        const std::string uri = "file://" + folder.file("bodies.zml2");
        database = ZStore::CDatabase(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        Ptr<ZScene::Container> body = DinosaurTest::writeToyBody(database.get(), "gastonia_1", "gastonia", kFeet);
        DinosaurTest::writeToyAnimations(database.get(), body.get(), 1);
        ASSERT_EQ(dinosaur->setBody("gastonia_1"), ZUtils::kSuccess);
        node.query(dinosaur.get());
        node->activate();
        walker = static_cast<HV::DinosaurImpl*>(dinosaur.get());
        walker->setSimulating(false);
        Ptr<ZScene::Container> copy = DinosaurTest::bodyCopyOf(dinosaur.get());
        ASSERT_TRUE(copy);
        for (uint32_t foot = 0; foot < kFeet; ++foot) {
            Ptr<ZShell::AttributeProvider> leg;
            leg.query(DinosaurTest::legOf(copy.get(), foot).get());
            ASSERT_TRUE(leg);
            ASSERT_EQ(leg->getAttribute(ZScene::kAttrWorldMatrix, 0, legWorlds[foot].put()), ZUtils::kSuccess);
        }
        skin = makeSkin();
    }

    // One square per foot around its leg's origin, in the leg's own space.
    Ptr<ZDraw::Model> makeSkin()
    {
        Ptr<ZDraw::VertexArray> array;
        EXPECT_EQ(device->createVertexArray(ZDraw::kUsageSkinned, array.put()), ZUtils::kSuccess);
        array->setComponent(ZDraw::kFieldVec3f, ZDraw::kSemanticPosition, 0);
        array->setComponent(ZDraw::kFieldVec4b, ZDraw::kSemanticBlendIndices, 0);
        array->setComponent(ZDraw::kFieldFloat, ZDraw::kSemanticBlendWeight, 0);
        const float corners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
        EXPECT_EQ(array->setVertexCount(kFeet * 6), ZUtils::kSuccess);
        uint32_t stride = 0;
        auto* position =
            static_cast<uint8_t*>(array->lock(ZDraw::kSemanticPosition, 0, 0, 0, ZDraw::kLockWrite, stride));
        auto* index =
            static_cast<uint8_t*>(array->lock(ZDraw::kSemanticBlendIndices, 0, 0, 0, ZDraw::kLockWrite, stride));
        auto* weight =
            static_cast<uint8_t*>(array->lock(ZDraw::kSemanticBlendWeight, 0, 0, 0, ZDraw::kLockWrite, stride));
        EXPECT_TRUE(position && index && weight);
        for (uint32_t foot = 0; foot < kFeet; ++foot)
            for (uint32_t corner = 0; corner < 6; ++corner) {
                const size_t at = (foot * 6 + corner) * stride;
                const float local[3] = {corners[corner][0] * kFootSize, 0.0f, corners[corner][1] * kFootSize};
                std::memcpy(position + at, local, sizeof local);
                const uint8_t joints[4] = {static_cast<uint8_t>(foot), 0, 0, 0};
                std::memcpy(index + at, joints, sizeof joints);
                const float one = 1.0f;
                std::memcpy(weight + at, &one, sizeof one);
            }
        array->unlock(ZDraw::kSemanticBlendWeight, 0);
        array->unlock(ZDraw::kSemanticBlendIndices, 0);
        array->unlock(ZDraw::kSemanticPosition, 0);
        return makeModel(array.get(), ZDraw::kPrimitiveTriangles);
    }

    void walk(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            ticks->tick(0.1f);
            ZScene::UpdateState state;
            node->update(step.get(), state, 0);
        }
    }

    // The skin drawn from above: world x to the right, world z up the window.
    OpenGLTest::Frame draw()
    {
        ZMath::Matrix4f view = ZMath::Matrix4f::identity;
        view[0] = ZMath::Vec4f(1.0f / kViewReach, 0.0f, 0.0f, 0.0f);
        view[1] = ZMath::Vec4f(0.0f, 0.0f, 0.0f, 0.0f);
        view[2] = ZMath::Vec4f(0.0f, 1.0f / kViewReach, 0.0f, 0.0f);
        device->setState(ZDraw::StatePaletteMatrixCount, 0, int32_t(kFeet));
        for (uint32_t foot = 0; foot < kFeet; ++foot) {
            ZMath::Matrix4f palette;
            palette.product(*legWorlds[foot]->getMatrix4f(), view);
            device->setState(ZDraw::StatePaletteMatrix, foot, palette);
        }
        clear(ZDraw::Vec4f(0, 0, 0, 1));
        EXPECT_EQ(device->drawModel(skin.get()), ZUtils::kSuccess);
        return readFrame();
    }

    static size_t lit(const OpenGLTest::Frame& frame)
    {
        size_t count = 0;
        for (const OpenGLTest::Rgba& pixel : frame.pixels)
            count += pixel[0] > 128;
        return count;
    }

    ZTest::TempFolder folder;
    Ptr<ZStore::Database> database;
    Ptr<HV::Dinosaur> dinosaur{HV::CDinosaur::kCLSID};
    Ptr<ZScene::Node> node;
    HV::DinosaurImpl* walker = nullptr;
    Ptr<ZShell::Attribute> legWorlds[kFeet];
    Ptr<ZDraw::Model> skin;
    Ptr<ZSceneTest::StepContext> step = ZUtils::make<ZSceneTest::StepContext>(0.1f);
    ZMessage::CTickBroadcaster ticks;
};

TEST_F(WalkDrawingTest, TheSkinMovesWithTheWalk)
{
    walk(1);
    const OpenGLTest::Frame first = draw();
    writePng(first, "dinosaur_walk_first.png");
    walk(3);
    const OpenGLTest::Frame second = draw();
    writePng(second, "dinosaur_walk_second.png");
    // Four feet of about 6 x 6 pixels each, some of which moved.
    EXPECT_GT(lit(first), 40u);
    EXPECT_GT(lit(second), 40u);
    EXPECT_GT(OpenGLTest::countDifferences(first, second, 0), 10u);
}

} // namespace
