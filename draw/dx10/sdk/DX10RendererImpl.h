// The Direct3D 10 draw device: over what every Direct3D device keeps (the shared
// renderer core: the DXGI objects, the window, the states, targets and live objects),
// the Direct3D 10.1 device (or a plain Direct3D 10 one where 10.1 is missing), the
// shader stages and the input assembly.
//
// What is where: creation, set-up, the back buffer, render targets and shutdown in
// DX10RendererCreate.cpp; the shared core made for this driver and the user states'
// keys in DX10RendererCore.cpp, the state objects made from the states in
// DX10DeviceStates.cpp; the texture creators
// and the pixel-format registry in DX10RendererTextures.cpp; the shader stages, the
// shaders' buffer layouts and the holders of their contents in DX10RendererShaders.cpp.
#pragma once

#include <map>
#include <vector>

#include "DX10Api.h"
#include "DX10BufferEntry.h"
#include "DX10DeviceStates.h"
#include "DX10RenderTarget.h"
#include "DX10Resource.h"
#include "zd3d11/D3D10.h"
#include "zdraw/DX10Renderer.h"
#include "zdrawd3d/ComPtr.h"
#include "zdrawd3d/D3DDeviceTargets.h"
#include "zdrawd3d/D3DGeometryBuffers.h"
#include "zdrawd3d/D3DPixelFormats.h"
#include "zdrawd3d/D3DRendererCore.h"
#include "zdrawstates/OverrideBlocks.h"
#include "zdrawstates/StateKeys.h"
#include "zdrawstates/StateStorage.h"
#include "zdrawstates/TypedStates.h"
#include "zdrawstates/UserStateDeclarations.h"
#include "zdrawwindow/DrawWindow.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zutils/Implement.h"

namespace ZDraw {

class DX10InputBuffer;
class DX10LightList;
class DX10Model;
class DX10ProgramImpl;
class DX10Sampler;
class DX10TextureBase;

using DX10FrameClock = D3DFrameClock;
class DX10RendererImpl;
using DX10RendererCore =
    D3DRendererCore<DX10Api, DX10RendererImpl,
                    UserStateDeclarations<ZUtils::Implement<DX10Renderer, ZMessage::Receiver, DX10RendererIdentity>>>;
extern template class D3DRendererCore<
    DX10Api, DX10RendererImpl,
    UserStateDeclarations<ZUtils::Implement<DX10Renderer, ZMessage::Receiver, DX10RendererIdentity>>>;

class DX10RendererImpl : public DX10RendererCore {
    friend DX10RendererCore;

public:
    DX10RendererImpl();
    ~DX10RendererImpl() override;

    // --- Set-up and device objects (DX10RendererCreate.cpp).
    ZUtils::Result setReferenceRasterizer(bool reference) override;
    bool isReferenceRasterizer() override { return mDriverType == D3D10_DRIVER_TYPE_REFERENCE; }
    // Adds the pair by the registry's rules; a format that cannot tell its class id is
    // left out.
    void registerPixelFormat(PixelFormat* format, uint32_t dxgiFormat) override;
    bool isDirect3D101() override { return static_cast<bool>(mDevice1); }

    // --- Creation of shaders (DX10RendererCreate.cpp) and textures
    // (DX10RendererTextures.cpp).
    ZUtils::Result createShader(const ZUtils::UUID& id, void** shader) override;
    // Texture creators: a set extra flag (unordered access) is refused with
    // kInvalidData.
    ZUtils::Result createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height, uint32_t levels,
                                 uint32_t writable, RenderTexture** texture) override;
    ZUtils::Result createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height, uint32_t levels,
                                 RenderTexture** texture) override;
    ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                       uint32_t levels, uint32_t writable, VolumeTexture** texture) override;
    ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                       uint32_t levels, VolumeTexture** texture) override;
    ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                     CubeRenderTexture** texture) override;
    ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                     CubeRenderTexture** texture) override;
    ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                       uint32_t writable, RenderTexture** texture) override;
    ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                       RenderTexture** texture) override;
    ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                           CubeRenderTexture** texture) override;
    ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                           CubeRenderTexture** texture) override;
    ZUtils::Result createTextureArray(PixelFormat* format, uint32_t usage, uint32_t width, uint32_t height,
                                      uint32_t levels, uint32_t arraySize, TextureArray** texture) override;
    ZUtils::Result createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                            uint32_t arraySize, RenderTextureArray** texture) override;

    // --- The user states' keys (DX10RendererCore.cpp).
    ZUtils::Result getUserStates(ZUtils::SymbolPlusSlotCollector** states) override;

    // --- For the driver's objects.
    ID3D10Device* device() const { return mDevice.get(); }
    // Sets the changed state objects on the device (before every draw).
    void flushStateObjects() { mStates.apply(mDevice.get()); }

    // --- Shader stages (DX10RendererShaders.cpp).
    // Make the program current for its stage (null: none; a geometry shader is then
    // unbound); a vertex program is current even when binding it failed.
    ZUtils::Result setVertexProgram(DX10ShaderStage* program) { return setStageProgram(kVertexStage, program); }
    ZUtils::Result setGeometryProgram(DX10ShaderStage* program) { return setStageProgram(kGeometryStage, program); }
    ZUtils::Result setPixelProgram(DX10ShaderStage* program) { return setStageProgram(kPixelStage, program); }

private:
    ZUtils::Result setStageProgram(uint32_t stage, DX10ShaderStage* program);
    // DX10RendererCreate.cpp
    // The Direct3D 10.1 device, else a Direct3D 10 one; the reference rasteriser is
    // made without an adapter.
    ZUtils::Result createDevice();
    void releaseDevice()
    {
        mDevice1.reset();
        mDevice.reset();
    }
    // Clears the device's state and forgets the bound input assembly.
    void clearState();
    // The back buffer's R8G8B8A8_UNORM and D24_UNORM_S8_UINT where none is set.
    void defaultFormats();
    // Takes the default target's views off the device while it is current.
    void unbindDefaultTarget();
    // Any adapter will do (the one showing the window's monitor when asked).
    void selectAdapter(bool matchMonitor);

    // What a present answers: it succeeds whatever the swap chain says.
    ZUtils::Result afterPresent(HRESULT) { return ZUtils::kSuccess; }
    // Forgets the bound input assembly, then sets every state object anew.
    void reapplyStates();

    ComPtr<ID3D10Device> mDevice;
    ComPtr<ID3D10Device1> mDevice1;
    D3D10_DRIVER_TYPE mDriverType = D3D10_DRIVER_TYPE_HARDWARE;
};

} // namespace ZDraw

// The driver's exported entry, which the class id of the device is bound to: a new device
// with one reference, or null when it cannot be allocated.
extern "C" __attribute__((visibility("default"))) ZDraw::DX10Renderer* getDX10Renderer();
