// Error reports, the pixel-format registries, buffers and render targets (extent,
// attachments, viewport and scissor, private copies of array slices).
#include "DX11Errors.h"
#include "DX11TestSupport.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

TEST(DX11Errors, KnownCodesAreNamedAndOthersWrittenInLowerCaseHexadecimal)
{
    // The codes are written unsigned because they exceed the int32_t range; the cast at the call
    // turns them into the negative values of an HRESULT. The last row has no name in the table and
    // falls back to the hexadecimal text.
    const std::pair<uint32_t, const char*> cases[] = {
        {0x8007000E, "f.cpp:7 in Op: out of memory"},
        {0x80070057, "f.cpp:7 in Op: invalid argument"},
        {0x8876021C, "f.cpp:7 in Op: Was still drawing"},
        {0x8876086C, "f.cpp:7 in Op: Invalid call"},
        {0x887C0001, "f.cpp:7 in Op: Too many unique state objects"},
        {0x887C0002, "f.cpp:7 in Op: file not found"},
        {0x887A0005, "f.cpp:7 in Op: 0x887a0005"},
    };
    for (const auto& [code, text] : cases) {
        // A new recorder for each code keeps the expected count at one message per report.
        ZTest::LogRecorder log;
        reportHResult(static_cast<int32_t>(code), "Op", "f.cpp", 7);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0].text, text);
        EXPECT_EQ(log.messages[0].category, "draw");
        EXPECT_EQ(log.messages[0].level, 1u);
    }
}

class DX11ResourcesTest : public DX11DeviceTest {
protected:
    // Makes a buffer of the default colour class as the driver's own type. ASSERT macros need a
    // function that returns void, so a failed creation is only noted here and the caller gets a
    // null pointer.
    ZUtils::Ptr<DX11Buffer> colourBuffer(uint32_t width, uint32_t height)
    {
        ZUtils::Ptr<Buffer> buffer;
        EXPECT_EQ(device->createBuffer(formatOf(kDefaultColorFormatClass).get(), width, height, buffer.put()),
                  ZUtils::kSuccess);
        return ZUtils::Ptr<DX11Buffer>(static_cast<DX11Buffer*>(buffer.get()));
    }
};

TEST_F(DX11ResourcesTest, TheRegistriesKeepTheFirstMappingAndResolveDepthFormatsToTypelessOnes)
{
    D3DPixelFormats& formats = device->pixelFormats();
    const ZUtils::UUID custom = ZUtils::UUID::literal("{11111111-2222-3333-4444-555555555555}");
    ASSERT_EQ(device->registerPixelFormat(formatOf(custom).get(), DXGI_FORMAT_R16_FLOAT), ZUtils::kSuccess);
    // The second registration also reports success, yet the lookup below still gives R16_FLOAT: a
    // repeated class id is accepted and ignored, not an error.
    ASSERT_EQ(device->registerPixelFormat(formatOf(custom).get(), DXGI_FORMAT_R8_UNORM), ZUtils::kSuccess);
    EXPECT_EQ(formats.findTextureFormat(formatOf(custom).get()), DXGI_FORMAT_R16_FLOAT);
    // R16_FLOAT already names another class id: the reverse entry stays.
    ZUtils::Ptr<PixelFormat> canonical = formats.createPixelFormat(DXGI_FORMAT_R16_FLOAT);
    ZUtils::UUID id;
    ASSERT_TRUE(canonical);
    canonical->getClassId(id);
    EXPECT_EQ(id, ZUtils::UUID::literal("{9D8F595E-B04D-11DA-8F00-000FEAE922AD}"));

    // Every 8-bit format resolves to R8G8B8A8_UNORM, which resolves back to the first.
    constexpr ZUtils::UUID eightBit[] = {ZUtils::UUID::literal("{0E051BEE-C694-11D8-808F-000102AC7283}"),
                                         ZUtils::UUID::literal("{0E051BF5-C694-11D8-808F-000102AC7283}"),
                                         ZUtils::UUID::literal("{0E051BF2-C694-11D8-808F-000102AC7283}")};
    for (const ZUtils::UUID& format : eightBit) {
        EXPECT_EQ(formats.findTextureFormat(formatOf(format).get()), DXGI_FORMAT_R8G8B8A8_UNORM);
    }
    formats.createPixelFormat(DXGI_FORMAT_R8G8B8A8_UNORM)->getClassId(id);
    EXPECT_EQ(id, kDefaultColorFormatClass);

    // D24S8: typeless for textures, R24_UNORM_X8 for shaders, D24_UNORM_S8 for depth.
    const DXGI_FORMAT depth = formats.findTextureFormat(formatOf(kDefaultDepthFormatClass).get());
    EXPECT_EQ(depth, DXGI_FORMAT_R24G8_TYPELESS);
    EXPECT_EQ(D3DPixelFormats::shaderViewFormat(device->device(), depth), DXGI_FORMAT_R24_UNORM_X8_TYPELESS);
    EXPECT_EQ(D3DPixelFormats::depthViewFormat(device->device(), depth), DXGI_FORMAT_D24_UNORM_S8_UINT);
    EXPECT_EQ(D3DPixelFormats::renderTargetViewFormat(device->device(), depth), DXGI_FORMAT_UNKNOWN);
    // The way back starts from the typed depth format, not from the typeless one that textures are
    // created with.
    EXPECT_EQ(formats.createPixelFormat(DXGI_FORMAT_D24_UNORM_S8_UINT)->getClassId(id), ZUtils::kSuccess);
    EXPECT_EQ(id, kDefaultDepthFormatClass);

    // Unknown formats: R8G8B8A8 for 2D, none for volumes.
    EXPECT_EQ(
        formats.findTextureFormat(formatOf(ZUtils::UUID::literal("{99999999-2222-3333-4444-555555555555}")).get()),
        DXGI_FORMAT_R8G8B8A8_UNORM);
    // Volumes get no fallback: a depth class gives UNKNOWN, where an unknown class in 2D gives
    // R8G8B8A8.
    EXPECT_EQ(formats.findVolumeFormat(formatOf(kDefaultDepthFormatClass).get()), DXGI_FORMAT_UNKNOWN);
    EXPECT_EQ(formats.findVolumeFormat(formatOf(kDefaultColorFormatClass).get()), DXGI_FORMAT_R8G8B8A8_UNORM);
    // A null format is answered with UNKNOWN and does not take the 2D fallback either.
    EXPECT_EQ(formats.findTextureFormat(nullptr), DXGI_FORMAT_UNKNOWN);
}

TEST_F(DX11ResourcesTest, BuffersGetAViewOfTheirFormatOrAreNotMade)
{
    ZUtils::Ptr<Buffer> depth;
    ASSERT_EQ(device->createBuffer(formatOf(kDefaultDepthFormatClass).get(), 16, 8, depth.put()), ZUtils::kSuccess);
    auto* own = static_cast<DX11Buffer*>(depth.get());
    // The format decides the kind of view: a depth class gets only the depth-stencil view, so code
    // that uses a buffer must expect one of the two to be null.
    EXPECT_NE(own->depthStencilViewInUse(), nullptr);
    EXPECT_EQ(own->renderTargetViewInUse(), nullptr);

    // A block-compressed format gives neither view.
    ZUtils::Ptr<Buffer> none;
    EXPECT_EQ(device->createBuffer(formatOf(ZUtils::UUID::literal("{D7737256-FDF3-11D9-93F5-0003C923BD89}")).get(), 16,
                                   16, none.put()),
              ZUtils::kFailure);
    // A failed creation leaves the caller's pointer empty.
    EXPECT_FALSE(none);
    // Out of memory is its own result.
    ZD3D11::controls().failResourceAt = 1;
    EXPECT_LT(device->createBuffer(formatOf(kDefaultColorFormatClass).get(), 16, 16, none.put()), 0);
}

TEST_F(DX11ResourcesTest, AttachmentsCheckExtentIndexAndKindAndClampViewportAndScissor)
{
    ZUtils::Ptr<RenderTarget> target;
    ASSERT_EQ(device->createRenderTarget(target.put()), ZUtils::kSuccess);
    uint32_t width = 0, height = 0;
    ZTest::LogRecorder log;
    // With nothing attached there is no extent to report, so the call fails and logs once. The
    // recorder is created before it to catch that message.
    EXPECT_EQ(target->getExtent(width, height), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("RenderTarget::getExtent called before any buffers are attached"), 1u);

    ZUtils::Ptr<DX11Buffer> wide = colourBuffer(512, 256);
    // The first buffer sets the extent of the target, and the viewport follows it to cover the
    // full 512 by 256.
    ASSERT_EQ(target->attach(kAttachColor, 0, wide.get()), ZUtils::kSuccess);
    ASSERT_EQ(target->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 512u);
    Viewport viewport;
    target->getViewport(viewport);
    EXPECT_EQ(viewport, (Viewport{0, 0, 512, 256}));

    ZUtils::Ptr<DX11Buffer> square = colourBuffer(256, 256);
    // Later buffers must match the extent in both directions; here the height agrees, but the
    // width of 256 differs from 512.
    EXPECT_EQ(target->attach(kAttachColor, 1, square.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("New buffer extent (256,256) must be the same as existing extent (512, 256)"), 1u);
    // Colour slots run from 0 to 7, so 8 is the first index refused. Depth has a single slot, so 1
    // is already out of range, and 2 is not a kind of attachment. Each refusal has its own
    // message, which the counts below tell apart.
    EXPECT_EQ(target->attach(kAttachColor, 8, wide.get()), ZUtils::kInvalidData);
    EXPECT_EQ(target->attach(kAttachDepth, 1, wide.get()), ZUtils::kInvalidData);
    EXPECT_EQ(target->attach(2, 0, wide.get()), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("Attachment index 8 out of range"), 1u);
    EXPECT_EQ(log.count("Attachment index 1 out of range"), 1u);
    EXPECT_EQ(log.count("Invalid attachment 2"), 1u);
    ZUtils::Ptr<Buffer> slot;
    // The refused buffer was not kept: reading the empty slot succeeds and yields null.
    EXPECT_EQ(target->getAttachment(kAttachColor, 1, slot.put()), ZUtils::kSuccess);
    EXPECT_FALSE(slot);

    // (-10, 20) to (590, 320): clamped to (0, 20) to (512, 256), scissor alike: off.
    auto* own = static_cast<DX11RenderTarget*>(target.get());
    // The far edges are clamped, not the sizes: the bottom is 20 + 300 = 320, cut to 256, which
    // leaves a height of 256 - 20 = 236. The scissor takes the same area, and a scissor equal to
    // the viewport cuts nothing, so it stays inactive.
    ASSERT_EQ(target->setViewport(Viewport{-10, 20, 600, 300}, true), ZUtils::kSuccess);
    target->getViewport(viewport);
    EXPECT_EQ(viewport, (Viewport{0, 20, 512, 236}));
    EXPECT_FALSE(own->scissorActive());
    // The target is made current first, so that the scissor change after it reaches the context at
    // once.
    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    // The rectangle is given as position and size while Direct3D wants edges, so the right edge is
    // 100 + 100 = 200. It is smaller than the viewport, which switches the scissor on in the
    // rasterizer state.
    ASSERT_EQ(target->setScissor(Viewport{100, 50, 100, 50}), ZUtils::kSuccess);
    EXPECT_TRUE(own->scissorActive());
    EXPECT_TRUE(device->states().rasterizer().ScissorEnable);
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    ASSERT_EQ(record.scissors.size(), 1u);
    EXPECT_EQ(record.scissors[0].right, 200);
    // The viewport was set before the target was bound; binding carried it to the context.
    EXPECT_EQ(record.viewports[0].TopLeftY, 20.0f);

    // Consecutive colour slots from 0.
    ZUtils::Ptr<DX11Buffer> second = colourBuffer(512, 256), fourth = colourBuffer(512, 256);
    // Slots 0, 1 and 3 are now filled. The count stops at the gap in slot 2 and gives 2, while the
    // binding reaches up to the last filled slot and so has 4 entries, the empty one included.
    target->attach(kAttachColor, 1, second.get());
    target->attach(kAttachColor, 3, fourth.get());
    EXPECT_EQ(own->countColourAttachments(), 2u);
    EXPECT_EQ(record.renderTargets.size(), 4u); // rebound at once: slots 0 to 3
}

TEST_F(DX11ResourcesTest, SlicesOfAnArrayWithAPlainDepthBufferRenderIntoPrivateCopies)
{
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = 4;
    desc.Height = 4;
    desc.MipLevels = 1;
    desc.ArraySize = 6;
    desc.Format = DXGI_FORMAT_R8G8B8A8_UNORM;
    desc.SampleDesc = {1, 0};
    desc.BindFlags = D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE;
    ComPtr<ID3D11Texture2D> array;
    ASSERT_EQ(device->device()->CreateTexture2D(&desc, nullptr, array.put()), S_OK);
    // Both buffers are windows onto one array, slices 3 and 4, and own no texture of their own to
    // start with.
    ZUtils::Ptr<DX11Buffer> slice3 =
        ZUtils::make<DX11Buffer>(device.get(), array.get(), 0, 3, 4, 4, 1, DXGI_FORMAT_R8G8B8A8_UNORM, true);
    ZUtils::Ptr<DX11Buffer> slice4 =
        ZUtils::make<DX11Buffer>(device.get(), array.get(), 0, 4, 4, 4, 1, DXGI_FORMAT_R8G8B8A8_UNORM, true);
    ZUtils::Ptr<Buffer> depth;
    ASSERT_EQ(device->createBuffer(formatOf(kDefaultDepthFormatClass).get(), 4, 4, depth.put()), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTarget> target;
    device->createRenderTarget(target.put());
    ASSERT_EQ(target->attach(kAttachColor, 0, slice3.get()), ZUtils::kSuccess);
    ASSERT_EQ(target->attach(kAttachColor, 1, slice4.get()), ZUtils::kSuccess);
    // The depth buffer is a plain texture and not a slice of an array. This mix is what sends the
    // colour output to private copies.
    ASSERT_EQ(target->attach(kAttachDepth, 0, depth.get()), ZUtils::kSuccess);

    ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
    // The copies exist once the target is bound; attaching alone is not what the test relies on.
    ASSERT_NE(slice3->privateCopy(), nullptr);
    ASSERT_NE(slice4->privateCopy(), nullptr);
    ASSERT_EQ(device->setState(StateClearColor, 0, Vec4f(1, 0, 0, 1)), ZUtils::kSuccess);
    ASSERT_EQ(device->clear(kClearColor), ZUtils::kSuccess);
    // While the target is current the array still holds its old contents, so reading a slice at
    // this point would miss what was drawn.
    EXPECT_EQ(ZD3D11::bytesOf(array.get(), 3)[0], 0); // drawn into the copies only

    ZUtils::Ptr<RenderTarget> fallback;
    device->getDefaultRenderTarget(fallback.put());
    // Binding another target is the step that writes the copies back to their slices.
    ASSERT_EQ(device->setRenderTarget(fallback.get()), ZUtils::kSuccess);
    for (UINT slice : {3u, 4u}) {
        const std::vector<uint8_t>& bytes = ZD3D11::bytesOf(array.get(), slice);
        // The first four bytes are one texel: the clear colour (1, 0, 0, 1) in 8 bits per channel
        // is 255, 0, 0, 255.
        EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4)), (std::vector<uint8_t>{255, 0, 0, 255}));
    }
    // Slice 2 was never attached and stays zero, so each copy goes back to its own slice and not
    // over a neighbour.
    EXPECT_EQ(ZD3D11::bytesOf(array.get(), 2)[0], 0);
}

} // namespace
} // namespace DX11Test
