// The drivers the conformance suite runs on, each behind one small adapter: how a device
// is made and set up, and what the driver lets a test observe of a frame (pixels read
// back, calls recorded). Beside each adapter stands the driver's row of expectations:
// the points where the drivers differ on purpose.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace ZD3D11 {
struct ContextRecord;
}

namespace DrawConformance {

inline constexpr uint32_t kWidth = 64;
inline constexpr uint32_t kHeight = 48;

using Rgba = std::array<uint8_t, 4>;

// What a driver does where the drivers differ on purpose.
struct DriverExpectations {
    const char* name;
    // What setting the line width to 1 and to 0.5 gives: Direct3D 11 keeps the state but
    // cannot honour it and answers every set with a failure.
    ZUtils::Result lineWidthOne;
    ZUtils::Result lineWidthHalf;
    // What setting the wireframe state gives: the Direct3D and OpenGL devices keep it;
    // the null device takes it as an undeclared user state.
    ZUtils::Result wireframe;
    // What reading an empty attachment point of a render target gives (never a buffer):
    // Direct3D 11 answers success.
    ZUtils::Result emptyAttachment;
    // Whether setting a multi-stream component a second time replaces it (Direct3D 11)
    // or is refused.
    bool multiStreamComponentReplaced;
    // Whether render targets, samplers and buffers of another device of the same driver
    // are refused as foreign (the null device asks only for its driver's identity).
    bool othersResourcesRefused;
    // What binding no sampler to an entry gives: Direct3D 11 takes a null sampler as
    // foreign.
    ZUtils::Result unbindSampler;
    // What making an occlusion query gives: the null device has none.
    ZUtils::Result occlusionQuery;
    // A sampler's anisotropy after asking for 16 (clamped to the device's maximum; the
    // null device keeps 1).
    uint32_t anisotropyOf16;
    // What reading a light state gives: the null device keeps no light states (they are
    // user states there, undeclared).
    ZUtils::Result lightStates;
    // Whether present counts frames and matrix sets count matrix changes (the null
    // device's counters all read 0).
    bool countsFrames;
    // Whether the device keeps a driver option word: the Direct3D drivers answer "not
    // implemented" to both operations.
    bool keepsDriverOption;
    // What present gives once the device is shut down: the null device does nothing and
    // succeeds, OpenGL's swap fails (false), the Direct3D devices fail.
    ZUtils::Result presentAfterShutdown;
    // What the texture lock protocol gives for an unlock of a level never locked, a
    // second lock of a locked level and an unlock of a level not locked: the Direct3D
    // devices' own codes, OpenGL's failures; the null device accepts all three.
    ZUtils::Result unlockNeverLocked;
    ZUtils::Result lockTwice;
    ZUtils::Result unlockNotLocked;
    // Whether a level written through a lock and uploaded reads back as written, in the
    // texture's own format (the null device keeps no texels).
    bool keepsLevelContent;
    // What the device's user-state list holds: the keys of its sampler entries
    // (Direct3D 11 and OpenGL) or of its declared user states (Direct3D 10, null).
    bool userStatesListSamplers;
};

class DriverUnderTest {
public:
    virtual ~DriverUnderTest() = default;
    // A new device, not set up.
    virtual ZUtils::Ptr<ZDraw::Renderer> makeDevice() = 0;
    // Sets the device up at kWidth x kHeight.
    virtual ZUtils::Result init(ZDraw::Renderer& device) = 0;
    // The pixel of the current frame (top row first), where the driver draws pixels.
    virtual std::optional<Rgba> pixel(ZDraw::Renderer&, uint32_t, uint32_t) { return std::nullopt; }
    // The colours of the colour-buffer clears recorded so far, where the driver records
    // its calls.
    virtual std::optional<std::vector<ZDraw::Vec4f>> recordedColorClears(ZDraw::Renderer&) { return std::nullopt; }
    // The calls recorded of the device, where the driver runs on the recording stand-in.
    virtual const ZD3D11::ContextRecord* recorded(ZDraw::Renderer&) { return nullptr; }
};

struct Driver {
    DriverExpectations expect;
    std::unique_ptr<DriverUnderTest> (*make)();
};

std::unique_ptr<DriverUnderTest> makeNullDriver();
std::unique_ptr<DriverUnderTest> makeOpenGLDriver();
std::unique_ptr<DriverUnderTest> makeDX11Driver();
std::unique_ptr<DriverUnderTest> makeDX10Driver();

// Every driver with its expectations.
const std::vector<Driver>& drivers();
// The drivers that run on the recording stand-in (the Direct3D drivers): their tests
// steer the stand-in's controls and count its recorded calls.
const std::vector<Driver>& recordingDrivers();

// Names the driver in the test's messages.
void PrintTo(const Driver& driver, std::ostream* out);

} // namespace DrawConformance
