// The standard shader on this device: the demo scene's materials reach the standard
// program's constants through the shader's states and the declared device states come
// back after the draw; the variants follow the vertex components and the samplers; the
// sampler slots check their entries; a model outside the view is left alone.
#include <cstring>
#include <string>
#include <vector>

#include "DX10StandardShader.h"
#include "DX10TestSupport.h"
#include "zdrawd3dtest/DeviceObjects.h"
#include "zdrawd3dtest/StandardSamplerSlots.h"
#include "zdrawstates/States.h"
#include "ztest/LogRecorder.h"

namespace DX10Test {
namespace {

using namespace ZDraw;

// Offsets of the standard program's frame constants by the packing rules.
constexpr size_t kDiffuseOffset = 192;
// Each colour fills one 16-byte register, so the offsets step 192, 208, 224, 240. A constant added
// ahead of them in the program would move them, and the byte comparisons below would then read the
// wrong fields.
constexpr size_t kSpecularOffset = 208;
constexpr size_t kEmissiveOffset = 224;
constexpr size_t kShininessOffset = 240;

// Gives the tests a shader, a one-triangle model with chosen vertex components, and a sampler
// without a texture. The runs helper tells which variant of the standard program the last draw
// left on a stage.
class DX10StandardShaderTest : public DX10SmallDeviceTest {
protected:
    ZUtils::Ptr<DX10StandardShader> makeShader()
    {
        return ZDrawD3DTest::shaderOf<DX10StandardShader, StandardShader>(*device);
    }
    ZUtils::Ptr<Model> makeModel(const std::vector<uint32_t>& semantics)
    {
        return ZDrawD3DTest::triangleOf(*device, semantics);
    }
    // The shader the device's stage runs now is the standard program's of that variant.
    bool runs(uint32_t stage, ZD3D11::StageIndex recorded, uint32_t variant)
    {
        DX10ProgramImpl* program = standardProgram<DX10Api>(device.get());
        // The checks run from left to right, each guarding the next dereference, so an absent
        // variant gives false and not a crash. The stage is passed twice because the program and
        // the record number their stages with separate constants.
        return program != nullptr && program->group(variant) != nullptr &&
               program->group(variant)->stage(stage) != nullptr &&
               record(*device).stages[recorded].shader == program->group(variant)->stage(stage)->shader();
    }
    ZUtils::Ptr<Sampler> makeSampler()
    {
        ZUtils::Ptr<Sampler> sampler;
        EXPECT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
        return sampler;
    }
};

TEST_F(DX10StandardShaderTest, TheDemoScenesMaterialsReachTheProgramAndTheDeclaredStatesComeBack)
{
    // One row is a material together with the vertex components it is drawn with and the vertex
    // variant these should select.
    struct Material {
        const char* name;
        Vec4f diffuse;
        Vec4f specular;
        Vec4f emissive;
        float shininess;
        std::vector<uint32_t> semantics;
        uint32_t vertexVariant;
    };
    // The lit surfaces (spheres and boxes: diffuse in their colour, a soft highlight)
    // and the sky (emissive, vertex colours, unlit).
    const Vec4f highlight(0.6f, 0.6f, 0.6f, 1.0f);
    const Vec4f none(0.0f, 0.0f, 0.0f, 1.0f);
    // Position and normal select vertex variant 6; the sky's position and colour select 3.
    const std::vector<uint32_t> lit = {kSemanticPosition, kSemanticNormal};
    const Material materials[] = {
        {"redSphere", Vec4f(0.85f, 0.15f, 0.1f, 1.0f), highlight, none, 24.0f, lit, 6},
        {"greenSphere", Vec4f(0.2f, 0.75f, 0.25f, 1.0f), highlight, none, 24.0f, lit, 6},
        {"blueSphere", Vec4f(0.2f, 0.35f, 0.9f, 1.0f), highlight, none, 24.0f, lit, 6},
        {"crystal", Vec4f(0.6f, 0.3f, 0.8f, 1.0f), highlight, none, 24.0f, lit, 6},
        {"sky",
         Vec4f(1.0f, 1.0f, 1.0f, 1.0f),
         none,
         Vec4f(0.15f, 0.25f, 0.45f, 1.0f),
         0.0f,
         {kSemanticPosition, kSemanticColor},
         3},
    };
    // Equal to none of the diffuse colours in the table, so a value that came back can be told
    // from one the shader left behind.
    const Vec4f before(0.5f, 0.5f, 0.5f, 0.5f);
    for (const Material& material : materials) {
        SCOPED_TRACE(material.name);
        ZUtils::Ptr<DX10StandardShader> shader = makeShader();
        ASSERT_EQ(shader->setState(StateDiffuseColor, 0, material.diffuse), ZUtils::kSuccess);
        ASSERT_EQ(shader->setState(StateSpecularColor, 0, material.specular), ZUtils::kSuccess);
        ASSERT_EQ(shader->setState(StateEmissiveColor, 0, material.emissive), ZUtils::kSuccess);
        ASSERT_EQ(shader->setState(StateShininess, 0, material.shininess), ZUtils::kSuccess);
        // Of the four states set on the shader, diffuse alone is declared. The checks at the end
        // of the loop compare it with the undeclared emissive colour.
        ASSERT_EQ(shader->addShaderState(StateDiffuseColor, 0), ZUtils::kSuccess);
        ASSERT_EQ(device->setState(StateDiffuseColor, 0, before), ZUtils::kSuccess);
        // The device is the same for all rows, so the draws are counted from here and not from
        // zero.
        const size_t draws = record(*device).draws.size();

        ZUtils::Ptr<Model> model = makeModel(material.semantics);
        ASSERT_EQ(shader->renderModel(model.get(), 0), ZUtils::kSuccess);
        EXPECT_EQ(record(*device).draws.size(), draws + 1);
        EXPECT_TRUE(runs(kVertexStage, ZD3D11::kVertexStage, material.vertexVariant));
        EXPECT_TRUE(runs(kPixelStage, ZD3D11::kPixelStage, 2)) << "no samplers";
        // The sky takes the other variant, so its constants are not compared.
        if (material.vertexVariant == 6) {
            // The lit variant reads the material from the frame constants.
            const ZD3D11::StageRecord& stage = record(*device).stages[ZD3D11::kVertexStage];
            ASSERT_FALSE(stage.constantBuffers.empty());
            const std::vector<uint8_t> frame = ZD3D11::bytesOf(stage.constantBuffers[0]);
            // Guards the raw reads below: the last one ends at 240 + 4 = 244 bytes.
            ASSERT_GE(frame.size(), kShininessOffset + sizeof(float));
            EXPECT_EQ(std::memcmp(frame.data() + kDiffuseOffset, &material.diffuse, sizeof(Vec4f)), 0);
            EXPECT_EQ(std::memcmp(frame.data() + kSpecularOffset, &material.specular, sizeof(Vec4f)), 0);
            EXPECT_EQ(std::memcmp(frame.data() + kEmissiveOffset, &material.emissive, sizeof(Vec4f)), 0);
            EXPECT_EQ(std::memcmp(frame.data() + kShininessOffset, &material.shininess, sizeof(float)), 0);
        }
        Vec4f after;
        ASSERT_EQ(device->getState(StateDiffuseColor, 0, after), ZUtils::kSuccess);
        EXPECT_EQ(std::memcmp(&after, &before, sizeof(Vec4f)), 0) << "declared: the device's value comes back";
        Vec4f emissive;
        ASSERT_EQ(device->getState(StateEmissiveColor, 0, emissive), ZUtils::kSuccess);
        // The leftover colour does no harm to the next row, because each row's shader sets its own
        // emissive colour before it draws.
        EXPECT_EQ(std::memcmp(&emissive, &material.emissive, sizeof(Vec4f)), 0) << "undeclared: it stays set";
    }
}

TEST_F(DX10StandardShaderTest, VariantsFollowTheVertexComponentsAndTheSamplersHeld)
{
    struct Case {
        std::vector<uint32_t> semantics;
        bool diffuse, specular;
        uint32_t vertex, pixel;
    };
    // The pixel variant is 0 with both samplers, 1 with diffuse alone and 2 without diffuse, even
    // when a specular sampler is held, as in the third row. The vertex variant depends on the
    // components alone: all four give 0, position alone gives 4.
    const Case cases[] = {
        {{kSemanticPosition, kSemanticNormal, kSemanticTexture}, true, true, 1, 0},
        {{kSemanticPosition, kSemanticColor}, true, false, 3, 1},
        {{kSemanticPosition}, false, true, 4, 2},
        {{kSemanticPosition, kSemanticNormal, kSemanticColor, kSemanticTexture}, false, false, 0, 2},
        {{kSemanticPosition, kSemanticTexture}, true, false, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vertex);
        ZUtils::Ptr<DX10StandardShader> shader = makeShader();
        if (c.diffuse) {
            // The sampler has no texture, so holding a sampler is enough to pick the variant. The
            // temporary Ptr ends here, and the shader has to keep the sampler for the draw.
            ASSERT_EQ(shader->setSampler(kDiffuseMapEntry, 0, makeSampler().get()), ZUtils::kSuccess);
        }
        if (c.specular) {
            ASSERT_EQ(shader->setSampler(kSpecularMapEntry, 0, makeSampler().get()), ZUtils::kSuccess);
        }
        ZUtils::Ptr<Model> model = makeModel(c.semantics);
        ASSERT_EQ(shader->renderModel(model.get(), 0), ZUtils::kSuccess);
        EXPECT_TRUE(runs(kVertexStage, ZD3D11::kVertexStage, c.vertex));
        EXPECT_TRUE(runs(kPixelStage, ZD3D11::kPixelStage, c.pixel));
        ZUtils::Ptr<Sampler> bound;
        // A failed read and a successful read of null both count as no sampler. The rows share the
        // device, so the third row, without diffuse, would show a sampler left over from the
        // second.
        EXPECT_EQ(device->getSampler(kDiffuseMapEntry, 0, bound.put()) == ZUtils::kSuccess && bound, c.diffuse)
            << "the device's diffuse entry follows the shader";
    }

    // Without a position there is no draw.
    ZUtils::Ptr<DX10StandardShader> shader = makeShader();
    const size_t draws = record(*device).draws.size();
    ZUtils::Ptr<Model> flat = makeModel({kSemanticNormal, kSemanticTexture});
    // Absent positions are an error, kFailure, whereas a model outside the view is skipped with
    // kSuccess.
    EXPECT_EQ(shader->renderModel(flat.get(), 0), ZUtils::kFailure);
    EXPECT_EQ(record(*device).draws.size(), draws);
}

TEST_F(DX10StandardShaderTest, AModelOutsideTheViewDrawsNothingAndChangesNoState)
{
    ZUtils::Ptr<DX10StandardShader> shader = makeShader();
    // Not declared on purpose: if the skipped draw still applied the shader's states, this red
    // would stay on the device and the last comparison would fail.
    ASSERT_EQ(shader->setState(StateDiffuseColor, 0, Vec4f(1.0f, 0.0f, 0.0f, 1.0f)), ZUtils::kSuccess);
    const Vec4f before(0.5f, 0.5f, 0.5f, 0.5f);
    ASSERT_EQ(device->setState(StateDiffuseColor, 0, before), ZUtils::kSuccess);
    ZUtils::Ptr<Model> model = makeModel({kSemanticPosition});
    // A box one unit wide, a million units out on each axis. The triangle's vertices are not
    // moved, so the decision to skip rests on the box alone.
    model->setBoundingBox(ZMath::Box3f(1e6f, 1e6f, 1e6f, 1e6f + 1, 1e6f + 1, 1e6f + 1));
    EXPECT_EQ(shader->renderModel(model.get(), 0), ZUtils::kSuccess);
    EXPECT_TRUE(record(*device).draws.empty());
    Vec4f diffuse;
    ASSERT_EQ(device->getState(StateDiffuseColor, 0, diffuse), ZUtils::kSuccess);
    EXPECT_EQ(std::memcmp(&diffuse, &before, sizeof(Vec4f)), 0);
}

TEST_F(DX10StandardShaderTest, SamplerSlotsCheckEntriesAndIndices)
{
    ZUtils::Ptr<DX10StandardShader> shader = makeShader();
    ZUtils::Ptr<Sampler> sampler = makeSampler();
    // Made before the slot checks, so that the messages they cause are recorded.
    ZTest::LogRecorder log;
    // This shared check makes the refused setSampler calls whose messages are compared below.
    ZDrawD3DTest::expectStandardSamplerSlots(*shader, sampler.get());
    ZUtils::Ptr<Sampler> read;
    EXPECT_EQ(shader->getSampler(kDiffuseMapEntry, 1, read.put()), ZUtils::kInvalidData);
    // An id the shader does not accept is reported with kStateInvalid, not with the kInvalidData
    // used for a bad slot.
    EXPECT_EQ(shader->addShaderState(0x20065, 0), kStateInvalid);
    std::vector<std::string> texts;
    for (const auto& message : log.messages) {
        texts.push_back(message.text);
    }
    const std::string badEntry =
        "Raising error: Failure #0x80000003: Shader::setSampler called with invalid sampler entry";
    const std::string slotOnly = "Shader::setSampler: only slot 0 is supported for this shader.";
    // Must hold before the range below is formed, because begin() + 4 would otherwise pass the
    // end.
    ASSERT_GE(texts.size(), 4u);
    // Just the first four messages are compared, in order, since the two calls after the slot
    // checks may add their own. The slot message appears once as plain text and once as a raised
    // error, so a wrong slot is not reported the same way each time.
    EXPECT_EQ(
        std::vector<std::string>(texts.begin(), texts.begin() + 4),
        (std::vector<std::string>{badEntry, slotOnly, badEntry, "Raising error: Failure #0x80000003: " + slotOnly}));
}

} // namespace
} // namespace DX10Test
