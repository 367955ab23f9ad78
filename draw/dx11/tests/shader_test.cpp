// The programmable shader: a draw applies its parameter states, binds its samplers and
// textures to the device's entries, feeds its "_S" buffers, draws and restores the
// saved states; compute dispatches run only with all group counts set.
#include <cstring>
#include <vector>

#include "DX11Model.h"
#include "DX11ProgramImpl.h"
#include "DX11ShaderImpl.h"
#include "DX11TestSupport.h"
#include "DX11Texture.h"
#include "zdrawd3dtest/DeviceObjects.h"
#include "zdrawstates/States.h"
#include "zutils/Symbol.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

const char* const kVertex = "float4 main(float3 position : POSITION) : SV_Position { return float4(position, 1); }";
const char* const kPixel = "cbuffer Look_S : register(b0) { float4 Tint; float StateAlphaReference; };\n"
                           "Texture2D diffuseMap : register(t0); SamplerState diffuseSampler : register(s0);\n"
                           "float4 main(float4 p : SV_Position) : SV_Target {\n"
                           "    return Tint * diffuseMap.Sample(diffuseSampler, p.xy) * StateAlphaReference;\n"
                           "}\n";
// The written texture is also read, so that it has a texture slot.
const char* const kCompute = "Texture2D<float4> target : register(t0);\n"
                             "RWTexture2D<float4> written : register(u0);\n"
                             "[numthreads(8, 8, 1)] void main(uint3 id : SV_DispatchThreadID) {\n"
                             "    written[id.xy] = target.Load(int3(id.xy, 0));\n"
                             "}\n";

// The vertex stage reads the same shader buffer as the pixel stage.
const char* const kTintedVertex = "cbuffer Look_S : register(b0) { float4 Tint; float StateAlphaReference; };\n"
                                  "float4 main(float3 position : POSITION) : SV_Position {\n"
                                  "    return float4(position, 1) * Tint;\n"
                                  "}\n";

class DX11ShaderTest : public DX11Test {
protected:
    void SetUp() override
    {
        device = initDevice();
        shader = ZDrawD3DTest::shaderOf<DX11ShaderImpl, ProgrammableShader>(*device);
        program = ZDrawD3DTest::shaderOf<DX11ProgramImpl, DX11Program>(*device);
        ASSERT_TRUE(shader && program);
        ASSERT_EQ(shader->setProgram(program.get()), ZUtils::kSuccess);
    }

    ZUtils::Ptr<DX11RendererImpl> device;
    ZUtils::Ptr<DX11ShaderImpl> shader;
    ZUtils::Ptr<DX11ProgramImpl> program;
};

TEST_F(DX11ShaderTest, DrawsApplyTheShaderBindItsEntriesAndRestoreSavedStates)
{
    ASSERT_EQ(program->compileProgramText(kVertexStage, kVertex, "main", 0, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(program->compileProgramText(kPixelStage, kPixel, "main", 0, nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<Model> model = ZDrawD3DTest::triangleOf(*device, {kSemanticPosition});
    ASSERT_TRUE(model);

    ZUtils::Ptr<RenderTexture> texture = ZDrawD3DTest::textureOf(*device);
    ASSERT_TRUE(texture);
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(shader->setSampler(ZUtils::internSymbol("diffuseSampler"), 0, sampler.get()), ZUtils::kSuccess);
    ASSERT_EQ(shader->setTexture(ZUtils::internSymbol("diffuseMap"), 0, texture.get()), ZUtils::kSuccess);
    // The shader's parameters: its alpha reference, and "Tint" (a user state of the
    // program) for its own buffer.
    ASSERT_EQ(shader->setState(StateAlphaReference, 0, 0.5f), ZUtils::kSuccess);
    ASSERT_EQ(shader->setState(ZUtils::internSymbol("Tint"), 0, Vec4f(1.0f, 0.5f, 0.25f, 1.0f)), ZUtils::kSuccess);
    ASSERT_EQ(shader->addShaderState(StateAlphaReference, 0), ZUtils::kSuccess);
    EXPECT_EQ(shader->addShaderState(0x7FFF0001u, 0), kStateInvalid);
    ASSERT_EQ(device->setState(StateAlphaReference, 0, 0.125f), ZUtils::kSuccess);

    ASSERT_EQ(shader->renderModel(model.get(), 0), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    ASSERT_EQ(record.draws.size(), 1u);
    const ZD3D11::StageRecord& pixel = record.stages[ZD3D11::kPixelStage];
    ASSERT_EQ(pixel.views.size(), 1u);
    EXPECT_EQ(pixel.views[0], static_cast<DX11Texture*>(texture.get())->getShaderView());
    ASSERT_EQ(pixel.samplers.size(), 1u);
    EXPECT_NE(pixel.samplers[0], nullptr);
    ASSERT_EQ(pixel.constantBuffers.size(), 1u);
    const std::vector<uint8_t>& look = ZD3D11::bytesOf(pixel.constantBuffers[0]);
    float values[5];
    std::memcpy(values, look.data(), sizeof(values));
    EXPECT_EQ(values[1], 0.5f); // Tint.y, the shader's value
    EXPECT_EQ(values[4], 0.5f); // the shader's alpha reference during the draw
    float after = 0.0f;
    device->getState(StateAlphaReference, 0, after);
    EXPECT_EQ(after, 0.125f); // saved and restored
}

TEST_F(DX11ShaderTest, ComputeRunsOnlyWithAllGroupCounts)
{
    ID3DBlob* code = nullptr;
    ASSERT_EQ(D3DX11CompileFromMemory(kCompute, strlen(kCompute), "", nullptr, nullptr, "main", "cs_4_0", 0, 0, nullptr,
                                      &code, nullptr, nullptr),
              S_OK);
    ASSERT_EQ(program->setCompiledProgram(kComputeStage, code->GetBufferPointer(),
                                          static_cast<uint32_t>(code->GetBufferSize())),
              ZUtils::kSuccess);
    code->Release();
    ZUtils::Ptr<TextureArray> target;
    ASSERT_EQ(device->createTextureArray(ZUtils::Ptr<PixelFormat>(kDefaultColorFormatClass).get(), 0, 16, 16, 1, 2, 1,
                                         target.put()),
              ZUtils::kSuccess);
    ASSERT_EQ(shader->setTexture(ZUtils::internSymbol("target"), 0, target.get()), ZUtils::kSuccess);

    ZUtils::Ptr<ComputeModel> model;
    ASSERT_EQ(device->createComputeModel(model.put()), ZUtils::kSuccess);
    model->setGroupCount(2, 0, 1);
    ASSERT_EQ(shader->runCompute(model.get()), ZUtils::kSuccess);
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    EXPECT_TRUE(record.dispatches.empty());
    model->setGroupCount(2, 2, 1);
    ASSERT_EQ(shader->runCompute(model.get()), ZUtils::kSuccess);
    ASSERT_EQ(record.dispatches.size(), 1u);
    EXPECT_NE(record.stages[ZD3D11::kComputeStage].shader, nullptr);
    // The writable texture's unordered-access view is bound for the dispatch.
    ASSERT_EQ(record.unorderedAccessViews.size(), 1u);
    EXPECT_EQ(record.unorderedAccessViews[0], static_cast<DX11TextureArray*>(target.get())->getUnorderedAccessView());
}

// A shader buffer that goes (here with the shader that holds it) leaves the slots of
// every stage that had it bound, so no stage reads a buffer that is gone.
TEST_F(DX11ShaderTest, ABufferThatGoesLeavesEveryStage)
{
    ASSERT_EQ(program->compileProgramText(kVertexStage, kTintedVertex, "main", 0, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(program->compileProgramText(kPixelStage, kPixel, "main", 0, nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<Model> model = ZDrawD3DTest::triangleOf(*device, {kSemanticPosition});
    ASSERT_TRUE(model);
    ASSERT_EQ(shader->setState(ZUtils::internSymbol("Tint"), 0, Vec4f(1.0f, 1.0f, 1.0f, 1.0f)), ZUtils::kSuccess);
    ASSERT_EQ(shader->renderModel(model.get(), 0), ZUtils::kSuccess);

    const ZD3D11::ContextRecord& record = contextRecord(*device);
    const ZD3D11::StageRecord& vertex = record.stages[ZD3D11::kVertexStage];
    const ZD3D11::StageRecord& pixel = record.stages[ZD3D11::kPixelStage];
    ASSERT_EQ(vertex.constantBuffers.size(), 1u);
    ASSERT_EQ(pixel.constantBuffers.size(), 1u);
    ASSERT_NE(pixel.constantBuffers[0], nullptr);
    EXPECT_EQ(vertex.constantBuffers[0], pixel.constantBuffers[0]) << "one buffer of the shader in both stages";

    // The program's stages stay current; the shader and its buffers go.
    shader = nullptr;
    EXPECT_EQ(vertex.constantBuffers[0], nullptr);
    EXPECT_EQ(pixel.constantBuffers[0], nullptr);
}

} // namespace
} // namespace DX11Test
