// The programmable shader on this device: made by its interface id, samplers and
// textures kept by entry and slot and bound before the draw (a texture over the
// sampler's texture of the same key), missing entries named, and no draw without a
// program.
#include <string>
#include <vector>

#include "DX10ShaderImpl.h"
#include "DX10TestSupport.h"
#include "zdrawd3dtest/DeviceObjects.h"
#include "zdrawstates/States.h"
#include "ztest/LogRecorder.h"
#include "zutils/Symbol.h"

namespace DX10Test {
namespace {

using namespace ZDraw;

// Draws a triangle through the programmable shader and checks what reaches the device. SetUp
// interns the symbol glow, and that one symbol is the key for the shader's sampler, for its
// texture and for the value the program's group is given, which is how an entry set on the shader
// meets the texture this source samples. makeShader and makeProgram return ready objects, and
// setProgram must come before renderModel: the second test shows a draw without a program failing.
// The draws are read from the device's record, the bound texture and states from the device
// itself.
const char* const kProgram = "Texture2D glow : register(t0);\n"
                             "SamplerState glowSampler : register(s0);\n"
                             "float4 vs(float3 position : POSITION) : SV_Position { return float4(position, 1); }\n"
                             "float4 ps(float4 at : SV_Position) : SV_Target {\n"
                             "    return glow.Sample(glowSampler, at.xy);\n"
                             "}\n";

class DX10ProgrammableShaderTest : public DX10SmallDeviceTest {
protected:
    void SetUp() override
    {
        DX10SmallDeviceTest::SetUp();
        ZUtils::CSymbolManager symbols;
        glow = symbols->intern("glow");
    }
    ZUtils::Ptr<DX10ProgrammableShader> makeShader()
    {
        void* made = nullptr;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns one.
        EXPECT_EQ(device->createShader(ProgrammableShader::kIID, &made), ZUtils::kSuccess);
        ZUtils::Ptr<ProgrammableShader> shader;
        // The void pointer carries no type, so the cast must name the interface whose kIID was
        // passed; the query below then goes from that interface to the implementation class.
        shader.attach(static_cast<ProgrammableShader*>(made));
        ZUtils::Ptr<DX10ProgrammableShader> own;
        EXPECT_EQ(own.query(shader.get()), ZUtils::kSuccess);
        return own;
    }
    ZUtils::Ptr<Program> makeProgram()
    {
        void* made = nullptr;
        EXPECT_EQ(device->createShader(DX10Program::kIID, &made), ZUtils::kSuccess);
        ZUtils::Ptr<DX10Program> program;
        program.attach(static_cast<DX10Program*>(made));
        EXPECT_EQ(program->compileString(kVertexStage, kProgram, "vs", 0, nullptr), ZUtils::kSuccess);
        EXPECT_EQ(program->compileString(kPixelStage, kProgram, "ps", 0, nullptr), ZUtils::kSuccess);
        // Links the name used in the source to the interned symbol, so the tests can set entries
        // under the symbol alone.
        EXPECT_EQ(program->setGroupValues("glow", 0, glow, 0), ZUtils::kSuccess);
        return ZUtils::Ptr<Program>(program.get());
    }

    uint32_t glow = 0;
};

TEST_F(DX10ProgrammableShaderTest, ATextureOfTheSamplersKeyIsTheOneBoundAndTheDeclaredStatesComeBack)
{
    ZUtils::Ptr<DX10ProgrammableShader> shader = makeShader();
    // The Ptr from makeProgram is a temporary that ends with this statement, so the draw below
    // relies on the shader holding the program itself.
    ASSERT_EQ(shader->setProgram(makeProgram().get()), ZUtils::kSuccess);
    // Two separate textures, one inside the sampler and one set directly, let the pointer
    // comparison tell which of them was bound.
    ZUtils::Ptr<RenderTexture> samplers = ZDrawD3DTest::renderTextureOf(*device);
    ZUtils::Ptr<RenderTexture> own = ZDrawD3DTest::renderTextureOf(*device);
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(sampler->setTexture(samplers.get()), ZUtils::kSuccess);
    ASSERT_EQ(shader->setSampler(glow, 0, sampler.get()), ZUtils::kSuccess);
    ASSERT_EQ(shader->setTexture(glow, 0, own.get()), ZUtils::kSuccess);
    ASSERT_EQ(shader->setState(StateDepthWrite, 0, false), ZUtils::kSuccess);
    ASSERT_EQ(shader->addShaderState(StateDepthWrite, 0), ZUtils::kSuccess);
    // The shader holds false and the device true for the same declared state; without the restore
    // after the draw the read below would give false.
    ASSERT_EQ(device->setState(StateDepthWrite, 0, true), ZUtils::kSuccess);

    ZUtils::Ptr<Model> model = ZDrawD3DTest::triangleOf(*device, {kSemanticPosition});
    ASSERT_EQ(shader->renderModel(model.get(), 0), ZUtils::kSuccess);
    EXPECT_EQ(record(*device).draws.size(), 1u);
    ZUtils::Ptr<TextureBase> bound;
    ASSERT_EQ(device->getTexture(glow, 0, bound.put()), ZUtils::kSuccess);
    ZUtils::Ptr<TextureBase> expected;
    // Both sides are brought to TextureBase before their addresses are compared, as pointers to
    // different interfaces of one object need not be equal.
    ASSERT_EQ(expected.query(own.get()), ZUtils::kSuccess);
    EXPECT_EQ(bound.get(), expected.get());
    bool depthWrite = false;
    ASSERT_EQ(device->getState(StateDepthWrite, 0, depthWrite), ZUtils::kSuccess);
    EXPECT_TRUE(depthWrite);

    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> entries;
    ASSERT_EQ(shader->getTextureEntries(entries.put()), ZUtils::kSuccess);
    EXPECT_EQ(entries->remaining(), 1u);
}

TEST_F(DX10ProgrammableShaderTest, EntriesAnswerByKeyAndNothingIsDrawnWithoutAProgram)
{
    ZUtils::Ptr<DX10ProgrammableShader> shader = makeShader();
    ZTest::LogRecorder log;
    ZUtils::Ptr<Sampler> read;
    EXPECT_EQ(shader->getSampler(glow, 0, read.put()), ZUtils::kInvalidData) << "never set";
    ASSERT_EQ(shader->setSampler(glow, 3, nullptr), ZUtils::kSuccess);
    // An entry set to null still exists: slot 3 answers kFailure, while the untouched slot 0
    // answers kInvalidData.
    EXPECT_EQ(shader->getSampler(glow, 3, read.put()), ZUtils::kFailure) << "set to none";
    ZUtils::Ptr<TextureBase> texture;
    EXPECT_EQ(shader->getTexture(glow, 0, texture.put()), ZUtils::kFailure);
    std::vector<std::string> texts;
    for (const auto& message : log.messages) {
        texts.push_back(message.text);
    }
    // The whole list is compared, so it also shows that the null sampler and the absent texture
    // log nothing.
    EXPECT_EQ(texts, (std::vector<std::string>{"Raising error: Failure #0x80000003: Sampler entry glow not found"}));

    // Without a program nothing is drawn.
    ZUtils::Ptr<Model> model = ZDrawD3DTest::triangleOf(*device, {kSemanticPosition});
    EXPECT_EQ(shader->renderModel(model.get(), 0), ZUtils::kFailure);
    EXPECT_TRUE(record(*device).draws.empty());
    ZUtils::Ptr<Program> none;
    // Having no program is not an error here, so a caller must test the pointer and not the
    // result.
    EXPECT_EQ(shader->getProgram(none.put()), ZUtils::kSuccess);
    EXPECT_EQ(none.get(), nullptr);
}

} // namespace
} // namespace DX10Test
