// A skinned mesh drawn on the OpenGL device offscreen: the device skins the mesh data's
// vertices on the processor with the palette the skin hands it, for a short palette as
// for a wide one; the quad shows where its joint moved it.
#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "SkinImpl.h"
#include "SkinTestSupport.h"
#include "zdrawopengltest/ShaderTestSupport.h"

namespace {

using RenderablesTest::SkinnedVertex;
using ShaderTest::Rgba;
using ZMath::Vec3;

class SkinGLTest : public ShaderTest::OpenGLShaderTest {};

// A quad in clip space bound to joint 0; the joint moves it one unit (half the frame)
// to the right. Skeletons up to 48 joints give the mesh data a short palette in a
// static array, wider ones a mapped array: the device skins both.
TEST_F(SkinGLTest, TheDeviceDrawsTheQuadWhereItsJointMovedIt)
{
    for (uint32_t joints : {1u, 2u, 48u, 49u, 200u}) {
        SCOPED_TRACE(joints);
        auto skeleton = RenderablesTest::makeSkeleton(joints);
        std::vector<SkinnedVertex> quad;
        for (auto [x, y] : {std::pair{-0.75f, -0.25f},
                            {-0.25f, -0.25f},
                            {-0.25f, 0.25f},
                            {-0.75f, -0.25f},
                            {-0.25f, 0.25f},
                            {-0.75f, 0.25f}})
            quad.push_back(SkinnedVertex{Vec3<float>(x, y, 0.0f), 0, 0, 1.0f});
        auto data = RenderablesTest::makeSkinnedMeshData(skeleton.get(), quad);
        auto shader = RenderablesTest::makeUnlitShader(device.get());
        ASSERT_TRUE(shader->drawShader);
        data->setShader(shader.get());

        auto skin = ZUtils::make<ZScene::SkinImpl>(nullptr);
        ASSERT_EQ(skin->addMeshData(static_cast<ZScene::IndexedMeshData*>(data.get())), ZUtils::kSuccess);
        auto joint = ZUtils::make<RenderablesTest::JointNode>(nullptr);
        joint->world = RenderablesTest::translation(Vec3<float>(1.0f, 0.0f, 0.0f));
        ASSERT_EQ(skin->setInput(ZScene::kAttrJoint, 0, joint.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
        ASSERT_NO_FATAL_FAILURE(RenderablesTest::drawOnce(device.get(), static_cast<ZRender::Renderable*>(skin.get()),
                                                          ZDraw::Vec4f(0, 0, 1, 1)));
        const std::vector<Rgba> frame = readFrame();
        writePng(frame, "skinned_quad_" + std::to_string(joints) + ".png");

        auto at = [&](uint32_t x, uint32_t y) { return frame[y * ShaderTest::kWidth + x]; };
        const Rgba white{255, 255, 255, 255};
        const Rgba blue{0, 0, 255, 255};
        // Clip x 0.25 to 0.75 is pixels 40 to 56; y -0.25 to 0.25 is rows 18 to 30.
        EXPECT_EQ(at(48, 24), white);
        EXPECT_EQ(at(41, 19), white);
        EXPECT_EQ(at(16, 24), blue) << "nothing is left where the quad was bound";
        EXPECT_EQ(at(36, 24), blue);
    }
}

} // namespace
