// The window-neutral OpenGL device: it makes the driver's resources, keeps the typed
// device states and matrices and turns them into GL calls lazily before each draw and
// clear, and counts frames, draw calls, primitives and matrix changes. The window, the
// GL contexts and presentation belong to its window form (GLWindowDevice), which
// supplies getProcAddress, isRunning and makeCurrent. Every GL-touching operation
// calls makeCurrent first.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include "GLDeviceStates.h"
#include "GLLightSlots.h"
#include "GLPixelFormats.h"
#include "OGLLight.h"
#include "OGLTargets.h"
#include "zdraw/Compute.h"
#include "zdraw/GLSLProgram.h"
#include "zdraw/QueuedDrawing.h"
#include "zdraw/TextureArrays.h"
#include "zdraw/TextureFormats.h"
#include "zdrawopengl/OGLRenderer.h"
#include "zdrawstates/DeviceSetupFields.h"
#include "zdrawstates/OverrideBlocks.h"
#include "zdrawstates/StateBlockBase.h"
#include "zdrawstates/TypedStates.h"
#include "zdrawstates/UserStateDeclarations.h"
#include "zmessage/Receiver.h"
#include "zutils/Implement.h"
#include "zutils/Time.h"

namespace ZDraw {

class OGLProgram;
class OGLResource;
class OGLTextureIdentity;
class OGLMultiVertexArray;
class OGLVertexArray;

// A request of readVec4fStates / readMatrixStates: the state, the caller's copy of its
// value, and whether the copy changed in the last read.
template <typename T>
struct StateReadRequest {
    uint32_t id;
    uint32_t index;
    T value;
    uint32_t changed;
};

class OGLDeviceIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLDeviceIdentity, ZUtils::Unknown, "{A16FC881-035A-11D9-B416-00A0C9302C7B}");
};

class OGLDevice
    : public TypedStates<OGLDevice,
                         UserStateDeclarations<DeviceSetupFields<
                             ZUtils::Implement<OGLRenderer, ZMessage::Receiver, OGLDeviceIdentity, ComputeRenderer,
                                               TextureArrayRenderer, TextureFormatSupport, QueuedDrawing>,
                             OGLBuffer, OGLRenderTarget>>> {
    friend class TypedStates;

public:
    OGLDevice();
    ~OGLDevice() override;

    // Renderer
    ZUtils::Result init(WindowSetup* window, const char* title, uint32_t width, uint32_t height,
                        PixelFormat* colorFormat, PixelFormat* depthFormat, bool fullscreen) override;
    ZUtils::Result shutdown() override;
    ZUtils::Result createBuffer(PixelFormat* format, uint32_t width, uint32_t height, Buffer** buffer) override;
    ZUtils::Result createRenderTarget(RenderTarget** target) override;
    ZUtils::Result createVertexArray(uint32_t usage, VertexArray** array) override;
    ZUtils::Result createMultiVertexArray(uint32_t usage, MultiVertexArray** array) override;
    ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, MultiVertexArray* vertices,
                               Model** model) override;
    ZUtils::Result createModel(uint32_t usage, uint32_t primitiveType, bool indexed, VertexArray* vertices,
                               Model** model) override;
    ZUtils::Result createStateBlock(StateBlock** block) override;
    ZUtils::Result createShader(const ZUtils::UUID& id, void** shader) override;
    ZUtils::Result createSampler(Sampler** sampler) override;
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
    ZUtils::Result createLight(uint32_t kind, Light** light) override;
    ZUtils::Result createLightList(LightList** list) override;
    ZUtils::Result createOcclusionQuery(OcclusionQuery** query) override;
    // TextureArrayRenderer: over GL_TEXTURE_2D_ARRAY (needs frame buffer objects).
    ZUtils::Result createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                            uint32_t count, RenderTextureArray** array) override;
    // QueuedDrawing: glFlush; copies through glCopyImageSubData (OpenGL 4.3 or
    // GL_ARB_copy_image: kNotImplemented without), of texture arrays and cubes.
    ZUtils::Result submitQueuedDraws() override;
    ZUtils::Result copyTexture(TextureBase* source, TextureBase* copy) override;
    // TextureFormatSupport: the formats whose pixel-format row is their own (DXT5 with
    // GL_EXT_texture_compression_s3tc).
    bool canUseFormat(PixelFormat* format) override;
    // ComputeRenderer: with GL's compute shaders only (kNotImplemented without).
    ZUtils::Result createComputeModel(ComputeModel** model) override;
    bool hasComputeShaders() const;
    bool isBoxVisible(const ZMath::Box3f& box) override;
    ZUtils::Result setRenderTarget(RenderTarget* target) override;
    ZUtils::Result setFrontFace(uint32_t flag) override;
    ZUtils::Result visitWindow(NativeWindowVisitor, void*) override { return ZUtils::kSuccess; }
    ZUtils::Result visitWindowCallback(NativeWindowCallback*) override { return ZUtils::kSuccess; }
    ZUtils::Result present() override;
    ZUtils::Result clear(uint32_t flags) override;
    ZUtils::Result spareHookA() override { return ZUtils::kSuccess; }
    ZUtils::Result resize(uint32_t width, uint32_t height) override;
    bool isFullscreen() override { return false; }
    ZUtils::Result setFullscreen(bool) override { return ZUtils::kSuccess; }
    uint32_t getPrimitiveCount() override { return mPrimitives; }
    void resetPrimitiveCount() override { mPrimitives = 0; }
    uint32_t getDrawCallCount() override { return mDrawCalls; }
    void resetDrawCallCount() override { mDrawCalls = 0; }
    uint32_t getMatrixChangeCount() override { return mStates.matrixChanges; }
    void resetMatrixChangeCount() override { mStates.matrixChanges = 0; }
    uint32_t getFrameCount() override { return mFrames; }
    void resetFrameCount() override { mFrames = 0; }
    uint32_t spareHookB() override { return 0; }
    void spareHookC(uint32_t) override {}
    ZUtils::Result setLightList(ZUtils::Unknown* list) override;
    ZUtils::Result getLightList(LightList** list) override;

    ZUtils::Result setSampler(uint32_t entry, uint32_t slot, Sampler* sampler) override;
    ZUtils::Result getSampler(uint32_t entry, uint32_t slot, Sampler** sampler) override;
    ZUtils::Result getUserStates(ZUtils::SymbolPlusSlotCollector** states) override;

    // OGLRenderer: the window-neutral device has no context of its own.
    bool isRunning() override { return !mClosed; }

    // Receiver: the window-neutral device hears no messages (non-zero: not handled).
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*) override
    {
        return ZUtils::kFalse;
    }

    // Services of the driver's resources and shaders.
    bool hasExtension(const char* name) const;
    // "GL_EXT_framebuffer_object" with its entry points: off-screen buffers, render
    // targets and render textures.
    bool hasFramebufferObjects() const;
    const GLPixelFormatRow& lookupPixelFormat(PixelFormat* format) const;
    void addResource(OGLResource* resource) { mResources.push_back(resource); }
    void removeResource(OGLResource* resource);
    // The vertex array whose streams are bound: the previous one unbinds first (its
    // streams stay on when the new one uses the same ones); null unbinds.
    void setBoundVertexArray(OGLVertexArray* array);
    OGLVertexArray* boundVertexArray() const { return mBoundArray; }
    // Makes `program` (0: none, fixed function) the one GL draws with. Every program
    // change goes through here, so a program that stays bound from one draw to the
    // next is not bound again: changing GL's program makes the driver validate its
    // state anew at the next draw.
    void useProgram(GLhandleARB program);
    // Makes `buffer` (0: indices in memory) GL's index buffer. Draws bind theirs through
    // here and leave it bound, so consecutive draws of one model bind it once; code
    // that binds an index buffer by itself (filling one, deleting one, GL calls from
    // outside the device) calls forgetIndexBuffer after, and the next draw binds anew.
    void bindIndexBuffer(GLuint buffer);
    void forgetIndexBuffer() { mBoundIndexBufferKnown = false; }
    // A colour stream was unbound: GL's current colour is undefined after drawing
    // from it, so the diffuse colour is given again before the next draw.
    void colorStreamUnbound() { mStates.markDirty(StateDiffuseColor); }
    // The apply steps, in order, before every draw.
    void prepareToDraw();
    void applyLightingStates();
    void applyMatrices();
    void applyRasterStates();
    void updateDerivedMatrices(uint32_t mask) { mStates.updateDerivedMatrices(mask); }
    // Reads each state as its get would into the caller's copy, marking the requests
    // whose value changed (uniforms are updated only for those); the first failing
    // request ends the call with its failure.
    ZUtils::Result readVec4fStates(uint32_t count, StateReadRequest<Vec4f>* requests);
    ZUtils::Result readMatrixStates(uint32_t count, StateReadRequest<Matrix4f>* requests);
    // What a new context needs before the states are applied.
    void setInitialGLState();
    // Compiled GLSL shaders, by their full text (a stage prefix and the defines, then
    // the source), and linked programs by their pair of shaders: shaders that share
    // their text share one GL object. 0 (the failure logged, and kept in `errorLog`
    // when given) when GL refuses; the objects live as long as the device's context.
    // The compiler counts the lines as the source does.
    using ShaderDefine = ZDraw::ShaderDefine;
    GLhandleARB compileShader(GLenum stage, const char* source, uint32_t defineCount, const ShaderDefine* defines,
                              std::string* errorLog = nullptr);
    GLhandleARB linkProgram(GLhandleARB vertexShader, GLhandleARB fragmentShader);
    // GL lights for the device's lights (GL_MAX_LIGHTS of them from init); the view
    // generation grows with every view matrix set, so lights reload their positions.
    bool allocateLight(LightSlot& light) { return mLightSlots.allocate(light, mStates.viewGeneration); }
    void freeLight(LightSlot& light) { mLightSlots.free(light); }
    void forgetLight(const LightSlot& light) { mLightSlots.forget(light); }
    // The view matrix as GL's model-view matrix, for loading light positions; the
    // world-view matrix is loaded again before the next draw.
    void loadViewMatrixForLights();
    // Reads the device's value of every state the block holds into the block (Vec4i
    // states must be user states); the first failure ends it.
    ZUtils::Result readStateBlock(StateBlockBase& block);
    // Draws a model of this driver with the device's states prepared first.
    ZUtils::Result drawModel(Model* model);
    // Draws a model of this driver as the states stand (the shaders prepare them),
    // with the program bound around the draw when one is given. The caller has made
    // the device's context current.
    ZUtils::Result drawPreparedModel(Model* model, OGLProgram* program);
    // The target drawn into and the frame buffer object drawing goes to.
    OGLRenderTarget* currentTarget() const { return mCurrentTarget.get(); }
    uint32_t currentFramebuffer() const { return mCurrentTarget ? mCurrentTarget->drawFramebuffer() : 0; }
    // The most samples a multisampled render buffer can have; 1 without multisampling.
    uint32_t maxSamples() const { return uint32_t(std::max(mMaxSamples, 1)); }
    // The light list whose lights are on in GL, or null.
    OGLLightList* activatedLightList() const { return mActivatedLights.get(); }
    // A light of the activated list changed a value GL holds: the list is activated
    // again before the next draw.
    void lightChanged() { mLightsChanged = true; }
    void countDraw(uint32_t primitives)
    {
        ++mDrawCalls;
        mPrimitives += primitives;
    }
    // How many instances each draw makes (the InstanceCount state; at least 1).
    uint32_t instanceCount();
    uint32_t worldPaletteCounter() const { return mStates.worldPaletteCounter; }
    uint32_t viewGeneration() const { return mStates.viewGeneration; }
    int32_t maxAnisotropy() const { return mMaxAnisotropy; }
    // Texture units: for unit i the sampler stored under entries[i] has its texture
    // bound and enabled there (a unit already holding it is left alone); a unit whose
    // entry has no texture is disabled and, given the target a program's sampler reads
    // on it (targets[i]), left without a texture on that target, so that the program
    // does not read what an earlier draw bound there. Unit 0 is selected afterwards.
    void bindSamplerUnits(uint32_t count, const StateKey* entries, const GLenum* targets = nullptr);
    // Binds level 0 of the texture of each sampler entry, in order, to image units 0 on
    // for compute shaders to read and write (an entry without a texture unbinds its unit).
    void bindImageUnits(uint32_t count, const StateKey* entries);
    // Something else was bound on unit 0 (an upload): the next bind or unbind there
    // binds again.
    void forgetUnitZeroTexture()
    {
        if (!mUnits.empty())
            mUnits[0].name = kUnknownTexture;
    }
    // A texture is being deleted: GL may hand its name out again.
    void forgetTexture(GLuint name);
    // Debug builds: logs a GL error left by the operation (every operation that
    // touches GL checks on its way out).
    void checkGLError(const char* operation);

protected:
    // Loads the entry points through getProcAddress and reads the extensions.
    void loadEntryPoints();
    bool isClosed() const { return mClosed; }

private:
    template <typename T>
    ZUtils::Result setTyped(uint32_t id, uint32_t index, const T& value);
    template <typename T>
    ZUtils::Result getTyped(uint32_t id, uint32_t index, T& value);
    // Makes a model over one vertex input of this device (vertices, or streams with
    // vertices null); a missing or foreign input and a primitive type GL does not draw
    // are refused.
    ZUtils::Result makeModel(uint32_t usage, uint32_t primitiveType, bool indexed, OGLVertexArray* vertices,
                             OGLMultiVertexArray* streams, Model** model);
    static bool isLightState(uint32_t id);
    // The texture of the driver's own sampler set under the entry, or null.
    OGLTextureIdentity* samplerTexture(const StateKey& entry) const;
    template <typename T>
    ZUtils::Result getLightState(uint32_t id, uint32_t index, T& value);
    Vec4f lightVector(uint32_t id, Light& light);
    void detachResources();
    GLenum winding() const;
    void applyColorMaterial();
    // Turns the lights of the current list on in GL (the list activated before off
    // when the list changed), and loads again those whose values or view changed.
    void activateLights();

    bool mClosed = false;
    std::vector<std::string> mExtensions; // sorted
    bool mDepthClamp = false;
    bool mStencilTwoSide = false;
    bool mSeparateStencil = false;
    bool mBufferObjects = false;
    int32_t mMaxAnisotropy = 1;
    int32_t mMaxTextureSize = 512;
    int32_t mMaxSamples = 1;
    int32_t mMaxArrayLayers = 0;
    int32_t mMax3DTextureSize = 512;
    int32_t mMaxCubeSize = 512;
    GLDeviceStates mStates;
    ZUtils::Ptr<ZUtils::Unknown> mLightList;
    ZUtils::Ptr<OGLLightList> mActivatedLights;
    uint32_t mActivatedGeneration = 0;
    bool mLightsChanged = false;
    std::map<StateKey, ZUtils::Ptr<Sampler>> mSamplers;
    std::vector<OGLResource*> mResources;
    OGLVertexArray* mBoundArray = nullptr;
    // The program GL draws with, when known (a new context's is not).
    GLhandleARB mUsedProgram = 0;
    bool mUsedProgramKnown = false;
    // GL's index buffer, when known (as the program).
    GLuint mBoundIndexBuffer = 0;
    // Forgotten from whichever thread filled or deleted an index buffer.
    std::atomic<bool> mBoundIndexBufferKnown{false};
    uint32_t mPrimitives = 0;
    uint32_t mDrawCalls = 0;
    uint32_t mFrames = 0;
    float mFrameDuration = 0.0f;
    ZUtils::Time mLastPresent;
    GLLightSlots mLightSlots;
    std::map<std::string, GLhandleARB> mVertexShaders;
    std::map<std::string, GLhandleARB> mFragmentShaders;
    std::map<std::string, GLhandleARB> mComputeShaders;
    std::map<std::pair<GLhandleARB, GLhandleARB>, GLhandleARB> mPrograms;
    // The name a unit's binding is given when GL's binding there is not known.
    static constexpr GLuint kUnknownTexture = ~GLuint(0);
    // What GL holds on a texture unit on the target: the texture's name, 0 for none.
    struct UnitBinding {
        GLuint name = 0;
        GLenum target = GL_TEXTURE_2D;
        bool enabled = false;
    };
    std::vector<UnitBinding> mUnits;
};

} // namespace ZDraw
