// The draw device: the one abstraction through which the engine draws. The Screen hands
// the device to the render layer; renderables create their models, textures, samplers
// and shaders on it and draw them.
//
// The interface id of the device is also the channel of its window's messages
// (zdrawwindow/DrawWindow.h). Operation order is the binary layout: never reorder; a driver
// may extend the interface after its last operation.
#pragma once

#include <stdint.h>

#include "zdraw/DrawTypes.h"
#include "zdraw/Geometry.h"
#include "zdraw/Resources.h"
#include "zdraw/StateBlock.h"
#include "zutils/Collectors.h"

namespace ZDraw {

struct WindowSetup;

// Receives the device's native window.
using NativeWindowVisitor = ZUtils::Result (*)(void* nativeWindow, void* argument);

// A callback record handed the device's native window.
class NativeWindowCallback {
public:
    virtual ZUtils::Result visit(void* nativeWindow) = 0;

protected:
    ~NativeWindowCallback() = default;
};

class Renderer : public ZUtils::Unknown {
public:
    Z_INTERFACE(Renderer, ZUtils::Unknown, "{B205CFA0-FC20-11D8-B851-0050DADF7A2A}");

    // Keeps the formats (a null one is made from its default class id), makes the
    // default colour and depth buffers and the default render target, which becomes
    // current. Drawing drivers also open or adopt the window and write it back.
    virtual ZUtils::Result init(WindowSetup* window, const char* title, uint32_t width, uint32_t height,
                                PixelFormat* colorFormat, PixelFormat* depthFormat, bool fullscreen) = 0;
    // A second call does no harm.
    virtual ZUtils::Result shutdown() = 0;
    virtual ZUtils::Result getColorFormat(PixelFormat** format) = 0;
    virtual ZUtils::Result getDepthFormat(PixelFormat** format) = 0;
    virtual ZUtils::Result getBackBuffer(Buffer** buffer) = 0;
    virtual ZUtils::Result getDepthBuffer(Buffer** buffer) = 0;

    virtual ZUtils::Result createBuffer(PixelFormat* format, uint32_t width, uint32_t height, Buffer** buffer) = 0;
    virtual ZUtils::Result createRenderTarget(RenderTarget** target) = 0;
    virtual ZUtils::Result createVertexArray(uint32_t usage, VertexArray** array) = 0;
    virtual ZUtils::Result createMultiVertexArray(uint32_t usage, MultiVertexArray** array) = 0;
    virtual ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, MultiVertexArray* vertices,
                                       Model** model) = 0;
    virtual ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, VertexArray* vertices,
                                       Model** model) = 0;
    virtual ZUtils::Result createStateBlock(StateBlock** block) = 0;
    // Makes the kind of shader or program named by the interface id and gives that
    // interface; kFailure for a kind the driver does not make.
    virtual ZUtils::Result createShader(const ZUtils::UUID& id, void** shader) = 0;
    virtual ZUtils::Result createSampler(Sampler** sampler) = 0;
    // writable asks for a texture that shaders may also write.
    virtual ZUtils::Result createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height,
                                         uint32_t levels, uint32_t writable, RenderTexture** texture) = 0;
    virtual ZUtils::Result createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height,
                                         uint32_t levels, RenderTexture** texture) = 0;
    virtual ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                               uint32_t levels, uint32_t writable, VolumeTexture** texture) = 0;
    virtual ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                               uint32_t levels, VolumeTexture** texture) = 0;
    virtual ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                             CubeRenderTexture** texture) = 0;
    virtual ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                             CubeRenderTexture** texture) = 0;
    virtual ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                               uint32_t writable, RenderTexture** texture) = 0;
    virtual ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                               RenderTexture** texture) = 0;
    virtual ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                                   uint32_t writable, CubeRenderTexture** texture) = 0;
    virtual ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                                   CubeRenderTexture** texture) = 0;
    virtual ZUtils::Result createLight(uint32_t kind, Light** light) = 0;
    virtual ZUtils::Result createLightList(LightList** list) = 0;
    // kFailure where the device has none.
    virtual ZUtils::Result createOcclusionQuery(OcclusionQuery** query) = 0;

    // The box under the current WorldViewProjectionMatrix against (-1,-1) to (1,1).
    virtual bool isBoxVisible(const ZMath::Box3f& box) = 0;
    virtual ZUtils::Result setRenderTarget(RenderTarget* target) = 0;
    virtual ZUtils::Result getRenderTarget(RenderTarget** target) = 0;
    virtual ZUtils::Result getDefaultRenderTarget(RenderTarget** target) = 0;
    virtual ZUtils::Result setFrontFace(uint32_t flag) = 0;
    virtual uint32_t getFrontFace() = 0;
    virtual ZUtils::Result setDriverOption(uint32_t option) = 0;
    virtual uint32_t getDriverOption() = 0;
    virtual ZUtils::Result visitWindow(NativeWindowVisitor visitor, void* argument) = 0;
    virtual ZUtils::Result visitWindowCallback(NativeWindowCallback* callback) = 0;
    // Ends the frame and shows it.
    virtual ZUtils::Result present() = 0;
    // Clears the current target with ClearColor, ClearDepth and ClearStencil.
    virtual ZUtils::Result clear(uint32_t flags) = 0;
    virtual ZUtils::Result spareHookA() = 0;
    virtual ZUtils::Result resize(uint32_t width, uint32_t height) = 0;
    virtual bool isFullscreen() = 0;
    virtual ZUtils::Result setFullscreen(bool fullscreen) = 0;
    virtual uint32_t getPrimitiveCount() = 0;
    virtual void resetPrimitiveCount() = 0;
    virtual uint32_t getDrawCallCount() = 0;
    virtual void resetDrawCallCount() = 0;
    virtual uint32_t getMatrixChangeCount() = 0;
    virtual void resetMatrixChangeCount() = 0;
    virtual uint32_t getFrameCount() = 0;
    virtual void resetFrameCount() = 0;
    virtual uint32_t spareHookB() = 0;
    virtual void spareHookC(uint32_t word) = 0;

    // Keeps the object (a light list is expected); the light states are read from it.
    virtual ZUtils::Result setLightList(ZUtils::Unknown* list) = 0;
    virtual ZUtils::Result getLightList(LightList** list) = 0;

    virtual ZUtils::Result enableState(uint32_t id, uint32_t index) = 0;
    virtual ZUtils::Result disableState(uint32_t id, uint32_t index) = 0;
    virtual bool isStateEnabled(uint32_t id, uint32_t index) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, bool value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, bool& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, float value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, float& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4f& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, Vec4f& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4i& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, Vec4i& value) = 0;
    virtual ZUtils::Result setState(uint32_t id, uint32_t index, const Matrix4f& value) = 0;
    virtual ZUtils::Result getState(uint32_t id, uint32_t index, Matrix4f& value) = 0;
    // While a block is listed, device sets of the states it holds are ignored.
    virtual ZUtils::Result addOverride(StateBlock* block) = 0;
    virtual ZUtils::Result removeOverride(StateBlock* block) = 0;
    virtual ZUtils::Result getOverrides(ZUtils::UnknownCollector** blocks) = 0;
    virtual ZUtils::Result setSampler(uint32_t entry, uint32_t slot, Sampler* sampler) = 0;
    virtual ZUtils::Result getSampler(uint32_t entry, uint32_t slot, Sampler** sampler) = 0;

    virtual ZUtils::Result getUserStates(ZUtils::SymbolPlusSlotCollector** states) = 0;
    virtual ZUtils::Result declareUserState(uint32_t id, uint32_t index, uint32_t type, const char* description) = 0;
    virtual ZUtils::Result undeclareUserState(uint32_t id, uint32_t index) = 0;
    // The description stays valid while the state is declared.
    virtual ZUtils::Result getUserStateInfo(uint32_t id, uint32_t index, uint32_t& type, const char*& description) = 0;
    virtual ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, const Matrix4f& value) = 0;
    virtual ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, const Vec4i& value, const Vec4i& minimum,
                                               const Vec4i& maximum) = 0;
    virtual ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, const Vec4f& value, const Vec4f& minimum,
                                               const Vec4f& maximum) = 0;
    virtual ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, float value, float minimum,
                                               float maximum) = 0;
    virtual ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, int32_t value, int32_t minimum,
                                               int32_t maximum) = 0;
    virtual ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, bool value) = 0;
    virtual ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, Matrix4f& value) = 0;
    virtual ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, Vec4i& value, Vec4i& minimum,
                                               Vec4i& maximum) = 0;
    virtual ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, Vec4f& value, Vec4f& minimum,
                                               Vec4f& maximum) = 0;
    virtual ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, float& value, float& minimum,
                                               float& maximum) = 0;
    virtual ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, int32_t& value, int32_t& minimum,
                                               int32_t& maximum) = 0;
    virtual ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, bool& value) = 0;
};

} // namespace ZDraw
