// What is where: construction and destruction; device creation (Direct3D 10.1 first,
// then Direct3D 10), the default formats, the adapter choice, unbinding the default
// target and the state resets; the reference rasteriser; the creation of shaders and
// the long forms of the texture creators.

#include "DX10Model.h"
#include "DX10MultiVertexArray.h"
#include "DX10OcclusionQuery.h"
#include "DX10ProgramImpl.h"
#include "DX10RendererImpl.h"
#include "DX10Sampler.h"
#include "DX10ShaderImpl.h"
#include "DX10StandardShader.h"
#include "DX10StateBlock.h"
#include "DX10VertexArray.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3d/DeviceWindow.h"
#include "zdrawstates/OwnObject.h"
#include "zmessage/Message.h"
#include "zsys23.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"

namespace ZDraw {

namespace {

// The pixel formats of the back buffer (R8G8B8A8_UNORM) and of the default depth buffer
// (D24_UNORM_S8_UINT).
constexpr ZUtils::UUID kBackBufferFormat = ZUtils::UUID::literal("{0E051BEF-C694-11D8-808F-000102AC7283}");
constexpr ZUtils::UUID kDepthBufferFormat = ZUtils::UUID::literal("{256D5365-17A2-11D9-B851-0050DADF7A2A}");

} // namespace

DX10RendererImpl::DX10RendererImpl() = default;

DX10RendererImpl::~DX10RendererImpl()
{
    // The stage programs, inputs and models this device holds outlive it detached.
    detachObjects();
}

// --- Set-up.

ZUtils::Result DX10RendererImpl::createDevice()
{
    // The reference rasteriser is made without an adapter; an adapter goes with the
    // hardware type.
    IDXGIAdapter* adapter = mDriverType == D3D10_DRIVER_TYPE_HARDWARE ? mAdapter.get() : nullptr;
    // Succeeding here leaves the same device reachable through two pointers: mDevice1 for the 10.1
    // interface and mDevice for the plain one that the rest of the driver uses.
    HRESULT made = D3D10CreateDevice1(adapter, mDriverType, nullptr, 0, D3D10_FEATURE_LEVEL_10_1, D3D10_1_SDK_VERSION,
                                      mDevice1.put());
    if (SUCCEEDED(made) && mDevice1) {
        made = mDevice1->QueryInterface(IID_ID3D10Device, mDevice.putVoid());
    } else {
        // An empty mDevice1 afterwards means that only the 10.0 interface is available. The
        // fallback overwrites the first error, so the checks below judge the second attempt.
        mDevice1.reset();
        made = D3D10CreateDevice(adapter, mDriverType, nullptr, 0, D3D10_SDK_VERSION, mDevice.put());
    }
    // An unsupported device gets its own report, apart from other creation errors; both end in
    // kFailure.
    if (made == DXGI_ERROR_UNSUPPORTED) {
        Z_REPORT_NO_D3D_DEVICE(made, "Renderer::initDevice");
        return ZUtils::kFailure;
    }
    if (FAILED(made)) {
        Z_REPORT_D3D(made, "Renderer::initDevice");
        return ZUtils::kFailure;
    }
    return mDevice ? ZUtils::kSuccess : ZUtils::kFailure;
}

void DX10RendererImpl::defaultFormats()
{
    // Only a missing format is filled in, so one chosen earlier survives, and either can be set
    // without the other.
    if (!mColorFormat) {
        mColorFormat = ZUtils::Ptr<PixelFormat>(kBackBufferFormat);
    }
    if (!mDepthFormat) {
        mDepthFormat = ZUtils::Ptr<PixelFormat>(kDepthBufferFormat);
    }
}

void DX10RendererImpl::selectAdapter(bool matchMonitor)
{
    // The filter accepts every adapter, so it rules none out; the choice rests on the monitor
    // arguments.
    chooseAdapter(mFactory.get(), mAdapter, mMonitor, matchMonitor, [](IDXGIAdapter*) { return true; });
}

void DX10RendererImpl::unbindDefaultTarget()
{
    // A bound view keeps its texture referenced, and DXGI will not resize swap chain buffers that
    // are still referenced. A target other than the default one stays bound.
    if (mDevice && mTargets.defaultIsCurrent()) {
        mDevice->OMSetRenderTargets(0, nullptr, nullptr);
    }
}

void DX10RendererImpl::reapplyStates()
{
    // The remembered input and stage programs are dropped first, so nothing recorded for the
    // earlier device state is taken as still bound.
    mInput.clear();
    for (ZUtils::Ptr<DX10ShaderStage>& stage : mStagePrograms) {
        stage = nullptr;
    }
    flushStateObjects();
}

void DX10RendererImpl::clearState()
{
    if (mDevice) {
        // ClearState unbinds the vertex input on the device, so the record in mInput has to be
        // emptied with it.
        mDevice->ClearState();
    }
    mInput.clear();
}

// Switches between the hardware and the reference driver type. When no device has to be replaced,
// the answer is 1 for reference and 0 for hardware; otherwise it is the result of recreateDevice.
// With a hardware device, passing true recreates it, and passing true again after that succeeds
// just returns 1.
ZUtils::Result DX10RendererImpl::setReferenceRasterizer(bool reference)
{
    const D3D10_DRIVER_TYPE wanted = reference ? D3D10_DRIVER_TYPE_REFERENCE : D3D10_DRIVER_TYPE_HARDWARE;
    // Without a device the type is only stored, and createDevice reads it later.
    if (!mDevice || wanted == mDriverType) {
        mDriverType = wanted;
        return reference ? 1 : 0;
    }
    // Stored before the device is recreated, because createDevice takes both the driver type and
    // the decision to pass an adapter from it.
    mDriverType = wanted;
    // The old adapter is let go and a new one chosen without matching the monitor.
    mAdapter.reset();
    selectAdapter(false);
    return recreateDevice();
}

// --- Queries and creation.

ZUtils::Result DX10RendererImpl::createShader(const ZUtils::UUID& id, void** shader)
{
    *shader = nullptr;
    // Each branch casts to the requested interface before the pointer becomes a void*, since a
    // class with several bases can have a different address for each and the caller reads the
    // pointer as that interface. detach passes the new object's reference to the caller.
    if (id == DX10Program::kIID) {
        *shader = static_cast<DX10Program*>(ZUtils::make<DX10ProgramImpl>(this).detach());
        return *shader != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }
    if (id == ProgrammableShader::kIID) {
        *shader = static_cast<ProgrammableShader*>(ZUtils::make<DX10ShaderImpl>(this).detach());
        return *shader != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }
    if (id == StandardShader::kIID) {
        *shader = static_cast<StandardShader*>(ZUtils::make<DX10StandardShader>(this).detach());
        return *shader != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }
    // For an unknown id the output stays null, as set at the top.
    return ZUtils::kFailure;
}

// The long forms of the texture creators: the extra flag asks for unordered access,
// which Direct3D 10 does not have.
#define Z_DX10_SHORT_FORM(signature, out, call)                                                                        \
    ZUtils::Result DX10RendererImpl::signature                                                                         \
    {                                                                                                                  \
        if (writable != 0) {                                                                                           \
            *out = nullptr;                                                                                            \
            return ZUtils::kInvalidData;                                                                               \
        }                                                                                                              \
        return call;                                                                                                   \
    }

// Each use defines the overload with the writable parameter and forwards to the one without it, so
// the call does not recurse. For example, createCubeTexture(format, 256, 1, 0, &texture) becomes
// createCubeTexture(format, 256, 1, &texture), while a writable of 1 nulls the output and returns
// kInvalidData. The output pointer must therefore not be null. Commas inside the parameter lists
// do not split the macro arguments, because the parentheses enclose them.
Z_DX10_SHORT_FORM(createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height, uint32_t levels,
                                uint32_t writable, RenderTexture** texture),
                  texture, createTexture(format, flag, width, height, levels, texture))
Z_DX10_SHORT_FORM(createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                      uint32_t levels, uint32_t writable, VolumeTexture** texture),
                  texture, createVolumeTexture(format, width, height, depth, levels, texture))
Z_DX10_SHORT_FORM(createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                    CubeRenderTexture** texture),
                  texture, createCubeTexture(format, edge, levels, texture))
Z_DX10_SHORT_FORM(createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                      uint32_t writable, RenderTexture** texture),
                  texture, createRenderTexture(format, width, height, levels, texture))
Z_DX10_SHORT_FORM(createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                          CubeRenderTexture** texture),
                  texture, createCubeRenderTexture(format, edge, levels, texture))

#undef Z_DX10_SHORT_FORM

} // namespace ZDraw

// The entry point has C linkage, so its exported name carries no C++ mangling and can be looked up
// as written.
extern "C" ZDraw::DX10Renderer* getDX10Renderer()
{
    // The object's memory comes from the CAllocator instance, not from the global operator new.
    // createDevice is not called here, so making the Direct3D device is a separate step.
    return new (ZUtils::CAllocator::theAllocator()) ZDraw::DX10RendererImpl;
}
