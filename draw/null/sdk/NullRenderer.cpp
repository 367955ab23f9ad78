// The null device: states, overrides, user-defined states, render targets, samplers and
// lights kept in memory; drawing, clearing and presenting succeed and do nothing.
#include "zdrawnull/NullRenderer.h"

#include <algorithm>
#include <map>
#include <vector>

#include "NullDeviceStates.h"
#include "NullGeometry.h"
#include "NullMultiVertexArray.h"
#include "NullResources.h"
#include "NullStandardShader.h"
#include "NullTextures.h"
#include "zdrawstates/DeviceSetupFields.h"
#include "zdrawstates/DrawAllocation.h"
#include "zdrawstates/OverrideBlocks.h"
#include "zdrawstates/StateKeys.h"
#include "zdrawstates/TypedStates.h"
#include "zdrawstates/UserStateDeclarations.h"
#include "zutils/FactoryRegistration.h"

namespace ZDraw {

namespace {

// The device itself, assembled from base layers that supply setup fields, user-state declarations
// and the typed state calls. TypedStates takes this class as a parameter and is made a friend,
// which opens the private setTyped and getTyped to it. Those two route a state to mStates, for the
// standard states kept here, or to the user registry. Resources are made with this device as their
// owner and hold it in turn, so shutdown has to run to break the cycle.
class NullRenderer
    : public TypedStates<NullRenderer, UserStateDeclarations<DeviceSetupFields<
                                           ZUtils::Implement<Renderer, NullRendererIdentity>, Buffer, RenderTarget>>> {
    friend class TypedStates;

public:
    // Builds the default buffers and target in locals and stores them only when every step has
    // worked, so a failed init leaves the device's fields as they were. The window, the name
    // string and the last flag are ignored.
    ZUtils::Result init(WindowSetup*, const char*, uint32_t width, uint32_t height, PixelFormat* colorFormat,
                        PixelFormat* depthFormat, bool) override
    {
        // A format the caller passes is used as it is; a null one is replaced by an object created
        // from the default class id. The depth format follows the same rule.
        ZUtils::Ptr<PixelFormat> color = colorFormat != nullptr ? ZUtils::Ptr<PixelFormat>(colorFormat)
                                                                : ZUtils::Ptr<PixelFormat>(kDefaultColorFormatClass);
        ZUtils::Ptr<PixelFormat> depth = depthFormat != nullptr ? ZUtils::Ptr<PixelFormat>(depthFormat)
                                                                : ZUtils::Ptr<PixelFormat>(kDefaultDepthFormatClass);
        ZUtils::Ptr<Buffer> back;
        ZUtils::Ptr<Buffer> depthBuffer;
        ZUtils::Ptr<RenderTarget> target;
        ZUtils::Result result = createBuffer(color.get(), width, height, back.put());
        // Each step runs only if the one before succeeded, so the first failure code is the one
        // returned and attach is not reached with a missing buffer.
        if (ZUtils::succeeded(result))
            result = createBuffer(depth.get(), width, height, depthBuffer.put());
        if (ZUtils::succeeded(result))
            result = createRenderTarget(target.put());
        if (ZUtils::succeeded(result))
            result = target->attach(kAttachColor, 0, back.get());
        if (ZUtils::succeeded(result))
            result = target->attach(kAttachDepth, 0, depthBuffer.get());
        if (ZUtils::failed(result)) {
            return result;
        }
        // From here nothing can return an error. The default target also becomes the current one,
        // so there is a target before the first setRenderTarget.
        mColorFormat = color;
        mDepthFormat = depth;
        mBackBuffer = back;
        mDepthBuffer = depthBuffer;
        mDefaultTarget = target;
        mCurrentTarget = target;
        return ZUtils::kSuccess;
    }

    // Marks the device closed and drops what it holds of its own resources, which hold
    // the device in turn: without this the device and its defaults would keep each
    // other alive.
    ZUtils::Result shutdown() override
    {
        mClosed = true;
        dropTargets();
        // Values in mStates and mUserStates are not cleared here; only things that can hold other
        // objects are dropped.
        mOverrides.clear();
        mSamplers.clear();
        mLightList = nullptr;
        return ZUtils::kSuccess;
    }

    ZUtils::Result createBuffer(PixelFormat* format, uint32_t width, uint32_t height, Buffer** buffer) override
    {
        // The creators that return makeObjectAs share this pattern: the named null class is
        // constructed with this device as its first argument and handed out through its interface
        // pointer.
        return makeObjectAs<NullBuffer>(buffer, this, format, width, height);
    }
    ZUtils::Result createRenderTarget(RenderTarget** target) override
    {
        return makeObjectAs<NullRenderTarget>(target, this);
    }
    ZUtils::Result createVertexArray(uint32_t usage, VertexArray** array) override
    {
        return makeObjectAs<NullVertexArray>(array, this, usage);
    }
    ZUtils::Result createMultiVertexArray(uint32_t usage, MultiVertexArray** array) override
    {
        return makeObjectAs<NullMultiVertexArray>(array, this, usage);
    }
    ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, MultiVertexArray* streams,
                               Model** model) override
    {
        // The typed null fills the constructor's vertex array parameter, so this model has streams
        // only and its getVertexArray fails.
        return makeObjectAs<NullModel>(model, this, usage, primitiveType, indexed, static_cast<VertexArray*>(nullptr),
                                       streams);
    }
    ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, VertexArray* vertices,
                               Model** model) override
    {
        // The reverse of the form above: one vertex array and no streams, so getMultiVertexArray
        // fails.
        return makeObjectAs<NullModel>(model, this, usage, primitiveType, indexed, vertices,
                                       static_cast<MultiVertexArray*>(nullptr));
    }
    ZUtils::Result createStateBlock(StateBlock** block) override { return makeObjectAs<NullStateBlock>(block, this); }
    // Only the standard shader is made here.
    ZUtils::Result createShader(const ZUtils::UUID& id, void** shader) override
    {
        *shader = nullptr;
        // Any other shader id returns kFailure with a null pointer, which a caller has to be ready
        // for.
        if (!(id == StandardShader::kIID)) {
            return ZUtils::kFailure;
        }
        NullStandardShader* made = nullptr;
        // The result leaves through a void pointer, so it must first be cast to StandardShader:
        // the caller reads it back as that interface, whose address may differ from the object's
        // own. If creation leaves the pointer null, the cast keeps it null.
        const ZUtils::Result result = makeObject(&made, this);
        *shader = static_cast<StandardShader*>(made);
        return result;
    }
    ZUtils::Result createSampler(Sampler** sampler) override { return makeObjectAs<NullSampler>(sampler, this); }
    // The long forms drop their extra flag; createTexture ignores its first flag.
    ZUtils::Result createTexture(PixelFormat* format, uint32_t, uint32_t width, uint32_t height, uint32_t levels,
                                 uint32_t, RenderTexture** texture) override
    {
        // Plain textures are made as render textures. Both createTexture forms end in the short
        // createRenderTexture, so a change to how a NullTexture is built belongs there alone.
        return createRenderTexture(format, width, height, levels, texture);
    }
    ZUtils::Result createTexture(PixelFormat* format, uint32_t, uint32_t width, uint32_t height, uint32_t levels,
                                 RenderTexture** texture) override
    {
        return createRenderTexture(format, width, height, levels, texture);
    }
    ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                       uint32_t levels, uint32_t, VolumeTexture** texture) override
    {
        // Overload resolution picks the short form because the extra flag is left out; passing it
        // on would make this call itself.
        return createVolumeTexture(format, width, height, depth, levels, texture);
    }
    ZUtils::Result createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                       uint32_t levels, VolumeTexture** texture) override
    {
        return makeObjectAs<NullVolumeTexture>(texture, this, format, width, height, depth, levels);
    }
    ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t,
                                     CubeRenderTexture** texture) override
    {
        // Cube textures follow the same path as flat ones: the four public forms meet in the short
        // createCubeRenderTexture.
        return createCubeRenderTexture(format, edge, levels, texture);
    }
    ZUtils::Result createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                     CubeRenderTexture** texture) override
    {
        return createCubeRenderTexture(format, edge, levels, texture);
    }
    ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels, uint32_t,
                                       RenderTexture** texture) override
    {
        return createRenderTexture(format, width, height, levels, texture);
    }
    ZUtils::Result createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                       RenderTexture** texture) override
    {
        return makeObjectAs<NullTexture>(texture, this, format, width, height, levels);
    }
    ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t,
                                           CubeRenderTexture** texture) override
    {
        return createCubeRenderTexture(format, edge, levels, texture);
    }
    ZUtils::Result createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                           CubeRenderTexture** texture) override
    {
        return makeObjectAs<NullCubeTexture>(texture, this, format, edge, levels);
    }
    ZUtils::Result createLight(uint32_t kind, Light** light) override
    {
        return makeObjectAs<NullLight>(light, this, kind);
    }
    ZUtils::Result createLightList(LightList** list) override { return makeObjectAs<NullLightList>(list, this); }
    // Occlusion queries are not offered: the call fails with a null pointer, so callers need a
    // path that works without them.
    ZUtils::Result createOcclusionQuery(OcclusionQuery** query) override
    {
        *query = nullptr;
        return ZUtils::kFailure;
    }

    // Tests the box against the matrices as they stand at the call, so world, view and projection
    // must be set first. The box is compared with the square from -1 to 1 in x and y, and whatever
    // is not wholly Outside counts as visible, including a box that only crosses an edge.
    bool isBoxVisible(const ZMath::Box3f& box) override
    {
        Matrix4f matrix;
        mStates.get(StateWorldViewProjectionMatrix, 0, matrix);
        return matrix.visible(box, ZMath::Box2f(-1.0f, -1.0f, 1.0f, 1.0f)) != ZMath::Outside;
    }

    // A null or foreign target is refused and the current target stays.
    ZUtils::Result setRenderTarget(RenderTarget* target) override
    {
        // ownObject gives null for a target that is not a NullRenderTarget as well as for a null
        // one, so a single test covers both.
        ZUtils::Ptr<NullRenderTarget> own = ownObject<NullRenderTarget, NullRenderTargetIdentity>(target);
        if (!own) {
            return ZUtils::raiseError(ZUtils::kInvalidData,
                                      "Renderer::setRenderTarget called with foreign render target", drawLogCategory());
        }
        mCurrentTarget = own.get();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setFrontFace(uint32_t flag) override
    {
        mFrontFace = flag;
        return ZUtils::kSuccess;
    }
    ZUtils::Result visitWindow(NativeWindowVisitor, void*) override { return ZUtils::kSuccess; }
    ZUtils::Result visitWindowCallback(NativeWindowCallback*) override { return ZUtils::kSuccess; }
    ZUtils::Result present() override { return ZUtils::kSuccess; }
    ZUtils::Result clear(uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result spareHookA() override { return ZUtils::kSuccess; }
    ZUtils::Result resize(uint32_t, uint32_t) override { return ZUtils::kSuccess; }
    // Stays false even after setFullscreen(true), which succeeds without effect.
    bool isFullscreen() override { return false; }
    ZUtils::Result setFullscreen(bool) override { return ZUtils::kSuccess; }
    // This counter and the ones below read zero because nothing is drawn, which leaves their
    // resets with nothing to do. Tests have to look at kept states, not at these numbers.
    uint32_t getPrimitiveCount() override { return 0; }
    void resetPrimitiveCount() override {}
    uint32_t getDrawCallCount() override { return 0; }
    void resetDrawCallCount() override {}
    uint32_t getMatrixChangeCount() override { return 0; }
    void resetMatrixChangeCount() override {}
    uint32_t getFrameCount() override { return 0; }
    void resetFrameCount() override {}
    uint32_t spareHookB() override { return 0; }
    void spareHookC(uint32_t) override {}

    ZUtils::Result setLightList(ZUtils::Unknown* list) override
    {
        // Accepts any object without checking that it is a light list; the check comes in
        // getLightList. A null clears the list, and getLightList then returns kFailure.
        mLightList = list;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getLightList(LightList** list) override
    {
        *list = nullptr;
        if (!mLightList) {
            return ZUtils::kFailure;
        }
        // The stored object answers for itself here: if it does not offer LightList, its own
        // failure code is what the caller gets.
        return mLightList->queryInterface(LightList::kIID, reinterpret_cast<void**>(list));
    }

    ZUtils::Result setSampler(uint32_t entry, uint32_t slot, Sampler* sampler) override
    {
        // A null sampler leaves the entry bound to nothing.
        ZUtils::Ptr<NullSampler> own = ownObject<NullSampler, NullSamplerIdentity>(sampler);
        // own is null for a null sampler and for a foreign one, so the argument is tested too;
        // only the foreign one is an error, and it leaves the earlier binding in place.
        if (!own && sampler != nullptr) {
            return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setSampler called with foreign sampler",
                                      drawLogCategory());
        }
        // Unbinding stores a null pointer under the key and does not erase the entry, so code that
        // walks mSamplers must expect nulls.
        mSamplers[StateKey{entry, slot}] = own.get();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getSampler(uint32_t entry, uint32_t slot, Sampler** sampler) override
    {
        return giveEntry(mSamplers, entry, slot, "Sampler", Sampler::kIID, reinterpret_cast<void**>(sampler));
    }

    ZUtils::Result getUserStates(ZUtils::SymbolPlusSlotCollector** states) override
    {
        // The keys come from mUserStates, which also receives the standard states that mStates
        // does not keep.
        return collectStateKeys(mUserStates, states);
    }

private:
    template <class T>
    ZUtils::Result setTyped(uint32_t id, uint32_t index, const T& value)
    {
        // The id is checked against the type code of T before anything else, so a mismatch returns
        // without touching an override or a stored value.
        if (ZUtils::Result r = checkStateType(id, StateTypeOf<T>::code); ZUtils::failed(r))
            return r;
        // setTypedState gets the override blocks and both stores, and calls the lambda to write a
        // value. The lambda is generic because the value's type picks the form of set: a matrix
        // reaches the specialisation that refuses derived matrices.
        return setTypedState(id, index, value, mOverrides, mUserStates, mStates,
                             [this](uint32_t id, uint32_t index, const auto& value) {
                                 // Standard states that are not kept go to the user registry:
                                 // StateWireframeMode, for example, is written to mUserStates and
                                 // getTyped reads it from there. Frame duration is named
                                 // separately because mStates has no stored value for it and
                                 // answers its float read with zero.
                                 if (!NullDeviceStates::isKept(id) || id == StateFrameDuration)
                                     return mUserStates.setValue(id, index, value);
                                 return mStates.set(id, index, value);
                             });
    }

    template <class T>
    ZUtils::Result getTyped(uint32_t id, uint32_t index, T& value)
    {
        if (ZUtils::Result r = checkStateType(id, StateTypeOf<T>::code); ZUtils::failed(r))
            return r;
        // Mirrors the routing of setTyped, and the isKept test has to agree in both, or a value
        // would be written to one store and read from the other. The overrides are not passed in
        // here.
        return getTypedState(id, index, value, mUserStates, [this](uint32_t id, uint32_t index, auto& value) {
            if (!NullDeviceStates::isKept(id))
                return mUserStates.getValue(id, index, value);
            return mStates.get(id, index, value);
        });
    }

    bool mClosed = false;
    // Held as the base interface because setLightList accepts any object; it keeps a reference
    // until it is replaced or the device is shut down.
    ZUtils::Ptr<ZUtils::Unknown> mLightList;
    NullDeviceStates mStates;
    // Samplers by entry and slot. A key that is present may hold null, which means it was unbound.
    std::map<StateKey, ZUtils::Ptr<NullSampler>> mSamplers;
};

// Installed while the library is loaded: every request makes a new device.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<NullRenderer>> sNullRendererClass(
    kNullRendererClass, "ZDraw::CNullRenderer", "Null display driver", "zdrawnull", 100);

} // namespace

// Creates the device directly, without going through the class id. init still has to be called to
// give it its buffers and default target.
ZUtils::Result createNullRenderer(Renderer** device)
{
    return makeObjectAs<NullRenderer>(device);
}

} // namespace ZDraw
