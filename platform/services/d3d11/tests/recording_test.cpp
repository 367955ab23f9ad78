// The recording stand-in: no device without recording, bytes that Map, clears and
// copies really move, a swap chain that refuses to resize referenced buffers, and the
// injected failures.
#include <gtest/gtest.h>

#include <cstring>

#include "zd3d11/D3DCompiler.h"
#include "zd3d11/Recording.h"
#include "zutils/Config.h"
#include "zwindow/FakeWindowSystem.h"

namespace {

// Plays a recording device through the Direct3D 11 and DXGI calls and checks bytes, bound state,
// draws and injected failures. Device owns one reference to each of a device, its context and its
// adapter, and create fills it from the fixture's factory. Most tests open a recording first,
// since without it the factory finds no adapter. Tests that look for leaks take a baseline, do
// their work in an inner block so that Device lets go at its end, and then compare.
struct Device {
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    IDXGIAdapter* adapter = nullptr;
    // Releases what was obtained, so a test that a failed ASSERT ends early still gives its
    // references back. The null checks cover a create that stopped halfway, for instance when no
    // adapter was found.
    ~Device()
    {
        if (context)
            context->Release();
        if (device)
            device->Release();
        if (adapter)
            adapter->Release();
    }
};

constexpr D3D_FEATURE_LEVEL kLevel = D3D_FEATURE_LEVEL_11_0;

// Fills out step by step, so whatever was obtained before a failure is released by the destructor
// of out. Needs a recording to succeed.
HRESULT create(IDXGIFactory* factory, Device& out)
{
    HRESULT found = factory->EnumAdapters(0, &out.adapter);
    if (FAILED(found))
        return found;
    // Direct3D 11 requires the driver type UNKNOWN when an adapter is passed. The null before the
    // context means that the level obtained is not asked for.
    return D3D11CreateDevice(out.adapter, D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, &kLevel, 1, D3D11_SDK_VERSION,
                             &out.device, nullptr, &out.context);
}

// The cpu flags choose the kind of texture: 0 gives a default render target, anything else a
// staging texture with that access. Staging textures get no bind flags because Direct3D does not
// let them be bound.
D3D11_TEXTURE2D_DESC textureDesc(UINT width, UINT height, UINT cpu = 0)
{
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = width;
    desc.Height = height;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc = {1, 0};
    desc.Usage = cpu != 0 ? D3D11_USAGE_STAGING : D3D11_USAGE_DEFAULT;
    desc.BindFlags = cpu != 0 ? 0u : static_cast<UINT>(D3D11_BIND_RENDER_TARGET);
    desc.CPUAccessFlags = cpu;
    return desc;
}

// Holds a DXGI factory for the whole test, whether or not the test records.
class RecordingTest : public ::testing::Test {
protected:
    // The factory is made in the body, after the window system is in place, and the destructor
    // body releases it before the members, and with them the window system, go.
    RecordingTest() : use(fake) { CreateDXGIFactory(IID_IDXGIFactory, reinterpret_cast<void**>(&factory)); }
    ~RecordingTest() override { factory->Release(); }

    // The live objects once the factory has made the recording's adapter (it keeps its
    // adapters): what stays alive after a test's device and objects are released.
    uint32_t liveCountWithAdapter()
    {
        IDXGIAdapter* adapter = nullptr;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
        // returns a count.
        EXPECT_EQ(factory->EnumAdapters(0, &adapter), S_OK);
        if (adapter)
            adapter->Release();
        return ZD3D11::liveObjectCount();
    }

    ZWindow::FakeWindowSystem fake;
    ZWindow::ScopedWindowSystem use;
    IDXGIFactory* factory = nullptr;
};

TEST_F(RecordingTest, WithoutRecordingThereIsNoAdapterAndNoDevice)
{
    Device none;
    // The result is that of the adapter search: create returns before it tries to make a device.
    EXPECT_EQ(create(factory, none), DXGI_ERROR_NOT_FOUND);
    // Goes round the factory with a null adapter, so the refusal here is that of device creation
    // itself, with a different code.
    EXPECT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_REFERENCE, nullptr, 0, &kLevel, 1, D3D11_SDK_VERSION,
                                &none.device, nullptr, &none.context),
              DXGI_ERROR_UNSUPPORTED);
    EXPECT_EQ(none.device, nullptr);
}

TEST_F(RecordingTest, ClearsMapsAndCopiesMoveBytes)
{
    ZD3D11::ScopedRecording recording;
    const uint32_t before = liveCountWithAdapter();
    {
        // The inner block ends before the last check, so the device, context and adapter are
        // released when the live objects are counted.
        Device d;
        ASSERT_EQ(create(factory, d), S_OK);
        const D3D11_TEXTURE2D_DESC targetDesc = textureDesc(4, 2);
        ID3D11Texture2D* target = nullptr;
        ASSERT_EQ(d.device->CreateTexture2D(&targetDesc, nullptr, &target), S_OK);
        ID3D11RenderTargetView* view = nullptr;
        // A null description makes a view of the texture in its own format.
        ASSERT_EQ(d.device->CreateRenderTargetView(target, nullptr, &view), S_OK);
        // As 8-bit values this is 0, 255, 0, 128: the alpha 0.5 * 255 = 127.5 is rounded up.
        const FLOAT green[4] = {0, 1, 0, 0.5f};
        d.context->ClearRenderTargetView(view, green);

        const D3D11_TEXTURE2D_DESC stagingDesc = textureDesc(4, 2, D3D11_CPU_ACCESS_READ);
        ID3D11Texture2D* staging = nullptr;
        ASSERT_EQ(d.device->CreateTexture2D(&stagingDesc, nullptr, &staging), S_OK);
        // Columns 1 and 2 of both rows, as the right and bottom edges are exclusive: 2 x 2 texels,
        // which land at the staging texture's origin.
        const D3D11_BOX box{1, 0, 0, 3, 2, 1};
        d.context->CopySubresourceRegion(staging, 0, 0, 0, 0, target, 0, &box);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        ASSERT_EQ(d.context->Map(staging, 0, D3D11_MAP_READ, 0, &mapped), S_OK);
        EXPECT_EQ(mapped.RowPitch, 16u);
        const uint8_t* bytes = static_cast<const uint8_t*>(mapped.pData);
        // The first 12 bytes are three texels of row 0: two copied green ones and a third that the
        // copy did not reach, still zero. A copy of the full width would make the third green.
        EXPECT_EQ((std::vector<uint8_t>(bytes, bytes + 12)),
                  (std::vector<uint8_t>{0, 255, 0, 128, 0, 255, 0, 128, 0, 0, 0, 0}));
        d.context->Unmap(staging, 0);
        D3D11_MAPPED_SUBRESOURCE refused{};
        EXPECT_EQ(d.context->Map(target, 0, D3D11_MAP_READ, 0, &refused), E_INVALIDARG); // no CPU access
        view->Release();
        target->Release();
        staging->Release();
    }
    EXPECT_EQ(ZD3D11::liveObjectCount(), before);
}

TEST_F(RecordingTest, ShadersAreOfTheirStageAndStagesHoldWhatIsBound)
{
    ZD3D11::ScopedRecording recording;
    const uint32_t before = liveCountWithAdapter();
    {
        Device d;
        ASSERT_EQ(create(factory, d), S_OK);
        const char* source = "float4 main() : SV_Target { return 1; }";
        ID3DBlob* code = nullptr;
        ASSERT_EQ(D3DX11CompileFromMemory(source, strlen(source), "", nullptr, nullptr, "main", "ps_4_0", 0, 0, nullptr,
                                          &code, nullptr, nullptr),
                  S_OK);
        ID3D11VertexShader* wrong = nullptr;
        // The code was compiled for ps_4_0, so creating a vertex shader from it is refused, while
        // the pixel shader below is made from the same bytes.
        EXPECT_EQ(d.device->CreateVertexShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr, &wrong),
                  E_INVALIDARG);
        ID3D11PixelShader* pixel = nullptr;
        ASSERT_EQ(d.device->CreatePixelShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr, &pixel), S_OK);
        code->Release();

        D3D11_TEXTURE2D_DESC desc = textureDesc(4, 4);
        desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
        ID3D11Texture2D* texture = nullptr;
        ASSERT_EQ(d.device->CreateTexture2D(&desc, nullptr, &texture), S_OK);
        const D3D11_UNORDERED_ACCESS_VIEW_DESC accessDesc{desc.Format, D3D11_UAV_DIMENSION_TEXTURE2D, 0, 0, 0, 0};
        ID3D11UnorderedAccessView* access = nullptr;
        EXPECT_EQ(d.device->CreateUnorderedAccessView(texture, &accessDesc, &access), E_INVALIDARG); // not bound so
        const D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{desc.Format, D3D11_SRV_DIMENSION_TEXTURE2D, 0, 1, 0, 0};
        ID3D11ShaderResourceView* view = nullptr;
        ASSERT_EQ(d.device->CreateShaderResourceView(texture, &viewDesc, &view), S_OK);
        // The view holds its own reference to the texture, so the test can drop this one early.
        texture->Release();

        d.context->PSSetShader(pixel, nullptr, 0);
        // One view at slot 2. The record is then 3 entries long, with the view last.
        d.context->PSSetShaderResources(2, 1, &view);
        // From here the shader and the view live by the context's bindings alone, which makes the
        // pointers below usable until ClearState.
        pixel->Release();
        view->Release();
        const ZD3D11::ContextRecord& record = ZD3D11::recordOf(d.context);
        // A reference into the record, not a copy, so the same name shows the emptied stage after
        // ClearState.
        const ZD3D11::StageRecord& stage = record.stages[ZD3D11::kPixelStage];
        EXPECT_EQ(stage.shader, static_cast<ID3D11DeviceChild*>(pixel));
        ASSERT_EQ(stage.views.size(), 3u);
        EXPECT_EQ(stage.views[2], view);
        // The context's references keep both alive until it lets go of them.
        EXPECT_GT(ZD3D11::liveObjectCount(), before);
        d.context->ClearState();
        EXPECT_EQ(stage.shader, nullptr);
        EXPECT_TRUE(stage.views.empty());
    }
    EXPECT_EQ(ZD3D11::liveObjectCount(), before);
}

// A draw keeps the entry points of the shaders and the textures of the targets bound
// as it was made; the records of the live devices' contexts are listed until the
// devices go.
TEST_F(RecordingTest, DrawsKeepTheirShadersAndTargetsAndLiveContextsAreListed)
{
    ZD3D11::ScopedRecording recording;
    // Counts context records, not objects: the device adds one, and the list must be back to this
    // size once it is gone.
    const size_t before = ZD3D11::liveContextRecords().size();
    {
        Device d;
        ASSERT_EQ(create(factory, d), S_OK);
        ASSERT_EQ(ZD3D11::liveContextRecords().size(), before + 1);
        // Compares addresses: the list points at the very record that recordOf gives, and the
        // newest context is last.
        EXPECT_EQ(ZD3D11::liveContextRecords().back(), &ZD3D11::recordOf(d.context));
        // Failures are noted with EXPECT because the lambda returns a value; the ASSERT_TRUE after
        // both calls stops the test before a null blob is used.
        auto compile = [](const char* source, const char* entry, const char* profile) {
            ID3DBlob* code = nullptr;
            EXPECT_EQ(D3DX11CompileFromMemory(source, strlen(source), "", nullptr, nullptr, entry, profile, 0, 0,
                                              nullptr, &code, nullptr, nullptr),
                      S_OK);
            return code;
        };
        // The entry points have telling names instead of main, so that the draws can show which
        // shader was bound.
        ID3DBlob* vertexCode = compile("float4 litVertex(float3 p : POSITION) : SV_Position { return float4(p, 1); }",
                                       "litVertex", "vs_4_0");
        ID3DBlob* pixelCode = compile("float4 litPixel() : SV_Target { return 1; }", "litPixel", "ps_4_0");
        ASSERT_TRUE(vertexCode && pixelCode);
        ID3D11VertexShader* vertex = nullptr;
        ID3D11PixelShader* pixel = nullptr;
        ASSERT_EQ(
            d.device->CreateVertexShader(vertexCode->GetBufferPointer(), vertexCode->GetBufferSize(), nullptr, &vertex),
            S_OK);
        ASSERT_EQ(
            d.device->CreatePixelShader(pixelCode->GetBufferPointer(), pixelCode->GetBufferSize(), nullptr, &pixel),
            S_OK);
        vertexCode->Release();
        pixelCode->Release();

        const D3D11_TEXTURE2D_DESC colourDesc = textureDesc(8, 4);
        D3D11_TEXTURE2D_DESC depthDesc = textureDesc(8, 4);
        depthDesc.Format = DXGI_FORMAT_D16_UNORM;
        depthDesc.BindFlags = D3D11_BIND_DEPTH_STENCIL;
        ID3D11Texture2D* colour = nullptr;
        ID3D11Texture2D* depth = nullptr;
        ASSERT_EQ(d.device->CreateTexture2D(&colourDesc, nullptr, &colour), S_OK);
        ASSERT_EQ(d.device->CreateTexture2D(&depthDesc, nullptr, &depth), S_OK);
        ID3D11RenderTargetView* colourView = nullptr;
        ID3D11DepthStencilView* depthView = nullptr;
        ASSERT_EQ(d.device->CreateRenderTargetView(colour, nullptr, &colourView), S_OK);
        ASSERT_EQ(d.device->CreateDepthStencilView(depth, nullptr, &depthView), S_OK);
        colour->Release();
        depth->Release();

        // Three draws with different bindings: nothing bound, everything bound, then just the
        // vertex shader and the depth target. The counts 3, 6 and 9 keep them apart.
        d.context->Draw(3, 0);
        d.context->VSSetShader(vertex, nullptr, 0);
        d.context->PSSetShader(pixel, nullptr, 0);
        d.context->OMSetRenderTargets(1, &colourView, depthView);
        d.context->Draw(6, 0);
        // No colour targets but still a depth view. The vertex shader is left alone, so the third
        // draw must still name it.
        d.context->OMSetRenderTargets(0, nullptr, depthView);
        d.context->PSSetShader(nullptr, nullptr, 0);
        d.context->Draw(9, 0);
        vertex->Release();
        // The pixel shader and the colour view are no longer bound here. The second draw must
        // still give their name and size afterwards, so a draw has to keep values and not look at
        // the live objects.
        pixel->Release();
        colourView->Release();
        depthView->Release();

        const std::vector<ZD3D11::DrawRecord>& draws = ZD3D11::recordOf(d.context).draws;
        ASSERT_EQ(draws.size(), 3u);
        // An empty name means that no shader was bound, as a width of 0 means that there was no
        // depth target.
        EXPECT_EQ(draws[0].vertexShader, "");
        EXPECT_TRUE(draws[0].colourTargets.empty());
        EXPECT_EQ(draws[0].depthTarget.width, 0u);
        EXPECT_EQ(draws[1].vertexShader, "litVertex");
        EXPECT_EQ(draws[1].pixelShader, "litPixel");
        ASSERT_EQ(draws[1].colourTargets.size(), 1u);
        EXPECT_EQ(draws[1].colourTargets[0].width, 8u);
        EXPECT_EQ(draws[1].colourTargets[0].height, 4u);
        EXPECT_EQ(draws[1].colourTargets[0].format, DXGI_FORMAT_R8G8B8A8_UNORM);
        EXPECT_EQ(draws[1].depthTarget.format, DXGI_FORMAT_D16_UNORM);
        EXPECT_EQ(draws[2].vertexShader, "litVertex");
        EXPECT_EQ(draws[2].pixelShader, "");
        EXPECT_TRUE(draws[2].colourTargets.empty()) << "a depth-only draw";
        EXPECT_EQ(draws[2].depthTarget.width, 8u);
    }
    EXPECT_EQ(ZD3D11::liveContextRecords().size(), before);
}

// Writes one byte deep inside level 1 of a volume and looks for it at the same place after a copy,
// so a wrong row or depth pitch would show.
TEST_F(RecordingTest, VolumeTexturesMapLevelsWithRowAndDepthPitches)
{
    ZD3D11::ScopedRecording recording;
    Device d;
    ASSERT_EQ(create(factory, d), S_OK);
    const D3D11_TEXTURE3D_DESC desc{
        8, 4, 4, 2, DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_USAGE_STAGING, 0, D3D11_CPU_ACCESS_WRITE, 0};
    ID3D11Texture3D* staging = nullptr;
    ASSERT_EQ(d.device->CreateTexture3D(&desc, nullptr, &staging), S_OK);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(d.context->Map(staging, 1, D3D11_MAP_WRITE, 0, &mapped), S_OK);
    // Level 1 of 8 x 4 x 4 is 4 x 2 x 2: a row is 4 * 4 = 16 bytes, a slice 2 * 16 = 32 and the
    // level 2 * 32 = 64.
    EXPECT_EQ(mapped.RowPitch, 16u);
    EXPECT_EQ(mapped.DepthPitch, 32u);
    // Second slice, second row, second texel: 32 + 16 + 4 = 52, the index read back from the
    // target.
    static_cast<uint8_t*>(mapped.pData)[32 + 16 + 4] = 99;
    d.context->Unmap(staging, 1);
    // With two levels the subresources are 0 and 1, so 2 is out of range and refused.
    EXPECT_EQ(d.context->Map(staging, 2, D3D11_MAP_WRITE, 0, &mapped), E_INVALIDARG);

    // Starts from the staging description so that the size, format and levels match, as
    // CopyResource needs.
    D3D11_TEXTURE3D_DESC targetDesc = desc;
    targetDesc.Usage = D3D11_USAGE_DEFAULT;
    targetDesc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    targetDesc.CPUAccessFlags = 0;
    ID3D11Texture3D* target = nullptr;
    ASSERT_EQ(d.device->CreateTexture3D(&targetDesc, nullptr, &target), S_OK);
    d.context->CopyResource(target, staging);
    EXPECT_EQ(ZD3D11::bytesOf(target, 1).size(), 64u);
    EXPECT_EQ(ZD3D11::bytesOf(target, 1)[52], 99);
    target->Release();
    staging->Release();
}

// The steps build on each other: resize, occlusion, device removal, then a new device for the size
// limit and the failing resource.
TEST_F(RecordingTest, SwapChainsRefuseToResizeReferencedBuffersAndPresentInjectedStates)
{
    ZD3D11::ScopedRecording recording;
    auto window = fake.createWindow({"w", ZWindow::Rect::fromSize(0, 0, 64, 32)});
    Device d;
    ASSERT_EQ(create(factory, d), S_OK);
    // Width and height stay zero, which makes the chain take the window's 64 x 32. The same
    // description is used again below for the chain that is too wide.
    DXGI_SWAP_CHAIN_DESC desc{};
    desc.BufferDesc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.BufferCount = 2;
    desc.OutputWindow = window.get();
    desc.Windowed = true;
    IDXGISwapChain* chain = nullptr;
    ASSERT_EQ(factory->CreateSwapChain(d.device, &desc, &chain), S_OK);
    EXPECT_EQ(ZD3D11::recordOf(chain).desc.BufferDesc.Width, 64u); // the window's size

    ID3D11Texture2D* back = nullptr;
    // GetBuffer adds a reference, and while it is held the resize is refused. The same call
    // succeeds as soon as it is released.
    ASSERT_EQ(chain->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back)), S_OK);
    EXPECT_EQ(chain->ResizeBuffers(2, 128, 64, DXGI_FORMAT_UNKNOWN, 0), DXGI_ERROR_INVALID_CALL);
    back->Release();
    EXPECT_EQ(chain->ResizeBuffers(2, 128, 64, DXGI_FORMAT_UNKNOWN, 0), S_OK);

    // A count of presents to report as occluded: the first Present uses it up, so the test present
    // that follows is S_OK.
    ZD3D11::controls().occludedPresents = 1;
    EXPECT_EQ(chain->Present(1, 0), DXGI_STATUS_OCCLUDED);
    EXPECT_EQ(chain->Present(0, DXGI_PRESENT_TEST), S_OK);
    // Removal lasts: the present, the reason asked of the device and a new texture all report it.
    ZD3D11::removeDevices();
    EXPECT_EQ(chain->Present(1, 0), DXGI_ERROR_DEVICE_REMOVED);
    EXPECT_EQ(d.device->GetDeviceRemovedReason(), DXGI_ERROR_DEVICE_REMOVED);
    ID3D11Texture2D* texture = nullptr;
    const D3D11_TEXTURE2D_DESC small = textureDesc(2, 2);
    EXPECT_EQ(d.device->CreateTexture2D(&small, nullptr, &texture), DXGI_ERROR_DEVICE_REMOVED);
    chain->Release();

    // The window is 64 wide, so a limit of 32 makes the chain fail.
    ZD3D11::controls().maxSwapChainWidth = 32;
    // The first device stays removed, so the remaining checks need one made afterwards, which
    // works normally.
    Device fresh;
    ASSERT_EQ(create(factory, fresh), S_OK);
    EXPECT_EQ(factory->CreateSwapChain(fresh.device, &desc, &chain), E_OUTOFMEMORY);
    // Counts resource creations from here: the first succeeds, the second fails and the third
    // succeeds again, so the failure happens once.
    ZD3D11::controls().failResourceAt = 2;
    EXPECT_EQ(fresh.device->CreateTexture2D(&small, nullptr, &texture), S_OK);
    texture->Release();
    EXPECT_EQ(fresh.device->CreateTexture2D(&small, nullptr, &texture), E_OUTOFMEMORY);
    EXPECT_EQ(fresh.device->CreateTexture2D(&small, nullptr, &texture), S_OK);
    texture->Release();
}

} // namespace

namespace {

// Opens no ScopedRecording: here the configuration value alone turns recording on and off.
TEST_F(RecordingTest, TheConfigurationValueSwitchesRecordingOn)
{
    ZUtils::CDefaultConfig config;
    ZUtils::Ptr<ZUtils::ConfigEntry> entry;
    ASSERT_EQ(config->openEntry("ZDraw", true, entry.put()), ZUtils::kSuccess);
    ASSERT_EQ(entry->setUInt("Record", 1), ZUtils::kSuccess);
    // The value takes effect at once: it is asked again after each change, with no restart
    // between.
    EXPECT_TRUE(ZD3D11::recordingEnabled());
    {
        // The block releases the device and its adapter before recording is switched off.
        Device d;
        EXPECT_EQ(create(factory, d), S_OK);
    }
    ASSERT_EQ(entry->setUInt("Record", 0), ZUtils::kSuccess);
    EXPECT_FALSE(ZD3D11::recordingEnabled());
    IDXGIAdapter* adapter = nullptr;
    // The factory is the one that listed an adapter a moment ago, so an adapter it has already
    // made must not be offered once recording is off.
    EXPECT_EQ(factory->EnumAdapters(0, &adapter), DXGI_ERROR_NOT_FOUND);
}

} // namespace
