// The Direct3D 11 draw device: over what every Direct3D device keeps (the shared
// renderer core: the DXGI objects, the window, the states, targets and live objects),
// the device and its immediate context, the shader stages and the input assembly.
//
// What is where: creation, set-up, device (re-)creation and shutdown in
// DX11RendererCreate.cpp; the shared core made for this driver and the user states' keys
// in DX11RendererCore.cpp, the states' translation into Direct3D descriptions in
// DX11DeviceStates.cpp.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "DX11Api.h"
#include "DX11Buffer.h"
#include "DX11BufferEntry.h"
#include "DX11DeviceStates.h"
#include "DX11InputBuffer.h"
#include "DX11RenderTarget.h"
#include "DX11Resource.h"
#include "DX11ShaderStage.h"
#include "DX11TextureBase.h"
#include "zdraw/DX11Renderer.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DDeviceTargets.h"
#include "zdrawd3d/D3DGeometryBuffers.h"
#include "zdrawd3d/D3DPixelFormats.h"
#include "zdrawd3d/D3DRendererCore.h"
#include "zdrawd3d/GiveDevice.h"
#include "zdrawstates/OverrideBlocks.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/TypedStates.h"
#include "zdrawstates/UserStateDeclarations.h"
#include "zdrawwindow/DrawWindow.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX11Light;
class DX11LightList;
class DX11Model;
class DX11ProgramImpl;
class DX11Sampler;

using FrameClock = D3DFrameClock;

class DX11RendererImpl;
using DX11RendererCore =
    D3DRendererCore<DX11Api, DX11RendererImpl,
                    UserStateDeclarations<ZUtils::Implement<DX11Renderer, ZMessage::Receiver, DX11RendererIdentity>>>;
extern template class D3DRendererCore<
    DX11Api, DX11RendererImpl,
    UserStateDeclarations<ZUtils::Implement<DX11Renderer, ZMessage::Receiver, DX11RendererIdentity>>>;

class DX11RendererImpl : public DX11RendererCore {
    friend DX11RendererCore;

public:
    DX11RendererImpl();
    ~DX11RendererImpl() override;

    // --- Set-up and device objects.
    ZUtils::Result useReferenceDevice(bool reference) override;
    bool isReferenceDevice() override { return mDriverType == D3D_DRIVER_TYPE_REFERENCE; }
    ZUtils::Result registerPixelFormat(PixelFormat* format, uint32_t dxgiFormat) override;

    // --- Creation of shaders, textures and compute models.
    ZUtils::Result createShader(const ZUtils::UUID& id, void** shader) override;
    // Texture pairs: the short forms ask for no unordered-access view.
    ZUtils::Result createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height, uint32_t levels,
                                 uint32_t writable, RenderTexture** texture) override;
    ZUtils::Result createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height, uint32_t levels,
                                 RenderTexture** texture) override
    {
        return createTexture(format, flag, width, height, levels, 0, texture);
    }
    ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                       uint32_t levels, uint32_t writable, VolumeTexture** texture) override;
    ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                       uint32_t levels, VolumeTexture** texture) override
    {
        return createVolumeTexture(format, width, height, depth, levels, 0, texture);
    }
    ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                     CubeRenderTexture** texture) override;
    ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                     CubeRenderTexture** texture) override
    {
        return createCubeTexture(format, edge, levels, 0, texture);
    }
    ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                       uint32_t writable, RenderTexture** texture) override;
    ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                       RenderTexture** texture) override
    {
        return createRenderTexture(format, width, height, levels, 0, texture);
    }
    ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                           CubeRenderTexture** texture) override;
    ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                           CubeRenderTexture** texture) override
    {
        return createCubeRenderTexture(format, edge, levels, 0, texture);
    }
    ZUtils::Result createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width, uint32_t height,
                                      uint32_t levels, uint32_t arraySize, uint32_t writable,
                                      TextureArray** texture) override;
    ZUtils::Result createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width, uint32_t height,
                                      uint32_t levels, uint32_t arraySize, TextureArray** texture) override
    {
        return createTextureArray(format, usage, width, height, levels, arraySize, 0, texture);
    }
    ZUtils::Result createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                            uint32_t arraySize, uint32_t writable,
                                            RenderTextureArray** texture) override;
    ZUtils::Result createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                            uint32_t arraySize, RenderTextureArray** texture) override
    {
        return createRenderTextureArray(format, width, height, levels, arraySize, 0, texture);
    }
    ZUtils::Result createComputeModel(ComputeModel** model) override;

    // --- The user states' keys (DX11RendererCore.cpp).
    ZUtils::Result getUserStates(ZUtils::SymbolPlusSlotCollector** states) override;

    // --- For the driver's resources.
    ID3D11Device* device() const { return mDevice.get(); }
    ID3D11DeviceContext* context() const { return mContext.get(); }
    // Shader stages (DX11RendererPipeline.cpp): makes a stage program current (null: none
    // of that kind) and lets it bind itself.
    ZUtils::Result setStageProgram(uint32_t stage, DX11ShaderStage* program);
    // Sets the changed Direct3D state objects on the context (before every draw).
    void applyStates() { mStates.apply(mDevice.get(), mContext.get()); }

private:
    // DX11RendererCreate.cpp
    // The adapter of the device: one that makes a device of the feature level.
    bool selectAdapter(bool matchMonitor);
    // The device of feature level 11.0 and its immediate context: on the chosen adapter,
    // else the reference device when it is asked for.
    ZUtils::Result createDevice();
    void releaseDevice()
    {
        mContext.reset();
        mDevice.reset();
    }
    void clearState()
    {
        if (mContext) {
            mContext->ClearState();
        }
    }
    // The canonical formats of the swap chain's format and of D24_UNORM_S8_UINT where
    // none is set.
    void defaultFormats();
    // Takes the default target's views off the context while it is current.
    void unbindDefaultTarget();
    // What a present answers: a lost device is made again (a failure shuts the device
    // down and is answered, so that the caller can stop presenting into nothing).
    ZUtils::Result afterPresent(HRESULT presented);

    void reapplyStates();

    ComPtr<ID3D11Device> mDevice;
    ComPtr<ID3D11DeviceContext> mContext;
    D3D_DRIVER_TYPE mDriverType = D3D_DRIVER_TYPE_UNKNOWN;
};

} // namespace ZDraw

// The driver's exported entry, which the class id of the device is bound to: a new device
// with one reference, or null when it cannot be allocated.
extern "C" __attribute__((visibility("default"))) ZDraw::DX11Renderer* getDX11Renderer();
