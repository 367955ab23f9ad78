// Skins drawn through the scene's skin node with the dinosaurs' skinned shader class
// on the OpenGL device offscreen, the class compiled from the kept profile text: a
// two-joint column bent by its upper joint draws where the bent pose puts it, and the
// gastonia's body made by code draws through its skin below a dinosaur, its legs
// moving with the walk, as written and after its database was saved (as XML and as
// ".z2") and opened again. The frames are written as PNGs beside the tests.
#include <gtest/gtest.h>

#include <math.h>

#include <string>

#include "DinosaurImpl.h"
#include "dinosaurbody/DinosaurBody.h"
#include "zmessage/TickBroadcaster.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderProfile.h"
#include "zrendertoolstest/ProfileDrawTest.h"
#include "zscene/Transform.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zscenerenderables/Skin.h"
#include "zscenetest/StepContext.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Random.h"
#include "zutils/Symbol.h"

namespace {

using OpenGLTest::kHeight;
using OpenGLTest::kWidth;
using Vec3f = ZMath::Vec3<float>;
using ZUtils::Ptr;

constexpr float kZoom = 3.0f;

struct SkinDrawingTest : ZRenderToolsTest::ProfileDrawTest {
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(drawWith(DINOSAUR_SHADERS "/dinosaur-glsl.profile", 1.0f, 5000.0f));
    }

    // The frame of the renderable seen by a camera at `eye` looking along `forward`.
    OpenGLTest::Frame draw(ZUtils::Unknown* drawn, const Vec3f& eye, const Vec3f& forward)
    {
        ZMath::Matrix4f camera = ZMath::Matrix4f::identity;
        const Vec3f up(0.0f, 1.0f, 0.0f);
        const Vec3f right = ZMath::cross(up, forward);
        camera[0] = ZMath::Vec4f(right, 0.0f);
        camera[1] = ZMath::Vec4f(up, 0.0f);
        camera[2] = ZMath::Vec4f(forward, 0.0f);
        camera[3] = ZMath::Vec4f(eye, 1.0f);
        mView.invert(camera);
        Ptr<ZRender::Renderable> renderable;
        EXPECT_EQ(renderable.query(drawn), ZUtils::kSuccess);
        return drawSeen(renderable.get(), mView, kZoom);
    }

    // The pixel (from the top left) where the last frame's camera sees a world point.
    std::pair<uint32_t, uint32_t> pixelOf(const Vec3f& world) const
    {
        const ZMath::Vec4f seen = ZMath::Vec4f(world, 1.0f) * mView;
        const float x = kZoom * float(kHeight) / float(kWidth) * seen.x / seen.z;
        const float y = kZoom * seen.y / seen.z;
        return {uint32_t((x + 1.0f) * 0.5f * kWidth), uint32_t((1.0f - y) * 0.5f * kHeight)};
    }
    bool litAt(const OpenGLTest::Frame& frame, const Vec3f& world) const
    {
        const auto [x, y] = pixelOf(world);
        return x < kWidth && y < kHeight && frame.at(x, y)[0] > 40;
    }

    ZMath::Matrix4f mView = ZMath::Matrix4f::identity;
};

// A column of two segments, the lower one on joint 0 at the origin, the upper one on
// joint 1 a unit above it; turning joint 1 a quarter about z lays the upper segment
// over sideways.
struct TwoJointSkin {
    TwoJointSkin()
    {
        skeleton->setJointCount(2);
        skeleton->setJoint(1, Vec3f(0.0f, 1.0f, 0.0f), ZMath::Quat4f::identity(), Vec3f(1.0f, 1.0f, 1.0f));
        skeleton->setJointParent(1, 0);
        data->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
        data->addField(ZScene::kElementVec3f, ZScene::kSemanticNormal, 0);
        data->addField(ZScene::kElementFloat, ZScene::kSemanticWeight, 0);
        data->addField(ZScene::kElementVec4b, ZScene::kSemanticIndex, 0);
        for (uint8_t joint = 0; joint < 2; ++joint) {
            const float corners[4][2] = {{-0.15f, 0.0f}, {0.15f, 0.0f}, {0.15f, 1.0f}, {-0.15f, 1.0f}};
            const uint32_t first = data->getVertexCount();
            for (uint32_t c = 0; c < 4; ++c) {
                const uint32_t v = first + c;
                data->setVertexField(v, ZScene::kSemanticPosition, 0,
                                     Vec3f(corners[c][0], corners[c][1] + joint, 0.0f));
                data->setVertexField(v, ZScene::kSemanticNormal, 0, Vec3f(0.0f, 0.0f, -1.0f));
                data->setVertexField(v, ZScene::kSemanticWeight, 0, 1.0f);
                data->setVertexField(v, ZScene::kSemanticIndex, 0, ZDraw::Vec4b{joint, 0, 0, 0});
            }
            data->addTriangle(first, first + 2, first + 1);
            data->addTriangle(first, first + 3, first + 2);
        }
        data->setBoundingBox(ZMath::Box3f(-3.0f, -3.0f, -3.0f, 3.0f, 3.0f, 3.0f));
        data->setSkeleton(skeleton.get());
        ZUtils::CSymbolManager symbols;
        shader->setClassName(symbols->intern(HV::kDinosaurSkinShaderClass));
        data->setShader(shader.get());
        EXPECT_EQ(skin->addMeshData(data.get()), ZUtils::kSuccess);
        upper->setPosition(Vec3f(0.0f, 1.0f, 0.0f));
        upper->setInput(ZScene::kAttrWorldMatrix, 0, lower.get(), ZScene::kAttrWorldMatrix, 0);
        skin->setInput(ZScene::kAttrJoint, 0, lower.get(), ZScene::kAttrWorldMatrix, 0);
        skin->setInput(ZScene::kAttrJoint, 1, upper.get(), ZScene::kAttrWorldMatrix, 0);
        skin->activate();
    }
    void bend(float angle)
    {
        ZMath::Quat4f turn;
        turn.setRotation(Vec3f(0.0f, 0.0f, 1.0f), angle);
        upper->setOrientation(turn);
        ZScene::UpdateState state;
        lower->update(nullptr, state, 0);
        upper->update(nullptr, state, 0);
    }
    // Where the bent pose puts a point of the upper segment given in the bind pose.
    Vec3f placed(const Vec3f& bindPoint)
    {
        Ptr<ZShell::AttributeProvider> joint;
        joint.query(upper.get());
        Ptr<ZShell::Attribute> matrix;
        joint->getAttribute(ZScene::kAttrWorldMatrix, 0, matrix.put());
        const ZMath::Vec4f local(bindPoint.x, bindPoint.y - 1.0f, bindPoint.z, 1.0f);
        const ZMath::Vec4f at = local * *matrix->getMatrix4f();
        return Vec3f(at.x, at.y, at.z);
    }

    Ptr<ZScene::Skeleton> skeleton{ZScene::CSkeleton::kCLSID};
    Ptr<ZScene::IndexedMeshData> data{ZScene::CMeshData::kCLSID};
    ZRender::CProfileShaderClass shader;
    Ptr<ZScene::Skin> skin{ZScene::CSkin::kCLSID};
    Ptr<ZScene::Transform> lower{ZScene::CTransform::kCLSID};
    Ptr<ZScene::Transform> upper{ZScene::CTransform::kCLSID};
};

TEST_F(SkinDrawingTest, ATwoJointSkinDrawsWhereTheBentPoseSaysIt)
{
    TwoJointSkin column;
    const Vec3f eye(0.0f, 1.0f, -8.0f), ahead(0.0f, 0.0f, 1.0f);
    column.bend(0.0f);
    const OpenGLTest::Frame straight = draw(column.skin.get(), eye, ahead);
    writePng(straight, "skin_straight.png");
    column.bend(float(M_PI) / 2.0f);
    const OpenGLTest::Frame bent = draw(column.skin.get(), eye, ahead);
    writePng(bent, "skin_bent.png");

    const Vec3f lowerMiddle(0.0f, 0.5f, 0.0f), upperMiddle(0.0f, 1.6f, 0.0f);
    EXPECT_TRUE(litAt(straight, lowerMiddle));
    EXPECT_TRUE(litAt(straight, upperMiddle));
    // The lower segment stays; the upper one lies where its joint's turn carried it,
    // a pixel's worth from where it stood.
    EXPECT_TRUE(litAt(bent, lowerMiddle));
    const Vec3f moved = column.placed(upperMiddle);
    EXPECT_NEAR(fabsf(moved.x), 0.6f, 1e-4f);
    EXPECT_TRUE(litAt(bent, moved)) << moved.x << " " << moved.y << " at " << pixelOf(moved).first << ","
                                    << pixelOf(moved).second;
    EXPECT_FALSE(litAt(bent, upperMiddle));
}

// Where the body comes from: the database it was written into, or that database saved
// in one of the stored forms and opened again.
struct BodySource {
    const char* name;
    const char* file;
    bool saved;
};

void PrintTo(const BodySource& source, std::ostream* out)
{
    *out << source.name;
}

struct GastoniaBodyTest : SkinDrawingTest, ::testing::WithParamInterface<BodySource> {
    void SetUp() override
    {
        SkinDrawingTest::SetUp();
        const std::string uri = "file://" + folder.file(GetParam().file);
        database = ZStore::CDatabase(uri.c_str(), ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ASSERT_TRUE(HV::writeGastoniaBody(database.get(), "gastonia_1"));
        ZTest::LogRecorder log;
        if (GetParam().saved) {
            ASSERT_EQ(database->flush(), ZUtils::kSuccess) << log.matching("");
            ZStore::CDatabaseManager manager;
            manager->disconnect(database.get());
            database = ZStore::CDatabase(uri.c_str(), ZStore::ReadWrite);
            ASSERT_TRUE(database) << log.matching("");
        }
        ASSERT_EQ(dinosaur->setBody("gastonia_1"), ZUtils::kSuccess) << log.matching("");
        node.query(dinosaur.get());
        node->activate();
        auto* walker = static_cast<HV::DinosaurImpl*>(dinosaur.get());
        walker->setSimulating(false);
        for (uint32_t foot = 0; foot < walker->footCount(); ++foot)
            EXPECT_TRUE(walker->hasFoot(foot)) << foot << log.matching("");
        EXPECT_TRUE(walker->animator()) << log.matching("");
    }
    void TearDown() override
    {
        node = nullptr;
        dinosaur = nullptr;
        ZStore::CDatabaseManager manager;
        manager->disconnect(database.get());
        SkinDrawingTest::TearDown();
    }
    void walk(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            ticks->tick(0.1f);
            step->nextFrame();
            ZScene::UpdateState state;
            node->update(step.get(), state, 0);
        }
    }

    // The body's heading and its walk's choices are drawn from the process's one
    // random sequence; restarted where a fresh process starts it, before the dinosaur
    // is made, each case walks the same way whatever the earlier tests drew.
    static bool restartRandomSequence()
    {
        ZUtils::CPseudoRandomGenerator random;
        random->setSeed(0);
        return true;
    }

    ZTest::TempFolder folder;
    Ptr<ZStore::Database> database;
    const bool restarted = restartRandomSequence();
    Ptr<HV::Dinosaur> dinosaur{HV::CDinosaur::kCLSID};
    Ptr<ZScene::Node> node;
    Ptr<ZSceneTest::StepContext> step = ZUtils::make<ZSceneTest::StepContext>(0.1f);
    ZMessage::CTickBroadcaster ticks;
};

TEST_P(GastoniaBodyTest, TheBodyDrawsThroughItsSkinAndItsLegsWalk)
{
    // From the right side, level with the body: 50 world units to a model unit.
    const Vec3f eye(600.0f, 40.0f, 0.0f), left(-1.0f, 0.0f, 0.0f);
    walk(1);
    const OpenGLTest::Frame first = draw(dinosaur.get(), eye, left);
    writePng(first, std::string("gastonia_") + GetParam().name + "_first.png");
    walk(4);
    const OpenGLTest::Frame second = draw(dinosaur.get(), eye, left);
    writePng(second, std::string("gastonia_") + GetParam().name + "_second.png");
    const Vec3f position = static_cast<HV::DinosaurImpl*>(dinosaur.get())->behaviour().position;
    // The torso around the body's middle, the sky above it and the ground below the feet.
    EXPECT_TRUE(litAt(second, position + Vec3f(0.0f, 36.0f, 0.0f)));
    EXPECT_FALSE(litAt(second, position + Vec3f(0.0f, 110.0f, 0.0f)));
    EXPECT_FALSE(litAt(second, position + Vec3f(0.0f, -30.0f, 0.0f)));
    EXPECT_GT(OpenGLTest::countDifferences(first, second, 0), 4u) << "the legs moved";
}

// The walk carries the body forward by its planted feet: each frame the body is placed
// so that the foot standing on the ground stays where it was as the stride sweeps it
// back, a few body lengths a minute along its heading.
TEST_P(GastoniaBodyTest, TheWalkCarriesTheBodyForwardOnItsFeet)
{
    auto* walker = static_cast<HV::DinosaurImpl*>(dinosaur.get());
    const Vec3f start = walker->behaviour().position, heading = walker->behaviour().heading;
    walk(40);
    const Vec3f travelled = walker->behaviour().position - start;
    EXPECT_GT(ZMath::dot(travelled, heading), 30.0f) << travelled.x << " " << travelled.z;
    EXPECT_LT(travelled.length(), 200.0f) << "at a walk";
}

INSTANTIATE_TEST_SUITE_P(Sources, GastoniaBodyTest,
                         ::testing::Values(BodySource{"written", "bodies.zml2", false},
                                           BodySource{"savedAsXml", "bodies.zml2", true},
                                           BodySource{"savedAsZ2", "bodies.z2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
