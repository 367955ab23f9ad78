// What is where: construction and destruction; the adapter choice and device creation,
// the default formats, unbinding the default target; re-creating the device after a
// lost present; the reference device; pixel-format registration; the creation of
// shaders.
#include "DX11Errors.h"
#include "DX11ProgramImpl.h"
#include "DX11RendererImpl.h"
#include "DX11ShaderImpl.h"
#include "DX11StandardShader.h"
#include "zdrawd3d/DeviceWindow.h"
#include "zmessage/Message.h"
#include "zsys23.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"

namespace ZDraw {

namespace {

constexpr D3D_FEATURE_LEVEL kFeatureLevel = D3D_FEATURE_LEVEL_11_0;

} // namespace

DX11RendererImpl::DX11RendererImpl() = default;

DX11RendererImpl::~DX11RendererImpl()
{
    // The stage programs, inputs and models this device holds outlive it detached.
    detachObjects();
}

// --- Set-up.

// Adapters qualify when they make a device of the feature level.
bool DX11RendererImpl::selectAdapter(bool matchMonitor)
{
    // The probe asks for neither a device nor a context, so Direct3D answers S_FALSE on success;
    // SUCCEEDED accepts that, where a comparison with S_OK would reject every adapter.
    return chooseAdapter(mFactory.get(), mAdapter, mMonitor, matchMonitor, [](IDXGIAdapter* candidate) {
        D3D_FEATURE_LEVEL obtained{};
        const HRESULT probe = D3D11CreateDevice(candidate, D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, &kFeatureLevel, 1,
                                                D3D11_SDK_VERSION, nullptr, &obtained, nullptr);
        return SUCCEEDED(probe) && obtained == kFeatureLevel;
    });
}

ZUtils::Result DX11RendererImpl::createDevice()
{
    // Direct3D demands the unknown driver type with an explicit adapter, so mDriverType counts
    // only when mAdapter is empty. Then only the reference type can go on; anything else is
    // reported as no device found.
    const D3D_DRIVER_TYPE type = mAdapter ? D3D_DRIVER_TYPE_UNKNOWN : mDriverType;
    if (!mAdapter && type != D3D_DRIVER_TYPE_REFERENCE) {
        Z_REPORT_NO_D3D_DEVICE(DXGI_ERROR_NOT_FOUND, "Renderer::initDevice");
        return ZUtils::kFailure;
    }
    D3D_FEATURE_LEVEL obtained{};
    // With a single feature level in the list, the call either gives that level or fails; there is
    // no fallback to a lower one.
    const HRESULT made = D3D11CreateDevice(mAdapter.get(), type, nullptr, 0, &kFeatureLevel, 1, D3D11_SDK_VERSION,
                                           mDevice.put(), &obtained, mContext.put());
    if (made == DXGI_ERROR_UNSUPPORTED) {
        Z_REPORT_NO_D3D_DEVICE(made, "Renderer::initDevice");
        return ZUtils::kFailure;
    }
    if (FAILED(made)) {
        Z_REPORT_DX11(made, "Renderer::initDevice");
        return ZUtils::kFailure;
    }
    return mDevice && mContext ? ZUtils::kSuccess : ZUtils::kFailure;
}

void DX11RendererImpl::defaultFormats()
{
    // Formats that are already set stay as they are, so calling this again after a device
    // re-creation does not replace them.
    if (!mColorFormat) {
        mColorFormat = mPixelFormats.createPixelFormat(mSwapDesc.BufferDesc.Format);
    }
    if (!mDepthFormat) {
        mDepthFormat = mPixelFormats.createPixelFormat(DXGI_FORMAT_D24_UNORM_S8_UINT);
    }
}

void DX11RendererImpl::unbindDefaultTarget()
{
    // Bound views keep the back buffer referenced, and ResizeBuffers fails while such references
    // exist. Another current target is left bound.
    if (mContext && mTargets.defaultIsCurrent()) {
        ID3D11RenderTargetView* none = nullptr;
        mContext->OMSetRenderTargets(1, &none, nullptr);
    }
}

ZUtils::Result DX11RendererImpl::afterPresent(HRESULT presented)
{
    // Just these two results lead to a re-creation; every other one is answered with success.
    if (presented != DXGI_ERROR_DEVICE_REMOVED && presented != DXGI_ERROR_DEVICE_RESET) {
        return ZUtils::kSuccess;
    }
    // The removal reason has to be read before recreateDevice, while the lost device is still
    // held.
    Z_REPORT_DX11(mDevice ? mDevice->GetDeviceRemovedReason() : presented, "Present");
    return recreateDevice();
}

ZUtils::Result DX11RendererImpl::useReferenceDevice(bool reference)
{
    const D3D_DRIVER_TYPE wanted = reference ? D3D_DRIVER_TYPE_REFERENCE : D3D_DRIVER_TYPE_UNKNOWN;
    // Before the device exists the choice is merely recorded, and createDevice reads it later.
    if (!mDevice) {
        mDriverType = wanted;
        return ZUtils::kSuccess;
    }
    if (wanted == mDriverType) {
        return ZUtils::kSuccess;
    }
    // Objects made from the device are released first, then the context and the device themselves.
    releaseDeviceObjects();
    releaseDevice();
    // With an adapter still set, createDevice would use the unknown type and pass over a wanted
    // reference device. An adapter is therefore chosen again only on the way back to hardware.
    mAdapter.reset();
    mDriverType = wanted;
    if (!reference) {
        selectAdapter(false);
    }
    ZUtils::Result result = initDevice();
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR("draw", "initDevice failed, shutting down");
        shutdown();
        return result;
    }
    // A new context starts with Direct3D's default state, so the kept states have to be set on it
    // again before anything is drawn.
    reapplyStates();
    clear(kClearAll);
    return result;
}

// --- Queries and creation.

ZUtils::Result DX11RendererImpl::registerPixelFormat(PixelFormat* format, uint32_t dxgiFormat)
{
    ZUtils::UUID classId;
    // A null format, or one that gives no class id, is passed over and still answered with
    // success.
    if (format == nullptr || ZUtils::failed(format->getClassId(classId))) {
        return ZUtils::kSuccess;
    }
    mPixelFormats.registerFormat(mDevice.get(), classId, static_cast<DXGI_FORMAT>(dxgiFormat));
    return ZUtils::kSuccess;
}

// Each branch casts to the requested interface before the pointer becomes void*, because a void*
// cannot be adjusted to another base afterwards. detach hands the reference to the caller, and a
// failed allocation stays null through the cast, so the check after it holds. An unknown id leaves
// the output null and answers failure.
ZUtils::Result DX11RendererImpl::createShader(const ZUtils::UUID& id, void** shader)
{
    *shader = nullptr;
    static constexpr ZUtils::UUID kProgrammableShader = ZUtils::UUID::literal("{CCBC3A01-F37C-11D9-839E-00A0C9302C7B}");
    static constexpr ZUtils::UUID kDX11Program = ZUtils::UUID::literal("{C3AE487D-EE68-11DF-A76F-90FBA6984601}");
    if (id == kDX11Program) {
        *shader = static_cast<DX11Program*>(ZUtils::make<DX11ProgramImpl>(this).detach());
        return *shader != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }
    if (id == kProgrammableShader) {
        *shader = static_cast<ProgrammableShader*>(ZUtils::make<DX11ShaderImpl>(this).detach());
        return *shader != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }
    if (id == StandardShader::kIID) {
        *shader = static_cast<StandardShader*>(ZUtils::make<DX11StandardShader>(this).detach());
        return *shader != nullptr ? ZUtils::kSuccess : kOutOfMemory;
    }
    return ZUtils::kFailure;
}

} // namespace ZDraw

extern "C" ZDraw::DX11Renderer* getDX11Renderer()
{
    auto* made = new (ZUtils::CAllocator::theAllocator()) ZDraw::DX11RendererImpl;
    return made;
}
