// Shader programs: variants, stages from source and from byte code, binding of textures
// and samplers by name to the device's entries, what binding a stage sets on the
// context, input layouts, released textures leaving the stages, and the disassembly.
#include <filesystem>
#include <string>
#include <vector>

#include "DX11Errors.h"
#include "DX11ProgramImpl.h"
#include "DX11Sampler.h"
#include "DX11TestSupport.h"
#include "DX11Texture.h"
#include "DX11VertexArray.h"
#include "zdrawd3dtest/DeviceObjects.h"
#include "zio/URIManager.h"
#include "zutils/Symbol.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

// The float3 input is what makes this stage depend on an input layout: it can be compiled alone,
// but not bound until the device has a vertex input.
const char* const kVertexSource = "float4 main(float3 position : POSITION) : SV_Position {\n"
                                  "    return float4(position, 1);\n"
                                  "}\n";

// Five texture slots: one texture, an array of two, and two more.
const char* const kFiveTextures =
    "Texture2D diffuseMap : register(t0);\n"
    "Texture2D detail[2] : register(t1);\n"
    "Texture2D extraA : register(t3);\n"
    "Texture2D extraB : register(t4);\n"
    "SamplerState diffuseSampler : register(s0);\n"
    "float4 main(float4 p : SV_Position, float2 uv : TEXCOORD0) : SV_Target {\n"
    "    return diffuseMap.Sample(diffuseSampler, uv) + detail[0].Sample(diffuseSampler, uv)\n"
    "         + detail[1].Sample(diffuseSampler, uv) + extraA.Sample(diffuseSampler, uv)\n"
    "         + extraB.Sample(diffuseSampler, uv);\n"
    "}\n";

// Has diffuseMap in slot 0 like the shader above, but uses slots 0 and 1 only. Bound after the
// five-slot shader, it leaves slots 2 to 4 to be cleared.
const char* const kTwoTextures = "Texture2D diffuseMap : register(t0);\n"
                                 "Texture2D glow : register(t1);\n"
                                 "SamplerState diffuseSampler : register(s0);\n"
                                 "float4 main(float4 p : SV_Position, float2 uv : TEXCOORD0) : SV_Target {\n"
                                 "    return diffuseMap.Sample(diffuseSampler, uv) + glow.Sample(diffuseSampler, uv);\n"
                                 "}\n";

// Tests compile into a program, set textures and samplers on the device under interned names, and
// call bindVariants, which matches the shader's inputs to those entries. What reached the context
// is then read from the device's call record.
class DX11ProgramTest : public DX11DeviceTest {
protected:
    ZUtils::Ptr<DX11ProgramImpl> makeProgram()
    {
        ZUtils::Ptr<DX11ProgramImpl> program = ZDrawD3DTest::shaderOf<DX11ProgramImpl, DX11Program>(*device);
        return program;
    }

    ZUtils::Ptr<DX11Texture> makeTexture()
    {
        ZUtils::Ptr<RenderTexture> texture = ZDrawD3DTest::textureOf(*device);
        return ZUtils::Ptr<DX11Texture>(static_cast<DX11Texture*>(texture.get()));
    }

    // Returns a reference into the live record, so a check after a later bind or release sees the
    // new state.
    const ZD3D11::StageRecord& pixelStage() { return contextRecord(*device).stages[ZD3D11::kPixelStage]; }
};

TEST_F(DX11ProgramTest, CompilingIntoAVariantMakesOnlyThatGroup)
{
    ZTest::TempFolder folder;
    // strlen leaves out the closing zero, so the file holds just the source text.
    ZTest::writeFile(folder / "shape.hlsl",
                     std::vector<unsigned char>(kVertexSource, kVertexSource + strlen(kVertexSource)));
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    ASSERT_EQ(uris->resolve((folder / "shape.hlsl").c_str(), object.put()), ZUtils::kSuccess);
    ZUtils::Ptr<DX11ProgramImpl> program = makeProgram();
    // The last argument is the variant number. Groups below it are not filled in, so code using
    // group() has to expect null for them.
    ASSERT_EQ(program->compileProgramVariant(kVertexStage, object.get(), "main", 0, nullptr, 3), ZUtils::kSuccess);
    for (uint32_t variant = 0; variant < 3; ++variant) {
        EXPECT_EQ(program->group(variant), nullptr) << variant;
    }
    ASSERT_NE(program->group(3), nullptr);
    EXPECT_NE(program->group(3)->stage(kVertexStage), nullptr);
    // Fails though variant 3 has a stage: the call takes no variant, and variant 0 has nothing to
    // print.
    EXPECT_EQ(program->logDisassembly(), ZUtils::kFailure);
    // A null media object comes back as kFileNotFound, not as a compile failure.
    EXPECT_EQ(program->compileProgramVariant(kVertexStage, nullptr, "main", 0, nullptr, 0), ZUtils::kFileNotFound);

    // Variant 0 has no stages: binding it binds none.
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(contextRecord(*device).count("VSSetShader"), 0u);
}

TEST_F(DX11ProgramTest, StagesBindTheDeviceEntriesByNameAndDropReleasedTextures)
{
    ZUtils::Ptr<DX11ProgramImpl> program = makeProgram();
    ASSERT_EQ(program->compileProgramText(kPixelStage, kFiveTextures, "main", 0, nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<DX11Texture> diffuse = makeTexture();
    ZUtils::Ptr<DX11Texture> second = makeTexture();
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->setTexture(ZUtils::internSymbol("diffuseMap"), 0, diffuse.get()), ZUtils::kSuccess);
    // The array takes slots 1 and 2 of the shader, so index 1 is slot 2. Index 0 is left unset to
    // see that its slot stays null.
    ASSERT_EQ(device->setTexture(ZUtils::internSymbol("detail"), 1, second.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setSampler(ZUtils::internSymbol("diffuseSampler"), 0, sampler.get()), ZUtils::kSuccess);
    // Pending CPU writes reach the texture when its stage binds it.
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(diffuse->lockLevel(0, image.put()), ZUtils::kSuccess);
    ASSERT_EQ(diffuse->unlockLevel(0, true), ZUtils::kSuccess);

    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    // One copy, for the diffuse texture that was locked and unlocked; the second texture has no
    // pending write and needs none.
    EXPECT_EQ(record.count("CopyResource"), 1u);
    EXPECT_NE(pixelStage().shader, nullptr);
    // The stage covers all five declared slots, though the device has entries for just two of
    // them.
    ASSERT_EQ(pixelStage().views.size(), 5u);
    EXPECT_EQ(pixelStage().views[0], diffuse->getShaderView());
    EXPECT_EQ(pixelStage().views[1], nullptr);
    EXPECT_EQ(pixelStage().views[2], second->getShaderView()); // detail[1]
    ASSERT_EQ(pixelStage().samplers.size(), 1u);
    // getSamplerState has two results, chosen by its flag, and the stage should use the one for
    // false. The text printed on failure tells whether the one for true was bound instead.
    EXPECT_EQ(pixelStage().samplers[0], static_cast<DX11Sampler*>(sampler.get())->getSamplerState(false))
        << (pixelStage().samplers[0] == static_cast<DX11Sampler*>(sampler.get())->getSamplerState(true));

    // Binding again changes nothing, so nothing is set again.
    const size_t calls = record.calls.size();
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(record.calls.size(), calls);

    // Element 0 of "detail" now reads another entry.
    ASSERT_EQ(program->setTextureEntry("detail", 0, ZUtils::internSymbol("glowMap"), 2), ZUtils::kSuccess);
    // The entry is filled after setTextureEntry pointed at it: the mapping keeps name and index,
    // and the texture is looked up when the stage is bound. The entry's index 2 has nothing to do
    // with the slot, which is still 1.
    ASSERT_EQ(device->setTexture(ZUtils::internSymbol("glowMap"), 2, second.get()), ZUtils::kSuccess);
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(pixelStage().views[1], second->getShaderView());

    // A texture that releases its device objects leaves the stage's inputs at once.
    second->releaseDeviceObjects();
    // Slot 1 holds the texture as glowMap and slot 2 as detail[1]; both must go, and without
    // another bind.
    EXPECT_EQ(pixelStage().views[1], nullptr);
    EXPECT_EQ(pixelStage().views[2], nullptr);
    EXPECT_EQ(pixelStage().views[0], diffuse->getShaderView());
}

TEST_F(DX11ProgramTest, ATextureAboutToBeDrawnIntoLeavesTheStages)
{
    ZUtils::Ptr<DX11ProgramImpl> program = makeProgram();
    ASSERT_EQ(program->compileProgramText(kPixelStage, kTwoTextures, "main", 0, nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTexture> canvas = ZDrawD3DTest::renderTextureOf(*device);
    ASSERT_TRUE(canvas);
    ZUtils::Ptr<DX11Texture> other = makeTexture();
    ASSERT_EQ(device->setTexture(ZUtils::internSymbol("diffuseMap"), 0, other.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->setTexture(ZUtils::internSymbol("glow"), 0, canvas.get()), ZUtils::kSuccess);
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    // Makes sure the canvas was bound, otherwise the null check after drawing would prove nothing.
    ASSERT_NE(pixelStage().views[1], nullptr);

    // Direct3D 11 doesn't allow a texture to be shader input and render target at the same time,
    // so it has to come off the stage during this call; no bindVariants follows.
    ZDrawD3DTest::drawInto(*device, *canvas);
    EXPECT_EQ(pixelStage().views[1], nullptr);
    EXPECT_EQ(pixelStage().views[0], other->getShaderView());
}

TEST_F(DX11ProgramTest, AStageWithFewerTextureSlotsClearsThoseOfThePreviousOne)
{
    ZUtils::Ptr<DX11ProgramImpl> five = makeProgram();
    ZUtils::Ptr<DX11ProgramImpl> two = makeProgram();
    ASSERT_EQ(five->compileProgramText(kPixelStage, kFiveTextures, "main", 0, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(two->compileProgramText(kPixelStage, kTwoTextures, "main", 0, nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<DX11Texture> texture = makeTexture();
    for (const char* name : {"extraA", "extraB", "glow"}) {
        ASSERT_EQ(device->setTexture(ZUtils::internSymbol(name), 0, texture.get()), ZUtils::kSuccess);
    }
    ASSERT_EQ(five->bindVariants(0, 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(pixelStage().views[4], texture->getShaderView());
    ASSERT_EQ(two->bindVariants(0, 0, 0), ZUtils::kSuccess);
    // The size stays at 5 because slots are emptied, not dropped. The second shader declares
    // nothing in slots 2 to 4, so without an explicit clear the textures of the first would stay
    // bound there.
    ASSERT_EQ(pixelStage().views.size(), 5u);
    EXPECT_EQ(pixelStage().views[1], texture->getShaderView());
    for (size_t slot = 2; slot < 5; ++slot) {
        EXPECT_EQ(pixelStage().views[slot], nullptr) << slot;
    }
}

TEST_F(DX11ProgramTest, VertexStagesNeedAnInputLayoutFromTheVertexInput)
{
    ZUtils::Ptr<DX11ProgramImpl> program = makeProgram();
    ASSERT_EQ(program->compileProgramText(kVertexStage, kVertexSource, "main", 0, nullptr), ZUtils::kSuccess);
    // No vertex input is set on the device yet, so there is nothing to build a layout from. The
    // bind fails and sets no layout, which is why the count below is 1 after two binds.
    EXPECT_EQ(program->bindVariants(0, 0, 0), ZUtils::kFailure);

    ZUtils::Ptr<VertexArray> array;
    ASSERT_EQ(device->createVertexArray(0, array.put()), ZUtils::kSuccess);
    array->setComponent(2, kSemanticPosition, 1);
    device->setDrawProviders(nullptr, nullptr, static_cast<DX11VertexArray*>(array.get()), 0);
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    EXPECT_EQ(record.count("IASetInputLayout"), 1u);
    EXPECT_NE(record.stages[ZD3D11::kVertexStage].shader, nullptr);
}

TEST_F(DX11ProgramTest, ComputeStagesComeOnlyAsByteCode)
{
    const std::string compute = "RWTexture2D<float4> target : register(u0);\n"
                                "[numthreads(8, 8, 1)] void main(uint3 id : SV_DispatchThreadID) {\n"
                                "    target[id.xy] = float4(1, 0, 0, 1);\n"
                                "}\n";
    ZUtils::Ptr<DX11ProgramImpl> program = makeProgram();
    {
        ZTest::LogRecorder log;
        EXPECT_EQ(program->compileProgramText(kComputeStage, compute.c_str(), "main", 0, nullptr), ZUtils::kFailure);
    }
    ID3DBlob* code = nullptr;
    // Compiles outside the program to get byte code. The blob belongs to the test and is released
    // at the end, after both setCompiledProgram calls have read from it.
    ASSERT_EQ(D3DX11CompileFromMemory(compute.data(), compute.size(), "", nullptr, nullptr, "main", "cs_4_0", 0, 0,
                                      nullptr, &code, nullptr, nullptr),
              S_OK);
    EXPECT_EQ(program->setCompiledProgram(kComputeStage, code->GetBufferPointer(),
                                          static_cast<uint32_t>(code->GetBufferSize())),
              ZUtils::kSuccess);
    ASSERT_EQ(program->bindComputeVariant(0), ZUtils::kSuccess);
    EXPECT_NE(contextRecord(*device).stages[ZD3D11::kComputeStage].shader, nullptr);
    {
        // Compute code given as a pixel stage makes no pixel shader.
        ZTest::LogRecorder log;
        // The return value is still kSuccess; the refused shader shows up in the log, which is why
        // the message is checked as well.
        EXPECT_EQ(program->setCompiledProgram(kPixelStage, code->GetBufferPointer(),
                                              static_cast<uint32_t>(code->GetBufferSize())),
                  ZUtils::kSuccess);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_NE(log.messages[0].text.find("in setCompiledShader"), std::string::npos);
    }
    code->Release();
}

TEST_F(DX11ProgramTest, AFailedCompileKeepsTheEarlierStageAndTheDisassemblyIsLogged)
{
    ZUtils::Ptr<DX11ProgramImpl> program = makeProgram();
    ASSERT_EQ(program->compileProgramText(kPixelStage, kTwoTextures, "main", 0, nullptr), ZUtils::kSuccess);
    DX11ShaderStage* stage = program->group(0)->stage(kPixelStage);
    // A copy, because a reference would change along with the stage and the comparison would then
    // pass whatever happened.
    const std::vector<uint8_t> before = stage->code();
    {
        ZTest::LogRecorder log;
        // x is not declared, so this source can't compile.
        EXPECT_EQ(
            program->compileProgramText(kPixelStage, "float4 main() : SV_Target { return x; }", "main", 0, nullptr),
            ZUtils::kFailure);
    }
    EXPECT_EQ(program->group(0)->stage(kPixelStage)->code(), before);

    ZTest::LogRecorder log;
    ASSERT_EQ(program->logDisassembly(), ZUtils::kSuccess);
    ASSERT_GT(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0].text, "Pixel program:");
    bool entryPoint = false;
    for (const auto& message : log.messages) {
        // The disassembly is split into lines, one message each, after the heading.
        EXPECT_EQ(message.text.find('\n'), std::string::npos);
        entryPoint |= message.text.find("OpEntryPoint Fragment") != std::string::npos;
    }
    EXPECT_TRUE(entryPoint);

    void* other = nullptr;
    // createShader wants the id of a shader interface; that of Sampler is refused and the output
    // pointer stays null.
    EXPECT_EQ(device->createShader(Sampler::kIID, &other), ZUtils::kFailure);
    EXPECT_EQ(other, nullptr);
}

// The device keeps the stages it bound, past the program that made them (a compute
// binding of another program leaves the pixel stage bound): a program that is gone
// leaves its stages without shaders.
TEST_F(DX11ProgramTest, AProgramGoneLeavesItsBoundStagesWithoutShaders)
{
    ZUtils::Ptr<DX11ProgramImpl> program = makeProgram();
    ASSERT_EQ(program->compileProgramText(kPixelStage, kTwoTextures, "main", 0, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    // Holds its own reference, so the stage outlives the program and can still be asked for its
    // shader.
    ZUtils::Ptr<DX11ShaderStage> stage(program->group(0)->stage(kPixelStage));
    ASSERT_NE(stage->shader(), nullptr);
    // The temporary program has no stages and is gone at the end of this statement; the first
    // program's pixel stage is not replaced.
    ASSERT_EQ(makeProgram()->bindComputeVariant(0), ZUtils::kSuccess);
    program = nullptr;
    EXPECT_EQ(stage->shader(), nullptr);
}

} // namespace
} // namespace DX11Test
