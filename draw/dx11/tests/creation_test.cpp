// Making and setting up the device: the swap chain, the default buffers and target,
// failed creations that leave nothing behind, and the stand-in's switch.
#include "DX11TestSupport.h"

namespace DX11Test {
namespace {

using ZDraw::DX11RendererImpl;

// The check in here does not end the test: if getClassId fails, the failure is recorded and the id
// is returned as it stands, so the caller's own comparison still runs and may fail as well.
ZUtils::UUID classIdOf(ZDraw::PixelFormat* format)
{
    ZUtils::UUID id;
    EXPECT_EQ(format->getClassId(id), ZUtils::kSuccess);
    return id;
}

TEST_F(DX11Test, InitMakesTheSwapChainTheDefaultBuffersAndTargetAndClearsThem)
{
    ZUtils::Ptr<DX11RendererImpl> device = initDevice(640, 480);
    // This has to stop the test, because the checks below go through the device and its swap
    // chain.
    ASSERT_TRUE(device->device() && device->swapChain());

    const DXGI_SWAP_CHAIN_DESC& desc = swapRecord(*device).desc;
    EXPECT_EQ(desc.BufferDesc.Width, 640u);
    EXPECT_EQ(desc.BufferDesc.Height, 480u);
    EXPECT_EQ(desc.BufferDesc.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(desc.BufferUsage, DXGI_USAGE_RENDER_TARGET_OUTPUT);
    EXPECT_EQ(desc.BufferCount, 2u);
    // The device made the newest window of the fake window system, so its swap chain has to
    // present into that one.
    EXPECT_EQ(desc.OutputWindow, fake.lastWindow());
    EXPECT_TRUE(desc.Windowed);
    EXPECT_EQ(desc.Flags, DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH);

    // Without formats: the defaults, as the canonical objects of the buffers' formats.
    ZUtils::Ptr<ZDraw::PixelFormat> color, depth;
    ASSERT_EQ(device->getColorFormat(color.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->getDepthFormat(depth.put()), ZUtils::kSuccess);
    // The ids are compared, not the pointers, so this shows which format is reported and not that
    // two calls give the same object.
    EXPECT_EQ(classIdOf(color.get()), ZDraw::kDefaultColorFormatClass);
    EXPECT_EQ(classIdOf(depth.get()), ZDraw::kDefaultDepthFormatClass);

    // The default target is current (the conformance suite checks what it binds).
    ZUtils::Ptr<ZDraw::RenderTarget> current, fallback;
    device->getRenderTarget(current.put());
    device->getDefaultRenderTarget(fallback.put());
    EXPECT_EQ(current.get(), fallback.get());

    // Cleared with ClearColor (0, 0, 0, 1), ClearDepth 1 and ClearStencil 0: the back
    // buffer's bytes are opaque black.
    ZUtils::Ptr<ZDraw::Buffer> back;
    device->getBackBuffer(back.put());
    auto* own = static_cast<ZDraw::DX11Buffer*>(back.get());
    // The buffer is read as tightly packed rows of four bytes a pixel: 640 * 480 * 4 = 1,228,800
    // bytes.
    const std::vector<uint8_t>& bytes = ZD3D11::bytesOf(own->texture(), 0);
    ASSERT_EQ(bytes.size(), 640u * 480u * 4u);
    // Two pixels are compared, eight bytes. As the format is UNORM, the clear alpha of 1 is stored
    // as 255 and the zeros stay 0.
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8)),
              (std::vector<uint8_t>{0, 0, 0, 255, 0, 0, 0, 255}));
}

TEST_F(DX11Test, AnAcceptedColourFormatStillGivesTheDefaultBackBufferAndAnOtherIsRefused)
{
    ZUtils::Ptr<DX11RendererImpl> device = makeDevice();
    // This format differs from the default one, so the check on getColorFormat below tells a
    // format that was only accepted from one that was used for the back buffer.
    ZUtils::Ptr<ZDraw::PixelFormat> bgra = formatOf(ZUtils::UUID::literal("{0E051BEB-C694-11D8-808F-000102AC7283}"));
    ASSERT_EQ(device->init(nullptr, "t", 320, 200, bgra.get(), nullptr, false), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::PixelFormat> color;
    device->getColorFormat(color.put());
    EXPECT_EQ(classIdOf(color.get()), ZDraw::kDefaultColorFormatClass);

    ZUtils::Ptr<DX11RendererImpl> refused = makeDevice();
    ZUtils::Ptr<ZDraw::PixelFormat> float16 = formatOf(ZUtils::UUID::literal("{256D5361-17A2-11D9-B851-0050DADF7A2A}"));
    // Counted after makeDevice, so only a window made by init can change the number. An equal
    // count shows that the format is refused before any window exists, and there is none to take
    // down again.
    const int before = fake.windowsCreated();
    EXPECT_EQ(refused->init(nullptr, "t", 320, 200, float16.get(), nullptr, false), ZUtils::kFailure);
    EXPECT_EQ(fake.windowsCreated(), before);
}

// Counts the requests to end the program.
class QuitCounter : public ZWindow::EventListener {
public:
    // The window argument is ignored, so a Quit is counted whichever window it comes from. Every
    // other event type passes without effect.
    bool handleEvent(ZWindow::Window*, const ZWindow::Event& event) override
    {
        if (event.type == ZWindow::EventType::Quit) {
            ++quits;
        }
        return false;
    }
    int quits = 0;
};

TEST_F(DX11Test, AFailedCreationReturnsAFailureAndDestroysTheWindowAndASmallerRetrySucceeds)
{
    // A failed attempt is one step of the program's driver walk: it must not end the program.
    QuitCounter quit;
    fake.addListener(&quit);
    // The retry runs under the same controls as the failed attempt, so an injected failure must
    // not hit it as well. A width limit of 800 refuses the first attempt at 1024 and lets the
    // second through at 800. The lambdas capture nothing, which lets them convert to plain
    // function pointers; they act on the global controls.
    struct Case {
        const char* what;
        void (*inject)();
        const char* reported;
    } cases[] = {
        {"swap chain too large", [] { ZD3D11::controls().maxSwapChainWidth = 800; },
         "in CreateSwapChain: out of memory"},
        {"device creation", [] { ZD3D11::controls().nextDeviceFailure = E_OUTOFMEMORY; },
         "in Renderer::initDevice: out of memory"},
        // Out of memory is the caller's result (0x80040309), not a report.
        {"back buffer view", [] { ZD3D11::controls().failResourceAt = 1; }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This removes what the case before injected; the width limit, for one, would otherwise
        // stay. It replaces the recording flag too, so the flag is set again on the next line:
        // with recording off no device can be made, and each case would fail for the wrong reason.
        ZD3D11::controls() = ZD3D11::Controls{};
        ZD3D11::controls().recording = true;
        c.inject();
        // Events still queued are delivered before the counter is set to zero. In the other order
        // an old Quit could be counted against this attempt.
        fake.pumpEvents();
        quit.quits = 0;
        ZUtils::Ptr<DX11RendererImpl> first = makeDevice();
        {
            ZTest::LogRecorder log;
            // Only the sign is checked, because the cases do not share one failure code.
            // 0x80040309 has its top bit set and so is negative as a signed 32-bit result.
            EXPECT_LT(first->init(nullptr, "t", 1024, 768, nullptr, nullptr, false), 0);
            if (c.reported != nullptr) {
                EXPECT_EQ(log.count(c.reported), 1u) << log.matching("");
            }
        }
        // Both sides must have let go: the window system has no window left, and the device no
        // longer points to one.
        EXPECT_EQ(fake.lastWindow(), nullptr);
        EXPECT_EQ(first->window(), nullptr);
        // A Quit would reach the counter only when events are pumped, so the zero below means
        // something only after this call.
        fake.pumpEvents();
        EXPECT_EQ(quit.quits, 0);
        // The failed device is dropped before the retry, so the second device starts with nothing
        // of the first still alive.
        first = nullptr;

        ZUtils::Ptr<DX11RendererImpl> second = makeDevice();
        ASSERT_EQ(second->init(nullptr, "t", 800, 600, nullptr, nullptr, false), ZUtils::kSuccess);
        EXPECT_EQ(swapRecord(*second).desc.BufferDesc.Width, 800u);
        second->shutdown();
        // A device that ran asks the program to quit as its window ends.
        fake.pumpEvents();
        // This also proves the zero above: the same counter does see a Quit when a device that
        // worked is shut down.
        EXPECT_EQ(quit.quits, 1);
    }
    // Nothing of the failed attempts is left in the stand-in.
    EXPECT_EQ(ZD3D11::liveObjectCount(), 0u);
    // The counter is a local of this test, so the fake window system must not keep its address
    // after the test returns.
    fake.removeListener(&quit);
}

TEST_F(DX11Test, WithoutRecordingNoDeviceExistsAndInitFailsCleanly)
{
    // The flag is turned off before init, the call that tries to make the D3D device; makeDevice
    // alone has not made one yet.
    ZD3D11::controls().recording = false;
    ZUtils::Ptr<DX11RendererImpl> device = makeDevice();
    ZTest::LogRecorder log;
    EXPECT_EQ(device->init(nullptr, "t", 640, 480, nullptr, nullptr, false), ZUtils::kFailure);
    // No device is the answer the driver walk expects on a machine without one.
    EXPECT_EQ(log.count("Renderer::initDevice"), 1u) << log.matching("");
    // The single message about initDevice is wanted, but at a level below error. The text is
    // printed on a failure to show which message broke the rule.
    for (const ZTest::LogRecorder::Message& message : log.messages)
        EXPECT_NE(message.level, ZUtils::kLogError) << message.text;
    EXPECT_EQ(fake.lastWindow(), nullptr);
    EXPECT_FALSE(device->device());
}

TEST_F(DX11Test, AWindowLargerThanTheWorkAreaGivesTheSwapChainTheFittedSize)
{
    ZUtils::Ptr<DX11RendererImpl> device = initDevice(2400, 1200);
    const ZWindow::Rect client = fake.lastWindow()->clientRect();
    // Without this check the two comparisons below could pass with a window that was never made
    // smaller, and the test would say nothing about fitting.
    EXPECT_LT(client.width(), 2400);
    EXPECT_EQ(swapRecord(*device).desc.BufferDesc.Width, static_cast<UINT>(client.width()));
    EXPECT_EQ(swapRecord(*device).desc.BufferDesc.Height, static_cast<UINT>(client.height()));
}

TEST_F(DX11Test, TheReferenceSwitchOnlyStoresTheTypeBeforeInitAndRebuildsTheDeviceAfter)
{
    ZUtils::Ptr<DX11RendererImpl> device = makeDevice();
    // There is no D3D device to rebuild at this point, and the call still reports success.
    EXPECT_EQ(device->useReferenceDevice(false), ZUtils::kSuccess);
    EXPECT_FALSE(device->isReferenceDevice());
    ASSERT_EQ(device->init(nullptr, "t", 320, 240, nullptr, nullptr, false), ZUtils::kSuccess);
    const ZDraw::ComPtr<ID3D11Device> before(device->device()); // kept, so its address is not reused
    EXPECT_EQ(device->useReferenceDevice(true), ZUtils::kSuccess);
    EXPECT_TRUE(device->isReferenceDevice());
    EXPECT_NE(device->device(), before.get());
    // A present after the switch shows that the swap chain was made again along with the device
    // and can be used.
    EXPECT_EQ(device->present(), ZUtils::kSuccess);
}

TEST_F(DX11Test, ShutdownReleasesEveryDeviceObjectAndResourcesOutliveTheDevice)
{
    ZUtils::Ptr<DX11RendererImpl> device = initDevice();
    ZUtils::Ptr<ZDraw::Buffer> buffer;
    ASSERT_EQ(device->createBuffer(nullptr, 64, 64, buffer.put()), ZUtils::kFailure); // no class id: no format
    ASSERT_EQ(device->createBuffer(formatOf(ZDraw::kDefaultColorFormatClass).get(), 64, 64, buffer.put()),
              ZUtils::kSuccess);
    EXPECT_EQ(device->shutdown(), ZUtils::kSuccess);
    // Shutting down twice is allowed, and the second call reports success as well.
    EXPECT_EQ(device->shutdown(), ZUtils::kSuccess);
    device = nullptr;
    // The test still holds the buffer here. A count of zero therefore means that the buffer has
    // given up its D3D texture, not that the buffer itself is gone.
    EXPECT_EQ(ZD3D11::liveObjectCount(), 0u);
    uint32_t width = 0, height = 0;
    // The size can still be read without a device, while the way back to the renderer fails, since
    // the renderer no longer exists.
    EXPECT_EQ(buffer->getExtent(width, height), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    EXPECT_EQ(buffer->getRenderer(renderer.put()), ZUtils::kFailure);
}

TEST_F(DX11Test, CreateShaderRefusesOtherKindsAndUnbuiltKindsAreNotImplemented)
{
    ZUtils::Ptr<DX11RendererImpl> device = initDevice();
    void* shader = nullptr;
    // A light's interface id is a valid id but names no shader. The refusal must leave the output
    // pointer null, so a caller never gets an object of the wrong kind.
    EXPECT_EQ(device->createShader(ZDraw::Light::kIID, &shader), ZUtils::kFailure);
    EXPECT_EQ(shader, nullptr);
    // This result differs from the kFailure above: the call is known, but it does nothing on this
    // device.
    EXPECT_EQ(device->setDriverOption(1), ZUtils::kNotImplemented);
}

} // namespace
} // namespace DX11Test
