// The blend mesh on the OpenGL device offscreen, on the generic path: the blend
// programs (profiles/blend.vert and blend.frag) read the base and the shape streams and
// the six largest weights; the quad is read back where a blend of the same vertices on
// the processor puts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

#include "BlendMeshImpl.h"
#include "BlendWeightOrder.h"
#include "MeshTestSupport.h"
#include "zdraw/GLSLProgram.h"
#include "zdraw/StateBlock.h"
#include "zdrawopengltest/ShaderTestSupport.h"

namespace {

using ShaderTest::Rgba;
using ZMath::Vec3;
using ZUtils::Ptr;

std::string programText(const char* file)
{
    std::ifstream in(std::string(Z_BLEND_PROGRAMS) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class BlendMeshGLTest : public ShaderTest::OpenGLShaderTest {
protected:
    // A recording shader drawing with the blend programs in white, both windings, no
    // depth test.
    Ptr<RenderablesTest::RecordingShader> blendShader()
    {
        auto shader = ZUtils::make<RenderablesTest::RecordingShader>();
        Ptr<ZDraw::GLSLProgram> program;
        EXPECT_EQ(device->createShader(ZDraw::kGLSLProgramClass, program.putVoid()), ZUtils::kSuccess);
        if (!program)
            return shader;
        EXPECT_EQ(program->addVertexShader(programText("blend.vert").c_str(), 0, nullptr), ZUtils::kSuccess);
        EXPECT_EQ(program->addFragmentShader(programText("blend.frag").c_str(), 0, nullptr), ZUtils::kSuccess);
        EXPECT_EQ(program->link(), ZUtils::kSuccess);
        Ptr<ZDraw::ProgrammableShader> drawShader;
        EXPECT_EQ(device->createShader(ZDraw::ProgrammableShader::kIID, drawShader.putVoid()), ZUtils::kSuccess);
        if (!drawShader)
            return shader;
        drawShader->setState(ZDraw::StateCullBackFacing, 0, false);
        drawShader->setState(ZDraw::StateDepthTest, 0, false);
        drawShader->setState(ZDraw::StateDiffuseColor, 0, ZDraw::Vec4f(1, 1, 1, 1));
        EXPECT_EQ(drawShader->setProgram(program.get()), ZUtils::kSuccess);
        shader->drawShader = Ptr<ZDraw::Shader>(drawShader.get());
        return shader;
    }
};

using Corners = std::array<Vec3<float>, 4>;

// A mesh data of one quad (two triangles over the corners in order) whose corners hold
// the given positions.
Ptr<ZScene::MeshDataImpl> quadOf(const Corners& corners, RenderablesTest::RecordingShader* shader)
{
    auto data = RenderablesTest::makeMeshData();
    RenderablesTest::addQuad(data.get(), 0, 0, 0, 0, 0);
    for (uint32_t c = 0; c < 4; ++c)
        data->setVertexField(c, ZScene::kSemanticPosition, 0, corners[c]);
    data->setShader(shader);
    return data;
}

// Whether the point lies inside the triangle (a, b, c), either winding.
bool inside(float x, float y, const Vec3<float>& a, const Vec3<float>& b, const Vec3<float>& c)
{
    auto side = [&](const Vec3<float>& p, const Vec3<float>& q) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    const float ab = side(a, b), bc = side(b, c), ca = side(c, a);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
}

// How far the point lies from the segment, in the same units.
float distanceTo(float x, float y, const Vec3<float>& p, const Vec3<float>& q)
{
    const float dx = q.x - p.x, dy = q.y - p.y;
    const float t = std::clamp(((x - p.x) * dx + (y - p.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    const float ex = p.x + t * dx - x, ey = p.y + t * dy - y;
    return std::sqrt(ex * ex + ey * ey);
}

// Eight shapes under eight weights. Shapes 1 and 4 carry the two smallest weights and
// move the whole quad: a blend of every weight would place it elsewhere. The others
// move single corners or edges, so that the blended quad is no rectangle.
TEST_F(BlendMeshGLTest, TheQuadLiesWhereTheSixLargestWeightsBlendItOnTheProcessor)
{
    auto shader = blendShader();
    ASSERT_TRUE(shader->drawShader);
    const Corners base = {Vec3<float>(-0.5f, -0.5f, 0), Vec3<float>(0.3f, -0.5f, 0), Vec3<float>(0.3f, 0.4f, 0),
                          Vec3<float>(-0.5f, 0.4f, 0)};
    const Vec3<float> none(0, 0, 0);
    const std::vector<Corners> shapes = {
        {Vec3<float>(-0.3f, 0, 0), none, none, none}, // 0: first corner out to the left
        {Vec3<float>(6, 0, 0), Vec3<float>(6, 0, 0), Vec3<float>(6, 0, 0), Vec3<float>(6, 0, 0)}, // 1: far right
        {none, Vec3<float>(0.5f, -0.2f, 0), none, none}, // 2: second corner out and down
        {none, none, Vec3<float>(0.4f, 0.4f, 0), none},  // 3: third corner out and up
        {Vec3<float>(0, 9, 0), Vec3<float>(0, 9, 0), Vec3<float>(0, 9, 0), Vec3<float>(0, 9, 0)}, // 4: far up
        {none, none, none, Vec3<float>(-0.4f, 0.6f, 0)},                  // 5: fourth corner out and up
        {Vec3<float>(0, -0.5f, 0), Vec3<float>(0, -0.5f, 0), none, none}, // 6: bottom edge down
        {none, none, Vec3<float>(-0.5f, 0, 0), Vec3<float>(0.5f, 0, 0)},  // 7: top edge narrower
    };
    const std::vector<float> weights = {0.9f, 0.05f, 0.6f, 0.3f, 0.02f, 0.5f, 0.4f, 0.2f};

    auto baseData = quadOf(base, shader.get());
    std::vector<Ptr<ZScene::MeshDataImpl>> shapeData;
    auto node = ZUtils::make<ZScene::BlendMeshImpl>(nullptr);
    ASSERT_EQ(node->addMeshData(static_cast<ZScene::IndexedMeshData*>(baseData.get())), ZUtils::kSuccess);
    for (uint32_t k = 0; k < shapes.size(); ++k) {
        shapeData.push_back(quadOf(shapes[k], shader.get()));
        ASSERT_EQ(node->setBlendShape(k, static_cast<ZScene::IndexedMeshData*>(baseData.get()),
                                      static_cast<ZScene::IndexedMeshData*>(shapeData.back().get())),
                  ZUtils::kSuccess);
        node->setWeight(k, weights[k]);
    }

    // The blend on the processor: the base plus each of the six largest weights times
    // its shape's offsets; and, to show that the picture tells them apart, with all.
    const std::vector<uint32_t> order = ZScene::orderBlendWeights(weights);
    auto blend = [&](size_t count) {
        Corners corners = base;
        for (size_t i = 0; i < count; ++i)
            for (uint32_t c = 0; c < 4; ++c)
                corners[c] = corners[c] + shapes[order[i]][c] * weights[order[i]];
        return corners;
    };
    const Corners expected = blend(ZScene::kMaxBlendedShapes), everyWeight = blend(weights.size());

    ASSERT_NO_FATAL_FAILURE(RenderablesTest::drawOnce(device.get(), static_cast<ZRender::Renderable*>(node.get()),
                                                      ZDraw::Vec4f(0, 0, 1, 1)));
    const std::vector<Rgba> frame = readFrame();
    writePng(frame, "blend_mesh_six_largest.png");

    // Every pixel whose centre lies clearly inside or outside the blended quad.
    const Rgba white{255, 255, 255, 255}, blue{0, 0, 255, 255};
    const float pixel = 2.0f / float(ShaderTest::kHeight);
    size_t covered = 0, wrong = 0, tellApart = 0;
    std::string first;
    auto covers = [](const Corners& q, float x, float y) {
        return inside(x, y, q[0], q[1], q[2]) || inside(x, y, q[0], q[2], q[3]);
    };
    for (uint32_t row = 0; row < ShaderTest::kHeight; ++row)
        for (uint32_t column = 0; column < ShaderTest::kWidth; ++column) {
            const float x = (float(column) + 0.5f) * 2.0f / float(ShaderTest::kWidth) - 1.0f;
            const float y = 1.0f - (float(row) + 0.5f) * 2.0f / float(ShaderTest::kHeight);
            float nearest = 10.0f;
            for (uint32_t c = 0; c < 4; ++c)
                nearest = std::min(nearest, distanceTo(x, y, expected[c], expected[(c + 1) % 4]));
            if (nearest < pixel)
                continue;
            const bool in = covers(expected, x, y);
            covered += in;
            tellApart += in != covers(everyWeight, x, y);
            if (frame[row * ShaderTest::kWidth + column] != (in ? white : blue) && wrong++ == 0)
                first = std::to_string(column) + "," + std::to_string(row);
        }
    EXPECT_EQ(wrong, 0u) << "the first at " << first;
    EXPECT_GT(covered, 400u);
    EXPECT_GT(tellApart, 200u) << "a blend of every weight would lie elsewhere";
}

} // namespace
