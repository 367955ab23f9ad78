// Mesh data drawn on the OpenGL device offscreen through a render context: two
// coloured quads, one behind the other, read back pixel by pixel.
#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "zdrawopengltest/ShaderTestSupport.h"

namespace {

using ShaderTest::Rgba;
using ZUtils::Ptr;

class MeshDataGLTest : public ShaderTest::OpenGLShaderTest {};

// Quads in clip space (the device's matrices are the identity): a red one across
// the left half and a green one over the middle, drawn in that order.
TEST_F(MeshDataGLTest, TwoQuadsOfOneMeshDataDrawInTheirColours)
{
    auto mesh = RenderablesTest::makeMeshData();
    RenderablesTest::addQuad(mesh.get(), -1.0f, -1.0f, 0.0f, 1.0f, 0.0f, ZMath::Color4b(255, 0, 0, 255).value());
    RenderablesTest::addQuad(mesh.get(), -0.5f, -0.5f, 0.5f, 0.5f, 0.0f, ZMath::Color4b(0, 255, 0, 255).value());
    auto shader = RenderablesTest::makeUnlitShader(device.get());
    ASSERT_TRUE(shader->drawShader);
    mesh->setShader(shader.get());
    auto meshContext = ZUtils::make<RenderablesTest::RecordingContext>();
    ASSERT_NO_FATAL_FAILURE(RenderablesTest::drawOnce(device.get(), static_cast<ZScene::IndexedMeshData*>(mesh.get()),
                                                      ZDraw::Vec4f(0, 0, 1, 1),
                                                      static_cast<ZRender::RenderableContext*>(meshContext.get())));
    ASSERT_TRUE(shader->drawShader);
    const std::vector<Rgba> frame = readFrame();
    writePng(frame, "mesh_data_quads.png");

    auto at = [&](uint32_t x, uint32_t y) { return frame[y * ShaderTest::kWidth + x]; };
    const Rgba red{255, 0, 0, 255};
    const Rgba green{0, 255, 0, 255};
    const Rgba blue{0, 0, 255, 255};
    EXPECT_EQ(at(4, 4), red);
    EXPECT_EQ(at(4, 44), red);
    EXPECT_EQ(at(24, 24), green);
    EXPECT_EQ(at(36, 20), green) << "the green quad reaches into the right half";
    EXPECT_EQ(at(60, 4), blue);
    EXPECT_EQ(at(40, 44), blue);
}

} // namespace
