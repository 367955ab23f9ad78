// The Direct3D 10 front of the recording device: no device without recording, the 10.1
// device and its fall-back, calls recorded in the recording context with the Direct3D
// 10 descriptions translated.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "zd3d11/D3D10.h"
#include "zd3d11/D3DCompiler.h"
#include "zd3d11/Recording.h"
#include "zwindow/FakeWindowSystem.h"

namespace {

// Drives the Direct3D 10 entry points and checks what comes back: result codes, descriptions,
// stored bytes, the context record and the count of live objects. The base fixture installs a fake
// window system and leaves it to the test when recording starts; the derived one opens a recording
// and makes a device in SetUp, so its tests begin with a working device. Creation calls go through
// the device, and the state they leave is read back with recordOf and bytesOf. Each test releases
// what it created before its device goes.
class Recording10Test : public ::testing::Test {
protected:
    Recording10Test() : use(fake) {}

    // The order of these two members matters: the scope takes the fake in its constructor, and
    // members are destroyed in reverse order, so the fake outlives the scope that uses it.
    ZWindow::FakeWindowSystem fake;
    ZWindow::ScopedWindowSystem use;
};

// A Direct3D 10 device made while recording, released after the test.
class Recording10DeviceTest : public Recording10Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so the bodies can
        // use the device without a check while TearDown cannot.
        ASSERT_EQ(D3D10CreateDevice(nullptr, D3D10_DRIVER_TYPE_HARDWARE, nullptr, 0, D3D10_SDK_VERSION, &device), S_OK);
    }
    void TearDown() override
    {
        if (device != nullptr)
            device->Release();
    }

    // A member, so that recording is on before SetUp makes the device and stays on until TearDown
    // has released it.
    ZD3D11::ScopedRecording recording;
    ID3D10Device* device = nullptr;
};

// Runs in three steps that depend on their order: both entry points without recording, then the
// 10.1 device with recording, then the plain device after 10.1 is switched off.
TEST_F(Recording10Test, DevicesExistOnlyWhileRecordingAndTenOneCanBeMissing)
{
    ID3D10Device1* device1 = nullptr;
    ID3D10Device* device = nullptr;
    EXPECT_EQ(D3D10CreateDevice1(nullptr, D3D10_DRIVER_TYPE_HARDWARE, nullptr, 0, D3D10_FEATURE_LEVEL_10_1,
                                 D3D10_1_SDK_VERSION, &device1),
              DXGI_ERROR_UNSUPPORTED);
    EXPECT_EQ(D3D10CreateDevice(nullptr, D3D10_DRIVER_TYPE_HARDWARE, nullptr, 0, D3D10_SDK_VERSION, &device),
              DXGI_ERROR_UNSUPPORTED);
    // A refused creation leaves the caller's pointer null, so cleanup by null check stays possible
    // after a failure.
    EXPECT_EQ(device1, nullptr);
    EXPECT_EQ(device, nullptr);

    ZD3D11::ScopedRecording recording;
    // Taken inside the recording but before the first device, so the comparison at the end counts
    // just what the devices and the failed calls left behind.
    const uint32_t before = ZD3D11::liveObjectCount();
    ASSERT_EQ(D3D10CreateDevice1(nullptr, D3D10_DRIVER_TYPE_HARDWARE, nullptr, 0, D3D10_FEATURE_LEVEL_10_1,
                                 D3D10_1_SDK_VERSION, &device1),
              S_OK);
    EXPECT_EQ(device1->GetFeatureLevel(), D3D10_FEATURE_LEVEL_10_1);
    // The 10.1 device also answers for the plain interface. The query adds a reference, which is
    // why both pointers are released.
    ASSERT_EQ(device1->QueryInterface(IID_ID3D10Device, reinterpret_cast<void**>(&device)), S_OK);
    device->Release();
    device1->Release();
    // The wrong SDK version for the entry is refused.
    EXPECT_EQ(D3D10CreateDevice(nullptr, D3D10_DRIVER_TYPE_HARDWARE, nullptr, 0, D3D10_1_SDK_VERSION, &device),
              E_INVALIDARG);

    ZD3D11::controls().direct3D101 = false;
    // The result differs from the DXGI_ERROR_UNSUPPORTED given without recording, so a caller can
    // tell a missing 10.1 from no device and fall back to the plain entry point.
    EXPECT_EQ(D3D10CreateDevice1(nullptr, D3D10_DRIVER_TYPE_HARDWARE, nullptr, 0, D3D10_FEATURE_LEVEL_10_1,
                                 D3D10_1_SDK_VERSION, &device1),
              E_NOINTERFACE);
    ASSERT_EQ(D3D10CreateDevice(nullptr, D3D10_DRIVER_TYPE_REFERENCE, nullptr, 0, D3D10_SDK_VERSION, &device), S_OK);
    void* tenOne = nullptr;
    // The switch holds for queries too: a plain device must not hand out the 10.1 interface that
    // creation has just refused.
    EXPECT_EQ(device->QueryInterface(IID_ID3D10Device1, &tenOne), E_NOINTERFACE);
    device->Release();
    EXPECT_EQ(ZD3D11::liveObjectCount(), before);
}

// Direct3D 10 has one set of blend factors for all targets with an enable flag and a write mask
// for each, while the translated form repeats the factors in every target's entry. The test sets
// the first form and reads the second.
TEST_F(Recording10DeviceTest, CallsLandInTheRecordWithTranslatedDescriptions)
{
    D3D10_BLEND_DESC blend{};
    // Target 2 alone is enabled, so a translation that copied the flag to every target, or took it
    // from the first, would fail the checks on targets 0 and 2.
    blend.BlendEnable[2] = 1;
    blend.SrcBlend = D3D11_BLEND_SRC_ALPHA;
    blend.DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
    blend.BlendOp = D3D11_BLEND_OP_ADD;
    blend.SrcBlendAlpha = D3D11_BLEND_ONE;
    blend.DestBlendAlpha = D3D11_BLEND_ZERO;
    blend.BlendOpAlpha = D3D11_BLEND_OP_ADD;
    // 7 is red, green and blue (1 + 2 + 4) without alpha, and differs from the zero masks of the
    // other targets.
    blend.RenderTargetWriteMask[2] = 7;
    ID3D10BlendState* state = nullptr;
    ASSERT_EQ(device->CreateBlendState(&blend, &state), S_OK);
    // The state is a Direct3D 10 one, but its description is read in the Direct3D 11 layout, which
    // shows the result of the translation.
    D3D11_BLEND_DESC made{};
    state->GetDesc(&made);
    EXPECT_FALSE(made.RenderTarget[0].BlendEnable);
    EXPECT_TRUE(made.RenderTarget[2].BlendEnable);
    EXPECT_EQ(made.RenderTarget[2].SrcBlend, D3D11_BLEND_SRC_ALPHA);
    EXPECT_EQ(made.RenderTarget[2].DestBlend, D3D11_BLEND_INV_SRC_ALPHA);
    EXPECT_EQ(made.RenderTarget[2].RenderTargetWriteMask, 7);
    device->OMSetBlendState(state, nullptr, 0xFFFFFFFF);

    // The Direct3D 10 viewport has whole-number position and size; the record holds floats, so 3
    // is expected as 3.0f and 640 as 640.0f.
    const D3D10_VIEWPORT viewport{3, 4, 640, 480, 0.0f, 1.0f};
    device->RSSetViewports(1, &viewport);
    device->Draw(3, 0);

    // Direct3D 10 has no separate context: the device takes the drawing calls itself, so the
    // record is asked for by the device.
    const ZD3D11::ContextRecord& record = ZD3D11::recordOf(device);
    EXPECT_EQ(record.blend, state);
    ASSERT_EQ(record.viewports.size(), 1u);
    EXPECT_EQ(record.viewports[0].TopLeftX, 3.0f);
    EXPECT_EQ(record.viewports[0].Width, 640.0f);
    ASSERT_EQ(record.draws.size(), 1u);
    EXPECT_EQ(record.draws[0].count, 3u);
    state->Release();
}

TEST_F(Recording10DeviceTest, BuffersMapThemselvesAndCopiesMoveTheirBytes)
{
    // The staging buffer can be written by the CPU but has no binding, and the vertex buffer is
    // the reverse, so the bytes can reach the second just by a copy.
    const D3D10_BUFFER_DESC stagingDesc{8, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_WRITE, 0};
    const D3D10_BUFFER_DESC vertexDesc{8, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0};
    ID3D10Buffer* staging = nullptr;
    ID3D10Buffer* vertices = nullptr;
    ASSERT_EQ(device->CreateBuffer(&stagingDesc, nullptr, &staging), S_OK);
    ASSERT_EQ(device->CreateBuffer(&vertexDesc, nullptr, &vertices), S_OK);
    void* data = nullptr;
    // In Direct3D 10 the resource has the Map method, not a context, and a buffer gives back a
    // bare pointer without pitches.
    ASSERT_EQ(staging->Map(D3D11_MAP_WRITE, 0, &data), S_OK);
    const uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(data, bytes, sizeof(bytes));
    staging->Unmap();
    // The pointer still holds the staging address from the map above, so finding it null
    // afterwards shows that a refused Map clears it.
    EXPECT_EQ(vertices->Map(D3D11_MAP_WRITE, 0, &data), E_INVALIDARG) << "no CPU access";
    EXPECT_EQ(data, nullptr);
    // The destination comes first: the eight bytes go from staging to vertices.
    device->CopyResource(vertices, staging);
    EXPECT_EQ(ZD3D11::bytesOf(vertices), std::vector<uint8_t>(bytes, bytes + 8));
    const UINT stride = 8;
    const UINT offset = 0;
    device->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
    ASSERT_EQ(ZD3D11::recordOf(device).vertexBuffers.size(), 1u);
    EXPECT_EQ(ZD3D11::recordOf(device).vertexBuffers[0].buffer, vertices);
    // Unbinds the vertex buffer first, so that the releases below are not held up by a binding in
    // the device.
    device->ClearState();
    staging->Release();
    vertices->Release();
}

// One texel travels from level 1 of the staging texture to level 1 of the default one, and from
// there into level 0 of the staging texture, where it is read.
TEST_F(Recording10DeviceTest, TexturesMapTheirSubresourcesAndRegionsCopyBetweenThem)
{
    D3D10_TEXTURE2D_DESC desc{};
    desc.Width = 4;
    desc.Height = 2;
    desc.MipLevels = 2;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc = {1, 0};
    desc.Usage = D3D11_USAGE_STAGING;
    desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE | D3D11_CPU_ACCESS_READ;
    ID3D10Texture2D* staging = nullptr;
    ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, &staging), S_OK);
    // Size, format and level count stay as they are, because CopyResource needs matching textures;
    // just the usage, access and binding change.
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.CPUAccessFlags = 0;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    ID3D10Texture2D* texture = nullptr;
    ASSERT_EQ(device->CreateTexture2D(&desc, nullptr, &texture), S_OK);

    D3D10_MAPPED_TEXTURE2D mapped{};
    // A subresource number is the level plus the array slice times the level count, so 1 is level
    // 1 of the single slice. Its 2 texels of 4 bytes give the row pitch of 8.
    ASSERT_EQ(staging->Map(1, D3D11_MAP_WRITE, 0, &mapped), S_OK);
    ASSERT_NE(mapped.pData, nullptr);
    EXPECT_EQ(mapped.RowPitch, 8u) << "level 1 is 2 x 1";
    const uint8_t texel[4] = {9, 8, 7, 6};
    std::memcpy(mapped.pData, texel, sizeof(texel));
    staging->Unmap(1);
    // As with buffers, the structure still holds the earlier pointer, so the null checked next
    // comes from the refused call.
    EXPECT_NE(texture->Map(0, D3D11_MAP_WRITE, 0, &mapped), S_OK) << "no CPU access";
    EXPECT_EQ(mapped.pData, nullptr);

    device->CopyResource(texture, staging);
    // Left, top, front, then right, bottom, back, the last three exclusive: 2 x 1 x 1 texels, the
    // whole of level 1.
    const D3D10_BOX box{0, 0, 0, 2, 1, 1};
    // Level 0 of the staging texture was not written before, so the texel found there can have
    // come just from this copy.
    device->CopySubresourceRegion(staging, 0, 0, 0, 0, texture, 1, &box);
    ASSERT_EQ(staging->Map(0, D3D11_MAP_READ, 0, &mapped), S_OK);
    EXPECT_EQ(std::memcmp(mapped.pData, texel, sizeof(texel)), 0);
    staging->Unmap(0);
    EXPECT_EQ(ZD3D11::recordOf(device).count("CopySubresourceRegion"), 1u);
    staging->Release();
    texture->Release();
}

// Checks the pitches of a mapped volume, then that a depth view of a single slice of an array can
// be made.
TEST_F(Recording10DeviceTest, VolumesMapTheirLevelsWithBothPitchesAndViewsTakeTheirDescriptions)
{
    const D3D10_TEXTURE3D_DESC desc{
        4, 2, 3, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_WRITE, 0};
    ID3D10Texture3D* volume = nullptr;
    ASSERT_EQ(device->CreateTexture3D(&desc, nullptr, &volume), S_OK);
    D3D10_MAPPED_TEXTURE3D mapped{};
    ASSERT_EQ(volume->Map(0, D3D11_MAP_WRITE, 0, &mapped), S_OK);
    // A row is 4 texels of 4 bytes, 16 bytes; a slice is 2 such rows, 32 bytes.
    EXPECT_EQ(mapped.RowPitch, 16u);
    EXPECT_EQ(mapped.DepthPitch, 32u);
    const uint8_t texel[4] = {1, 2, 3, 4};
    // Two slices of 32 bytes are skipped, so the texel starts at byte 64, where bytesOf finds its
    // first value.
    std::memcpy(static_cast<uint8_t*>(mapped.pData) + mapped.DepthPitch * 2, texel, sizeof(texel));
    volume->Unmap(0);
    EXPECT_EQ(ZD3D11::bytesOf(volume, 0)[64], 1) << "the third slice";

    D3D10_TEXTURE2D_DESC array{};
    array.Width = 4;
    array.Height = 4;
    array.MipLevels = 1;
    array.ArraySize = 2;
    array.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    array.SampleDesc = {1, 0};
    array.BindFlags = D3D11_BIND_DEPTH_STENCIL;
    ID3D10Texture2D* depth = nullptr;
    ASSERT_EQ(device->CreateTexture2D(&array, nullptr, &depth), S_OK);
    D3D10_DEPTH_STENCIL_VIEW_DESC slice{};
    slice.Format = DXGI_FORMAT_D24_UNORM_S8_UINT;
    slice.ViewDimension = D3D11_DSV_DIMENSION_TEXTURE2DARRAY;
    // Level 0, first slice 1, one slice: the second of the two slices alone.
    slice.Texture2DArray = {0, 1, 1};
    ID3D10DepthStencilView* view = nullptr;
    ASSERT_EQ(device->CreateDepthStencilView(depth, &slice, &view), S_OK);
    ASSERT_NE(view, nullptr);
    view->Release();
    depth->Release();
    volume->Release();
}

// Uses the base fixture because compiling and reflecting need no device; recording starts halfway,
// for the binding part.
TEST_F(Recording10Test, ShadersReflectTheirInputsAndStagesTakeSamplersAndViews)
{
    // The registers t1 and s2 are not the defaults, so reflection must have read them from the
    // source. The second constant is left unread to check its usage flag.
    const std::string source = "cbuffer Lights_L { float4 colour; float4 unused; };\n"
                               "Texture2D diffuse : register(t1);\n"
                               "SamplerState diffuseSampler : register(s2);\n"
                               "float4 main(float2 uv : TEXCOORD0) : SV_Target\n"
                               "{ return colour * diffuse.Sample(diffuseSampler, uv); }\n";
    ID3DBlob* code = nullptr;
    ASSERT_EQ(D3DX10CompileFromMemory(source.c_str(), source.size(), "test.hlsl", nullptr, nullptr, "main", "ps_4_0", 0,
                                      0, nullptr, &code, nullptr, nullptr),
              S_OK);
    ID3D10ShaderReflection* reflection = nullptr;
    ASSERT_EQ(D3D10ReflectShader(code->GetBufferPointer(), code->GetBufferSize(), &reflection), S_OK);
    // The buffer interface belongs to the reflection and has no reference count of its own, so it
    // is not released and must not be used after the reflection goes.
    ID3D10ShaderReflectionConstantBuffer* buffer = reflection->GetConstantBufferByIndex(0);
    ASSERT_NE(buffer, nullptr);
    D3D10_SHADER_BUFFER_DESC bufferDesc{};
    buffer->GetDesc(&bufferDesc);
    EXPECT_STREQ(bufferDesc.Name, "Lights_L");
    // Two float4 constants of 16 bytes each: the unread one still takes its room, at offset 16,
    // but lacks the used flag.
    EXPECT_EQ(bufferDesc.Size, 32u);
    D3D10_SHADER_VARIABLE_DESC unused{};
    buffer->GetVariableByIndex(1)->GetDesc(&unused);
    EXPECT_EQ(unused.StartOffset, 16u);
    EXPECT_EQ(unused.uFlags & D3D_SVF_USED, 0u);
    D3D10_SHADER_DESC shaderDesc{};
    reflection->GetDesc(&shaderDesc);
    // Keyed by name so that the order in which the reflection lists the resources does not matter.
    std::map<std::string, std::pair<UINT, UINT>> bound; // name: type, register
    for (UINT at = 0; at < shaderDesc.BoundResources; ++at) {
        D3D10_SHADER_INPUT_BIND_DESC binding{};
        ASSERT_EQ(reflection->GetResourceBindingDesc(at, &binding), S_OK);
        bound[binding.Name] = {binding.Type, binding.BindPoint};
    }
    const std::map<std::string, std::pair<UINT, UINT>> expected{{"Lights_L", {D3D_SIT_CBUFFER, 0}},
                                                                {"diffuse", {D3D_SIT_TEXTURE, 1}},
                                                                {"diffuseSampler", {D3D_SIT_SAMPLER, 2}}};
    EXPECT_EQ(bound, expected);
    reflection->Release();
    EXPECT_EQ(D3D10ReflectShader(nullptr, 0, &reflection), E_INVALIDARG);

    ZD3D11::ScopedRecording recording;
    ID3D10Device* device = nullptr;
    ASSERT_EQ(D3D10CreateDevice(nullptr, D3D10_DRIVER_TYPE_HARDWARE, nullptr, 0, D3D10_SDK_VERSION, &device), S_OK);
    D3D10_SAMPLER_DESC samplerDesc{};
    samplerDesc.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    samplerDesc.AddressU = samplerDesc.AddressV = samplerDesc.AddressW = D3D11_TEXTURE_ADDRESS_WRAP;
    ID3D10SamplerState* sampler = nullptr;
    ASSERT_EQ(device->CreateSamplerState(&samplerDesc, &sampler), S_OK);
    D3D10_TEXTURE2D_DESC textureDesc{};
    textureDesc.Width = textureDesc.Height = 2;
    textureDesc.MipLevels = textureDesc.ArraySize = 1;
    textureDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    textureDesc.SampleDesc = {1, 0};
    textureDesc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    ID3D10Texture2D* texture = nullptr;
    ASSERT_EQ(device->CreateTexture2D(&textureDesc, nullptr, &texture), S_OK);
    ID3D10ShaderResourceView* view = nullptr;
    const D3D10_SHADER_RESOURCE_VIEW_DESC viewDesc{
        DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_SRV_DIMENSION_TEXTURE2D, 0, 1, 0, 0};
    ASSERT_EQ(device->CreateShaderResourceView(texture, &viewDesc, &view), S_OK);
    // The nulls in front place the view in slot 1 and the sampler in slot 2, the registers the
    // shader names. The record must keep those empty slots, so vectors of 2 and 3 entries are
    // expected.
    ID3D10ShaderResourceView* const views[2] = {nullptr, view};
    ID3D10SamplerState* const samplers[3] = {nullptr, nullptr, sampler};
    device->VSSetShaderResources(0, 2, views);
    device->GSSetSamplers(0, 3, samplers);
    device->PSSetShaderResources(0, 2, views);
    device->PSSetSamplers(0, 3, samplers);
    const ZD3D11::ContextRecord& record = ZD3D11::recordOf(device);
    EXPECT_EQ(record.stages[ZD3D11::kVertexStage].views, std::vector<ID3D11ShaderResourceView*>(views, views + 2));
    EXPECT_EQ(record.stages[ZD3D11::kGeometryStage].samplers, std::vector<ID3D11SamplerState*>(samplers, samplers + 3));
    EXPECT_EQ(record.stages[ZD3D11::kPixelStage].views, std::vector<ID3D11ShaderResourceView*>(views, views + 2));
    EXPECT_EQ(record.stages[ZD3D11::kPixelStage].samplers, std::vector<ID3D11SamplerState*>(samplers, samplers + 3));
    // The geometry stage was given samplers alone, so a view here would mean that a call had
    // reached the wrong stage.
    EXPECT_TRUE(record.stages[ZD3D11::kGeometryStage].views.empty());
    // Lets go of the bound view and samplers before the test gives up its own references.
    device->ClearState();
    view->Release();
    texture->Release();
    sampler->Release();
    code->Release();
    device->Release();
}

} // namespace
