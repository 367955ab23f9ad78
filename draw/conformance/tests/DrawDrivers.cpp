#include "DrawDrivers.h"

#include "DX10RendererImpl.h"
#include "DX11RendererImpl.h"
#include "zd3d11/Recording.h"
#include "zdraw/DX11Renderer.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3dtest/RecordingStandIn.h"
#include "zdrawnull/NullRenderer.h"
#include "zdrawopengltest/OpenGLTestSupport.h"
#include "zwindow/WindowSystem.h"

namespace DrawConformance {

namespace {

// This adapter leaves pixel, recordedColorClears and recorded at the base class's empty answers,
// so tests that look at a frame skip those checks for it.
class NullDriver : public DriverUnderTest {
public:
    ZUtils::Ptr<ZDraw::Renderer> makeDevice() override
    {
        ZUtils::Ptr<ZDraw::Renderer> device;
        // A fatal gtest assertion needs a function returning void, so this one is non-fatal; a
        // null device is then caught by the assertion in the fixture's SetUp.
        EXPECT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        return device;
    }
    ZUtils::Result init(ZDraw::Renderer& device) override
    {
        return device.init(nullptr, "conformance", kWidth, kHeight, nullptr, nullptr, false);
    }
};

// A window device in a small offscreen window; its frames are read back.
class OpenGLDriver : public DriverUnderTest {
public:
    // The body runs before the members are destroyed, so mDevices still holds its devices while
    // the events are pumped.
    ~OpenGLDriver() override
    {
        // The device's window asked the program to quit: nobody here listens.
        ZWindow::windowSystem().pumpEvents();
    }
    ZUtils::Ptr<ZDraw::Renderer> makeDevice() override
    {
        // The typed pointer is kept because pixel needs a GLWindowDevice while the tests hand back
        // a plain Renderer. The adapter's reference also keeps a device alive after the test has
        // dropped its own.
        mDevices.push_back(ZUtils::make<ZDraw::GLWindowDevice>());
        return ZUtils::Ptr<ZDraw::Renderer>(mDevices.back().get());
    }
    ZUtils::Result init(ZDraw::Renderer& device) override
    {
        // The extent comes from OpenGLTest, yet the tests compare the default target with kWidth
        // and kHeight, so the two pairs must stay equal.
        const ZUtils::Result result =
            device.init(&mSetup, "conformance", OpenGLTest::kWidth, OpenGLTest::kHeight, nullptr, nullptr, false);
        // OpenGL calls need a current context, which a failed init cannot be relied on to leave,
        // hence the check first.
        if (result == ZUtils::kSuccess)
            ZDraw::gl.glDisable(GL_MULTISAMPLE);
        return result;
    }
    std::optional<Rgba> pixel(ZDraw::Renderer& device, uint32_t x, uint32_t y) override
    {
        return OpenGLTest::readFrame(windowDevice(device)).at(x, y);
    }

private:
    // Finds the typed device by address. The cast to Renderer puts both sides of the comparison on
    // the same base subobject, so it holds whatever the layout of GLWindowDevice.
    ZDraw::GLWindowDevice& windowDevice(ZDraw::Renderer& device)
    {
        for (const ZUtils::Ptr<ZDraw::GLWindowDevice>& made : mDevices)
            if (static_cast<ZDraw::Renderer*>(made.get()) == &device)
                return *made;
        // A reference has to be returned, so a device that is not found is reported as a failure
        // and the first one made is used to go on. This relies on makeDevice having run before.
        ADD_FAILURE() << "not a device of this driver";
        return *mDevices.front();
    }

    std::vector<ZUtils::Ptr<ZDraw::GLWindowDevice>> mDevices;
    // One setup serves each device this adapter sets up, the second one of a test included.
    ZDraw::WindowSetup mSetup;
};

// A Direct3D device (`Impl`, made by the driver's exported `make`) on the recording
// stand-in and a fake window system, with a clock that never waits; `recordedObject` is
// the device's object whose calls the stand-in records (the clears among them).
template <class Impl, auto make, auto recordedObject>
class RecordingDriver : public DriverUnderTest {
public:
    ZUtils::Ptr<ZDraw::Renderer> makeDevice() override
    {
        ZUtils::Ptr<Impl> device;
        // attach takes over the reference that make gives, without adding one. The pointer
        // returned below holds its own, so the caller is left as the owner when the local goes.
        // The downcast is valid because make builds an Impl.
        device.attach(static_cast<Impl*>(make()));
        // Set before the device is handed out, so that init and the frames already run on this
        // clock, whose time stays at 0.0.
        device->setClock({[] { return 0.0; }, [](double) {}, [] {}, [] {}});
        return ZUtils::Ptr<ZDraw::Renderer>(device.get());
    }
    ZUtils::Result init(ZDraw::Renderer& device) override
    {
        return device.init(nullptr, "conformance", kWidth, kHeight, nullptr, nullptr, false);
    }
    std::optional<std::vector<ZDraw::Vec4f>> recordedColorClears(ZDraw::Renderer& device) override
    {
        std::vector<ZDraw::Vec4f> colors;
        // A record with flags 0 is a colour clear; clears of depth and stencil carry non-zero
        // flags, for example 3 for both, and are left out.
        for (const ZD3D11::ClearRecord& clear : recorded(device)->clears)
            if (clear.flags == 0)
                colors.emplace_back(clear.color[0], clear.color[1], clear.color[2], clear.color[3]);
        return colors;
    }
    const ZD3D11::ContextRecord* recorded(ZDraw::Renderer& device) override
    {
        // Calls the member function given as template argument: context for Direct3D 11, device
        // for Direct3D 10. The cast is valid just for devices this adapter made. The result points
        // at the record itself, not at a copy.
        return &ZD3D11::recordOf((static_cast<Impl&>(device).*recordedObject)());
    }

private:
    // Being a member, it exists before makeDevice can be called and goes after the fixture has
    // dropped its device.
    ZDrawD3DTest::RecordingStandIn mStandIn;
};

// Direct3D 11 records on its immediate context, Direct3D 10 on its device.
using DX11Driver = RecordingDriver<ZDraw::DX11RendererImpl, getDX11Renderer, &ZDraw::DX11RendererImpl::context>;
using DX10Driver = RecordingDriver<ZDraw::DX10RendererImpl, getDX10Renderer, &ZDraw::DX10RendererImpl::device>;

} // namespace

std::unique_ptr<DriverUnderTest> makeNullDriver()
{
    return std::make_unique<NullDriver>();
}

std::unique_ptr<DriverUnderTest> makeOpenGLDriver()
{
    return std::make_unique<OpenGLDriver>();
}

// The address of this function also identifies the driver: recordingDrivers compares Driver::make
// with it.
std::unique_ptr<DriverUnderTest> makeDX11Driver()
{
    return std::make_unique<DX11Driver>();
}

std::unique_ptr<DriverUnderTest> makeDX10Driver()
{
    return std::make_unique<DX10Driver>();
}

const std::vector<Driver>& drivers()
{
    using ZUtils::kFailure;
    using ZUtils::kInvalidData;
    using ZUtils::kSuccess;
    // A field left out of a designated initializer is silently zero, so a new expectation must be
    // written here and in the Null and OpenGL rows; the Direct3D 10 row inherits it from this one.
    static const DriverExpectations dx11 = {.name = "DX11",
                                            .lineWidthOne = kFailure,
                                            .lineWidthHalf = kFailure,
                                            .wireframe = kSuccess,
                                            .emptyAttachment = kSuccess,
                                            .multiStreamComponentReplaced = true,
                                            .othersResourcesRefused = true,
                                            .unbindSampler = kInvalidData,
                                            .occlusionQuery = kSuccess,
                                            .anisotropyOf16 = 16,
                                            .lightStates = kSuccess,
                                            .countsFrames = true,
                                            .keepsDriverOption = false,
                                            .presentAfterShutdown = kFailure,
                                            .unlockNeverLocked = ZDraw::kNoDeviceObject,
                                            .lockTwice = ZDraw::kAlreadyLocked,
                                            .unlockNotLocked = ZDraw::kNotLocked,
                                            .keepsLevelContent = true,
                                            .userStatesListSamplers = true};
    // Direct3D 10 answers as Direct3D 11 does but for its user-state list, which holds
    // its declared user states.
    static const DriverExpectations dx10 = [] {
        // The name has to change with the copy, because it becomes part of the test names and
        // gtest wants those unique within a suite.
        DriverExpectations expect = dx11;
        expect.name = "DX10";
        expect.userStatesListSamplers = false;
        return expect;
    }();
    static const std::vector<Driver> all = {
        {{.name = "Null",
          .lineWidthOne = kSuccess,
          .lineWidthHalf = kInvalidData,
          .wireframe = ZDraw::kStateInvalid,
          .emptyAttachment = kFailure,
          .multiStreamComponentReplaced = false,
          .othersResourcesRefused = false,
          .unbindSampler = kSuccess,
          .occlusionQuery = kFailure,
          .anisotropyOf16 = 1,
          .lightStates = ZDraw::kStateInvalid,
          .countsFrames = false,
          .keepsDriverOption = true,
          .presentAfterShutdown = kSuccess,
          .unlockNeverLocked = kSuccess,
          .lockTwice = kSuccess,
          .unlockNotLocked = kSuccess,
          .keepsLevelContent = false,
          .userStatesListSamplers = false},
         makeNullDriver},
        {{.name = "OpenGL",
          .lineWidthOne = kSuccess,
          .lineWidthHalf = kInvalidData,
          .wireframe = kSuccess,
          .emptyAttachment = kFailure,
          .multiStreamComponentReplaced = false,
          .othersResourcesRefused = true,
          .unbindSampler = kSuccess,
          .occlusionQuery = kSuccess,
          .anisotropyOf16 = 16,
          .lightStates = kSuccess,
          .countsFrames = true,
          .keepsDriverOption = true,
          .presentAfterShutdown = ZUtils::kFalse,
          .unlockNeverLocked = kFailure,
          .lockTwice = kInvalidData,
          .unlockNotLocked = kFailure,
          .keepsLevelContent = true,
          .userStatesListSamplers = true},
         makeOpenGLDriver},
        {dx11, makeDX11Driver},
        {dx10, makeDX10Driver},
    };
    return all;
}

const std::vector<Driver>& recordingDrivers()
{
    static const std::vector<Driver> recording = [] {
        std::vector<Driver> chosen;
        // Filtering the full table keeps its order and its expectations, so the result is DX11
        // followed by DX10 and cannot drift from drivers().
        for (const Driver& driver : drivers())
            if (driver.make == makeDX11Driver || driver.make == makeDX10Driver)
                chosen.push_back({driver.expect, driver.make});
        return chosen;
    }();
    return recording;
}

} // namespace DrawConformance

namespace DrawConformance {

// gtest finds this function by argument-dependent lookup, so it must stay in the namespace of
// Driver; otherwise gtest would print the bytes of the struct.
void PrintTo(const Driver& driver, std::ostream* out)
{
    *out << driver.expect.name;
}

} // namespace DrawConformance
