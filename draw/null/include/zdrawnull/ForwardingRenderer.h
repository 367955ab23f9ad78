// A test device that answers the draw contract with another device inside (a new null
// device unless one is given). Tests derive from it and override the calls they watch
// or change; Interface is Renderer or an interface derived from it, whose own
// operations the test device adds.
#pragma once

#include "zdraw/Renderer.h"
#include "zdrawnull/NullRenderer.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// Each call goes with unchanged arguments to the device in mInner, and its result comes straight
// back; no state is kept here besides that pointer. A derived class sees only calls made through
// this object: when the inner device calls one of its own methods, the override is not reached. An
// override that only watches should still pass the call on, through the base method or mInner, or
// the inner device will miss it.
template <class Interface>
class ForwardingRenderer : public ZUtils::Implement<Interface> {
public:
    // Explicit, so a plain Renderer pointer does not turn into a forwarding device unnoticed.
    explicit ForwardingRenderer(Renderer* inner = nullptr) : mInner(inner)
    {
        // The member already holds the argument at this point, so a null device is made only when
        // none was given.
        if (!mInner)
            createNullRenderer(mInner.put());
    }

    // The constructor does not initialise the inner device. A test that needs it ready calls this
    // or hands in a device that is already set up.
    ZUtils::Result init(WindowSetup* window, const char* title, uint32_t width, uint32_t height,
                        PixelFormat* colorFormat, PixelFormat* depthFormat, bool fullscreen) override
    {
        return mInner->init(window, title, width, height, colorFormat, depthFormat, fullscreen);
    }
    // Runs only when called; this class does not shut the inner device down by itself. The pointer
    // stays set, so later calls still reach the device that was shut down.
    ZUtils::Result shutdown() override { return mInner->shutdown(); }
    ZUtils::Result getColorFormat(PixelFormat** format) override { return mInner->getColorFormat(format); }
    ZUtils::Result getDepthFormat(PixelFormat** format) override { return mInner->getDepthFormat(format); }
    // Buffers are handed out as the inner device returns them, without a wrapper, so calls made on
    // them do not pass through this class.
    ZUtils::Result getBackBuffer(Buffer** buffer) override { return mInner->getBackBuffer(buffer); }
    ZUtils::Result getDepthBuffer(Buffer** buffer) override { return mInner->getDepthBuffer(buffer); }
    ZUtils::Result createBuffer(PixelFormat* format, uint32_t width, uint32_t height, Buffer** buffer) override
    {
        return mInner->createBuffer(format, width, height, buffer);
    }
    // The target belongs to the inner device and can go back to it through setRenderTarget as it
    // is. A derived class that hands out its own wrapper here must unwrap it in the calls that
    // take a target.
    ZUtils::Result createRenderTarget(RenderTarget** target) override { return mInner->createRenderTarget(target); }
    ZUtils::Result createVertexArray(uint32_t usage, VertexArray** array) override
    {
        return mInner->createVertexArray(usage, array);
    }
    ZUtils::Result createMultiVertexArray(uint32_t usage, MultiVertexArray** array) override
    {
        return mInner->createMultiVertexArray(usage, array);
    }
    ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, MultiVertexArray* vertices,
                               Model** model) override
    {
        return mInner->createModel(usage, primitiveType, indexed, vertices, model);
    }
    // Differs from the overload above only in the type of the vertices, which selects the same
    // overload on the inner device. A bare nullptr fits both and does not compile; cast it to the
    // type meant.
    ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, VertexArray* vertices,
                               Model** model) override
    {
        return mInner->createModel(usage, primitiveType, indexed, vertices, model);
    }
    ZUtils::Result createStateBlock(StateBlock** block) override { return mInner->createStateBlock(block); }
    // The result is untyped: the caller must pass the address of a pointer of the type that
    // belongs to the id. Nothing is checked on the way through.
    ZUtils::Result createShader(const ZUtils::UUID& id, void** shader) override
    {
        return mInner->createShader(id, shader);
    }
    ZUtils::Result createSampler(Sampler** sampler) override { return mInner->createSampler(sampler); }
    ZUtils::Result createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height, uint32_t levels,
                                 uint32_t writable, RenderTexture** texture) override
    {
        return mInner->createTexture(format, flag, width, height, levels, writable, texture);
    }
    // Goes to the inner device's own short form and not through the overload above. A test that
    // watches texture creation therefore has to override both. The same holds for the volume, cube
    // and render texture pairs below.
    ZUtils::Result createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height, uint32_t levels,
                                 RenderTexture** texture) override
    {
        return mInner->createTexture(format, flag, width, height, levels, texture);
    }
    ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                       uint32_t levels, uint32_t writable, VolumeTexture** texture) override
    {
        return mInner->createVolumeTexture(format, width, height, depth, levels, writable, texture);
    }
    ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                       uint32_t levels, VolumeTexture** texture) override
    {
        return mInner->createVolumeTexture(format, width, height, depth, levels, texture);
    }
    // One edge length serves for width and height, since cube faces are square.
    ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                     CubeRenderTexture** texture) override
    {
        return mInner->createCubeTexture(format, edge, levels, writable, texture);
    }
    ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                     CubeRenderTexture** texture) override
    {
        return mInner->createCubeTexture(format, edge, levels, texture);
    }
    // Takes no flag, unlike createTexture, so the width directly follows the format.
    ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                       uint32_t writable, RenderTexture** texture) override
    {
        return mInner->createRenderTexture(format, width, height, levels, writable, texture);
    }
    ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                       RenderTexture** texture) override
    {
        return mInner->createRenderTexture(format, width, height, levels, texture);
    }
    ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                           CubeRenderTexture** texture) override
    {
        return mInner->createCubeRenderTexture(format, edge, levels, writable, texture);
    }
    ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                           CubeRenderTexture** texture) override
    {
        return mInner->createCubeRenderTexture(format, edge, levels, texture);
    }
    ZUtils::Result createLight(uint32_t kind, Light** light) override { return mInner->createLight(kind, light); }
    ZUtils::Result createLightList(LightList** list) override { return mInner->createLightList(list); }
    ZUtils::Result createOcclusionQuery(OcclusionQuery** query) override { return mInner->createOcclusionQuery(query); }
    // The answer depends on the state of the inner device, so anything it relies on must have
    // reached that device first.
    bool isBoxVisible(const ZMath::Box3f& box) override { return mInner->isBoxVisible(box); }
    ZUtils::Result setRenderTarget(RenderTarget* target) override { return mInner->setRenderTarget(target); }
    ZUtils::Result getRenderTarget(RenderTarget** target) override { return mInner->getRenderTarget(target); }
    ZUtils::Result getDefaultRenderTarget(RenderTarget** target) override
    {
        return mInner->getDefaultRenderTarget(target);
    }
    ZUtils::Result setFrontFace(uint32_t flag) override { return mInner->setFrontFace(flag); }
    uint32_t getFrontFace() override { return mInner->getFrontFace(); }
    ZUtils::Result setDriverOption(uint32_t option) override { return mInner->setDriverOption(option); }
    uint32_t getDriverOption() override { return mInner->getDriverOption(); }
    // The visitor and its argument are passed on untouched, so the inner device decides whether
    // and when the visitor is called.
    ZUtils::Result visitWindow(NativeWindowVisitor visitor, void* argument) override
    {
        return mInner->visitWindow(visitor, argument);
    }
    ZUtils::Result visitWindowCallback(NativeWindowCallback* callback) override
    {
        return mInner->visitWindowCallback(callback);
    }
    ZUtils::Result present() override { return mInner->present(); }
    ZUtils::Result clear(uint32_t flags) override { return mInner->clear(flags); }
    // The spare hooks are forwarded like the rest, so a call to one of them is not swallowed here.
    ZUtils::Result spareHookA() override { return mInner->spareHookA(); }
    ZUtils::Result resize(uint32_t width, uint32_t height) override { return mInner->resize(width, height); }
    bool isFullscreen() override { return mInner->isFullscreen(); }
    ZUtils::Result setFullscreen(bool fullscreen) override { return mInner->setFullscreen(fullscreen); }
    // The counters live in the inner device. A reset is therefore seen by everyone who shares that
    // device, and a call that a derived class keeps to itself cannot move them.
    uint32_t getPrimitiveCount() override { return mInner->getPrimitiveCount(); }
    void resetPrimitiveCount() override { mInner->resetPrimitiveCount(); }
    uint32_t getDrawCallCount() override { return mInner->getDrawCallCount(); }
    void resetDrawCallCount() override { mInner->resetDrawCallCount(); }
    uint32_t getMatrixChangeCount() override { return mInner->getMatrixChangeCount(); }
    void resetMatrixChangeCount() override { mInner->resetMatrixChangeCount(); }
    uint32_t getFrameCount() override { return mInner->getFrameCount(); }
    void resetFrameCount() override { mInner->resetFrameCount(); }
    uint32_t spareHookB() override { return mInner->spareHookB(); }
    void spareHookC(uint32_t word) override { mInner->spareHookC(word); }
    // Accepts any Unknown, while the getter returns a LightList; judging the object's type is left
    // to the inner device.
    ZUtils::Result setLightList(ZUtils::Unknown* list) override { return mInner->setLightList(list); }
    ZUtils::Result getLightList(LightList** list) override { return mInner->getLightList(list); }
    ZUtils::Result enableState(uint32_t id, uint32_t index) override { return mInner->enableState(id, index); }
    ZUtils::Result disableState(uint32_t id, uint32_t index) override { return mInner->disableState(id, index); }
    bool isStateEnabled(uint32_t id, uint32_t index) override { return mInner->isStateEnabled(id, index); }
    // The value's type selects the overload, and it is passed on without conversion, so the inner
    // device sees the type the caller used. For example, 1 goes to the int32_t form and 1.0f to
    // the float form, while a double such as 1.0 is ambiguous. Overriding one setState in a
    // derived class hides the others for calls made on that class by name, unless a using
    // declaration brings them back.
    ZUtils::Result setState(uint32_t id, uint32_t index, bool value) override
    {
        return mInner->setState(id, index, value);
    }
    // The inner device writes directly into the caller's variable. A non-const reference binds
    // only to its own type, so reading a float state into an int32_t selects the int32_t form
    // instead of converting.
    ZUtils::Result getState(uint32_t id, uint32_t index, bool& value) override
    {
        return mInner->getState(id, index, value);
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) override
    {
        return mInner->setState(id, index, value);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, int32_t& value) override
    {
        return mInner->getState(id, index, value);
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, float value) override
    {
        return mInner->setState(id, index, value);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, float& value) override
    {
        return mInner->getState(id, index, value);
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4f& value) override
    {
        return mInner->setState(id, index, value);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, Vec4f& value) override
    {
        return mInner->getState(id, index, value);
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4i& value) override
    {
        return mInner->setState(id, index, value);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, Vec4i& value) override
    {
        return mInner->getState(id, index, value);
    }
    ZUtils::Result setState(uint32_t id, uint32_t index, const Matrix4f& value) override
    {
        return mInner->setState(id, index, value);
    }
    ZUtils::Result getState(uint32_t id, uint32_t index, Matrix4f& value) override
    {
        return mInner->getState(id, index, value);
    }
    // Nothing is remembered here: the block is registered with the inner device alone, and
    // getOverrides reports that device's list.
    ZUtils::Result addOverride(StateBlock* block) override { return mInner->addOverride(block); }
    ZUtils::Result removeOverride(StateBlock* block) override { return mInner->removeOverride(block); }
    ZUtils::Result getOverrides(ZUtils::UnknownCollector** blocks) override { return mInner->getOverrides(blocks); }
    // Entry and slot together name the place, so getSampler needs the same pair to read it back.
    ZUtils::Result setSampler(uint32_t entry, uint32_t slot, Sampler* sampler) override
    {
        return mInner->setSampler(entry, slot, sampler);
    }
    ZUtils::Result getSampler(uint32_t entry, uint32_t slot, Sampler** sampler) override
    {
        return mInner->getSampler(entry, slot, sampler);
    }
    ZUtils::Result getUserStates(ZUtils::SymbolPlusSlotCollector** states) override
    {
        return mInner->getUserStates(states);
    }
    // The description is passed on as a bare pointer and not copied here, so how long the text
    // must live is up to the inner device.
    ZUtils::Result declareUserState(uint32_t id, uint32_t index, uint32_t type, const char* description) override
    {
        return mInner->declareUserState(id, index, type, description);
    }
    ZUtils::Result undeclareUserState(uint32_t id, uint32_t index) override
    {
        return mInner->undeclareUserState(id, index);
    }
    // The description comes back as a pointer to text that this class does not own; the caller
    // must not free it on its account.
    ZUtils::Result getUserStateInfo(uint32_t id, uint32_t index, uint32_t& type, const char*& description) override
    {
        return mInner->getUserStateInfo(id, index, type, description);
    }
    // A matrix has no range, and neither has a bool; the four other types carry a minimum and a
    // maximum.
    ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, const Matrix4f& value) override
    {
        return mInner->setUserStateDefault(id, index, value);
    }
    // The order is value, minimum, maximum. All three have the same type, so the compiler does not
    // notice a swap, and no range is checked here.
    ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, const Vec4i& value, const Vec4i& minimum,
                                       const Vec4i& maximum) override
    {
        return mInner->setUserStateDefault(id, index, value, minimum, maximum);
    }
    ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, const Vec4f& value, const Vec4f& minimum,
                                       const Vec4f& maximum) override
    {
        return mInner->setUserStateDefault(id, index, value, minimum, maximum);
    }
    // The three numbers should share one type. A mix such as 1.0f, 0, 1 matches this overload in
    // the first place and the int32_t one in the others, which makes the call ambiguous.
    ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, float value, float minimum, float maximum) override
    {
        return mInner->setUserStateDefault(id, index, value, minimum, maximum);
    }
    ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, int32_t value, int32_t minimum,
                                       int32_t maximum) override
    {
        return mInner->setUserStateDefault(id, index, value, minimum, maximum);
    }
    ZUtils::Result setUserStateDefault(uint32_t id, uint32_t index, bool value) override
    {
        return mInner->setUserStateDefault(id, index, value);
    }
    ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, Matrix4f& value) override
    {
        return mInner->getUserStateDefault(id, index, value);
    }
    // All three references must be supplied, even by a caller that wants only the value. They come
    // in the same order as in the setter.
    ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, Vec4i& value, Vec4i& minimum,
                                       Vec4i& maximum) override
    {
        return mInner->getUserStateDefault(id, index, value, minimum, maximum);
    }
    ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, Vec4f& value, Vec4f& minimum,
                                       Vec4f& maximum) override
    {
        return mInner->getUserStateDefault(id, index, value, minimum, maximum);
    }
    ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, float& value, float& minimum,
                                       float& maximum) override
    {
        return mInner->getUserStateDefault(id, index, value, minimum, maximum);
    }
    ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, int32_t& value, int32_t& minimum,
                                       int32_t& maximum) override
    {
        return mInner->getUserStateDefault(id, index, value, minimum, maximum);
    }
    // The short form for bool, matching the setter without a range.
    ZUtils::Result getUserStateDefault(uint32_t id, uint32_t index, bool& value) override
    {
        return mInner->getUserStateDefault(id, index, value);
    }

protected:
    // Set in the constructor and used without a check by each method above, so it must stay
    // filled. Derived classes may call it directly to reach the inner device without passing
    // through their own overrides.
    ZUtils::Ptr<Renderer> mInner;
};

} // namespace ZDraw
