// The device's life, its resources and its frame.
//
// What is where: construction and the resource list; entry points and extensions;
// init and shutdown; the creation operations; box visibility and render targets; front
// face, present, clear and resize; light lists; drawing a model.
#include "OGLDevice.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "FBORenderTextureArray.h"
#include "GLFunctions.h"
#include "OGLComputeModel.h"
#include "OGLGLSLProgram.h"
#include "OGLLight.h"
#include "OGLModel.h"
#include "OGLOcclusionQuery.h"
#include "OGLRenderTextures.h"
#include "OGLSampler.h"
#include "OGLShader.h"
#include "OGLStandardShader.h"
#include "OGLStateBlock.h"
#include "OGLTextures.h"
#include "OGLVertexArray.h"
#include "zdrawstates/OwnObject.h"
#include "zutils/LogSite.h"

namespace ZDraw {
namespace {

// Tells callers that an extent is over the driver's limit, apart from the kInvalidData given for a
// zero extent.
constexpr ZUtils::Result kTextureTooBig = ZUtils::resultCode(0x80040304);

// Takes the memory from the shared allocator and turns a null result into kOutOfMemory, so callers
// can go by the result code alone.
template <class T, class... Args>
ZUtils::Result makeResource(T** out, Args&&... args)
{
    *out = new (ZUtils::CAllocator::theAllocator()) T(std::forward<Args>(args)...);
    return *out ? ZUtils::kSuccess : kOutOfMemory;
}

// A resource of class Made handed out through its interface Out.
template <class Made, class Out, class... Args>
ZUtils::Result makeAs(Out** out, Args&&... args)
{
    // A Made** does not convert to an Out**, so the object is made under its own type first. The
    // assignment that follows converts the pointer to the interface, adjusting the address where
    // the class has several bases, and leaves null as null.
    Made* made = nullptr;
    const ZUtils::Result result = makeResource(&made, std::forward<Args>(args)...);
    *out = made;
    return result;
}

// The device pointer must have been an OGLRenderer* when it became void*, as loadEntryPoints makes
// sure. Casting back to a type other than the one put in could give a wrong address.
void* lookupThroughDevice(void* device, const char* name)
{
    return static_cast<OGLRenderer*>(device)->getProcAddress(name);
}

} // namespace

OGLDevice::OGLDevice() = default;

OGLDevice::~OGLDevice()
{
    // Resources that outlive the device must not reach back into it.
    detachResources();
}

void OGLDevice::detachResources()
{
    std::vector<OGLResource*> resources;
    // The list is emptied before the walk: a resource that calls removeResource while it is being
    // detached searches an empty list instead of changing the one being iterated.
    resources.swap(mResources);
    for (OGLResource* resource : resources)
        resource->detachRenderer();
    // These caches describe GL bindings of objects the device no longer tracks, so the next use
    // has to set them afresh.
    mBoundArray = nullptr;
    mUsedProgramKnown = false;
    mBoundIndexBufferKnown = false;
}

void OGLDevice::useProgram(GLhandleARB program)
{
    // The flag is kept apart from the value because 0 is itself a valid choice (no program). With
    // mUsedProgram at 0 but unknown, useProgram(0) still reaches GL.
    if (mUsedProgramKnown && mUsedProgram == program)
        return;
    if (!gl.glUseProgramObjectARB)
        return;
    gl.glUseProgramObjectARB(program);
    mUsedProgram = program;
    mUsedProgramKnown = true;
}

void OGLDevice::bindIndexBuffer(GLuint buffer)
{
    // Skips the call when GL already has this buffer. This holds only while index buffers are
    // bound through here; code that binds one directly must clear mBoundIndexBufferKnown.
    if (mBoundIndexBufferKnown && mBoundIndexBuffer == buffer)
        return;
    if (!gl.glBindBuffer)
        return;
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    mBoundIndexBuffer = buffer;
    mBoundIndexBufferKnown = true;
}

void OGLDevice::loadEntryPoints()
{
    // Entry points are fetched through getProcAddress, so the derived device decides where they
    // come from. A function the driver lacks may stay null, which is why they are tested before
    // use throughout.
    gl.load(lookupThroughDevice, static_cast<OGLRenderer*>(this));
    mExtensions.clear();
    if (!gl.glGetString)
        return;
    // GL returns one string with the names separated by spaces, or null on an error. With null the
    // list stays empty and hasExtension answers false for every name.
    if (const char* text = reinterpret_cast<const char*>(gl.glGetString(GL_EXTENSIONS))) {
        std::istringstream words(text);
        std::string word;
        while (words >> word)
            mExtensions.push_back(word);
        // hasExtension does a binary search, which is right only on a sorted list.
        std::sort(mExtensions.begin(), mExtensions.end());
    }
}

bool OGLDevice::hasExtension(const char* name) const
{
    // Compares whole names, which a substring search in the GL string would not: GL_EXT_texture is
    // not found just because GL_EXT_texture3D is listed.
    return std::binary_search(mExtensions.begin(), mExtensions.end(), std::string(name));
}

const GLPixelFormatRow& OGLDevice::lookupPixelFormat(PixelFormat* format) const
{
    // The row depends on the driver as well as the format: the table gets a test for extensions
    // and can choose by it. Call it only after loadEntryPoints has filled the list.
    return lookupPixelFormatRow(format, [this](const char* name) { return hasExtension(name); });
}

bool OGLDevice::canUseFormat(PixelFormat* format)
{
    ZUtils::UUID classId{};
    // The row found may stand for another format than the one asked for. Only when its actual
    // class is the requested one does the device hold the format as it is; a null format is not
    // usable.
    return format && ZUtils::succeeded(format->getClassId(classId)) && lookupPixelFormat(format).actual == classId;
}

ZUtils::Result OGLDevice::init(WindowSetup*, const char*, uint32_t width, uint32_t height, PixelFormat* colorFormat,
                               PixelFormat* depthFormat, bool)
{
    // Both steps are repeated here so that this init does not depend on what the derived class did
    // before. The context has to be current first, as extensions and limits are read from it.
    makeCurrent();
    loadEntryPoints();
    mColorFormat =
        colorFormat ? ZUtils::Ptr<PixelFormat>(colorFormat) : ZUtils::Ptr<PixelFormat>(kRGB8PixelFormatClass);
    mDepthFormat = depthFormat ? ZUtils::Ptr<PixelFormat>(depthFormat)
                               : ZUtils::Ptr<PixelFormat>(kDepth24Stencil8PixelFormatClass);
    // Kept as flags so that later code need not search the extension names again.
    mDepthClamp = hasExtension("GL_NV_depth_clamp");
    mStencilTwoSide = hasExtension("GL_EXT_stencil_two_side");
    mSeparateStencil = hasExtension("GL_ATI_separate_stencil");
    // Buffer objects need their entry points too: a driver that lists the extension
    // without them keeps vertices in memory.
    mBufferObjects = hasExtension("GL_ARB_vertex_buffer_object") && gl.glGenBuffers && gl.glBindBuffer &&
                     gl.glBufferData && gl.glMapBuffer && gl.glUnmapBuffer && gl.glDeleteBuffers;
    if (gl.glGetIntegerv) {
        if (hasExtension("GL_EXT_texture_filter_anisotropic"))
            gl.glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &mMaxAnisotropy);
        // The creation operations check requested sizes against these limits. Without
        // glGetIntegerv they keep the values they had.
        gl.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &mMaxTextureSize);
        gl.glGetIntegerv(GL_MAX_ARRAY_TEXTURE_LAYERS, &mMaxArrayLayers);
        gl.glGetIntegerv(GL_MAX_3D_TEXTURE_SIZE, &mMax3DTextureSize);
        gl.glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &mMaxCubeSize);
        // Multisampled targets need multisampled render buffers and the blit that
        // resolves them.
        mMaxSamples = 1;
        // One sample, meaning no multisampling, stays in force unless every extension and entry
        // point named here is present.
        if (hasFramebufferObjects() && hasExtension("GL_EXT_framebuffer_multisample") &&
            hasExtension("GL_EXT_framebuffer_blit") && gl.glRenderbufferStorageMultisampleEXT &&
            gl.glGetRenderbufferParameterivEXT && gl.glBlitFramebufferEXT && gl.glDrawBuffer)
            gl.glGetIntegerv(GL_MAX_SAMPLES_EXT, &mMaxSamples);
    }
    // A second init keeps the defaults of the first.
    if (!mBackBuffer) {
        OGLBuffer* color = nullptr;
        OGLBuffer* depth = nullptr;
        // The depth buffer is only tried once the colour buffer exists. If it fails, the colour
        // buffer is released by hand, because no member holds it yet.
        if (ZUtils::failed(
                makeResource(&color, this, mColorFormat.get(), lookupPixelFormat(mColorFormat.get()), width, height)) ||
            ZUtils::failed(
                makeResource(&depth, this, mDepthFormat.get(), lookupPixelFormat(mDepthFormat.get()), width, height))) {
            if (color)
                color->release();
            return kOutOfMemory;
        }
        mBackBuffer.attach(color);
        mDepthBuffer.attach(depth);
    }
    if (!mDefaultTarget) {
        OGLRenderTarget* target = nullptr;
        // Framebuffer 0 is the one GL provides for the window, so this target needs no framebuffer
        // object and works without that extension.
        if (ZUtils::failed(makeResource(&target, this, 0u)))
            return kOutOfMemory;
        mDefaultTarget.attach(target);
        mDefaultTarget->attach(kAttachColor, 0, mBackBuffer.get());
        mDefaultTarget->attach(kAttachDepth, 0, mDepthBuffer.get());
        mCurrentTarget = mDefaultTarget;
    }
    GLint lights = 0;
    gl.glGetIntegerv(GL_MAX_LIGHTS, &lights);
    // A negative count is raised to 0 before the cast; -1 would otherwise ask for 4294967295
    // slots.
    mLightSlots.reset(uint32_t(std::max(lights, 0)));
    mStates.viewGeneration = 1;
    mClosed = false;
    // Nothing is assumed about what the context has bound, so the next useProgram and
    // bindIndexBuffer reach GL even for the values cached last.
    mUsedProgramKnown = false;
    mBoundIndexBufferKnown = false;
    // Everything is marked first, so the apply calls below send the full state to GL rather than
    // only what changed since the last time.
    mStates.markAllDirty();
    applyLightingStates();
    applyMatrices();
    applyRasterStates();
    if (mCurrentTarget)
        mCurrentTarget->applyViewportAndScissor();
    // The first present measures its frame from the end of init instead of from an older time.
    mLastPresent = ZUtils::Time::now();
    checkGLError("Renderer::init");
    return ZUtils::kSuccess;
}

// The defaults go with the resources: a device started again makes new ones.
ZUtils::Result OGLDevice::shutdown()
{
    // Has to be first: it unbinds the array properly, while detachResources only forgets the
    // pointer.
    setBoundVertexArray(nullptr);
    detachResources();
    // From here on isRunning is false in the window device, and the creation operations that test
    // the flag refuse to make new resources.
    mClosed = true;
    dropTargets();
    mOverrides.clear();
    mSamplers.clear();
    mUnits.clear();
    mLightList = nullptr;
    mActivatedLights = nullptr;
    return ZUtils::kSuccess;
}

void OGLDevice::removeResource(OGLResource* resource)
{
    auto found = std::find(mResources.begin(), mResources.end(), resource);
    // A resource that is not listed is no error: detachResources empties the list while its
    // resources may live on and remove themselves later.
    if (found != mResources.end())
        mResources.erase(found);
}

void OGLDevice::setBoundVertexArray(OGLVertexArray* array)
{
    if (mBoundArray == array)
        return;
    bool streamsOn = false;
    if (mBoundArray) {
        // Two arrays with the same streams() follow each other without switching the streams off
        // and on: the old one only forgets that it was bound, and the new one is told they are
        // already on. Otherwise the old one is fully unbound first.
        if (array && array->streams() == mBoundArray->streams()) {
            mBoundArray->forgetBinding();
            streamsOn = true;
        } else {
            mBoundArray->unbind();
        }
    }
    mBoundArray = array;
    if (array)
        array->bind(streamsOn);
}

void OGLDevice::checkGLError(const char* operation)
{
#ifndef NDEBUG
    if (!gl.glGetError || !isRunning())
        return;
    // GL can hold several error flags and returns one per call, so the loop runs until none is
    // left. An error made earlier without a check is reported under the operation named here.
    for (GLenum error = gl.glGetError(); error != GL_NO_ERROR; error = gl.glGetError())
        Z_LOG_ERROR("draw", "OpenGL error 0x%x after %s", static_cast<unsigned>(error), operation);
#else
    (void)operation;
#endif
}

bool OGLDevice::hasFramebufferObjects() const
{
    // The extension name alone is not enough; the entry points used for framebuffers and render
    // buffers must have been found as well.
    return hasExtension("GL_EXT_framebuffer_object") && gl.glGenFramebuffersEXT && gl.glGenRenderbuffersEXT &&
           gl.glFramebufferTexture2DEXT && gl.glFramebufferRenderbufferEXT;
}

ZUtils::Result OGLDevice::createBuffer(PixelFormat* format, uint32_t width, uint32_t height, Buffer** buffer)
{
    *buffer = nullptr;
    if (mClosed)
        return ZUtils::kFailure;
    // Lets a caller tell a missing driver feature (kNotImplemented) from a device that was shut
    // down (kFailure).
    if (!hasFramebufferObjects())
        return ZUtils::kNotImplemented;
    if (width > uint32_t(mMaxTextureSize) || height > uint32_t(mMaxTextureSize))
        return kTextureTooBig;
    return makeAs<FBOBuffer>(buffer, this, lookupPixelFormat(format), width, height);
}

ZUtils::Result OGLDevice::createRenderTarget(RenderTarget** target)
{
    *target = nullptr;
    if (mClosed)
        return ZUtils::kFailure;
    if (!hasFramebufferObjects())
        return ZUtils::kNotImplemented;
    // The framebuffer name is generated in whichever context is current, so the device's own must
    // be set first.
    makeCurrent();
    GLuint framebuffer = 0;
    gl.glGenFramebuffersEXT(1, &framebuffer);
    return makeAs<OGLRenderTarget>(target, this, framebuffer);
}

ZUtils::Result OGLDevice::createVertexArray(uint32_t usage, VertexArray** array)
{
    OGLVertexArray* made = nullptr;
    // mBufferObjects, settled in init, decides whether the array keeps its vertices in GL buffers
    // or in memory.
    ZUtils::Result result = makeResource(&made, this, usage, mBufferObjects);
    *array = made;
    return result;
}

ZUtils::Result OGLDevice::createMultiVertexArray(uint32_t, MultiVertexArray** array)
{
    OGLMultiVertexArray* made = nullptr;
    ZUtils::Result result = makeResource(&made, this);
    *array = made;
    return result;
}

ZUtils::Result OGLDevice::createModel(uint32_t usage, uint32_t primitiveType, bool indexed, MultiVertexArray* streams,
                                      Model** model)
{
    // If the argument yields no own object, makeModel gets null for both sources and refuses the
    // call.
    ZUtils::Ptr<OGLMultiVertexArray> own = OGLMultiVertexArray::fromForeign(streams);
    return makeModel(usage, primitiveType, indexed, nullptr, own.get(), model);
}

ZUtils::Result OGLDevice::createModel(uint32_t usage, uint32_t primitiveType, bool indexed, VertexArray* vertices,
                                      Model** model)
{
    ZUtils::Ptr<OGLVertexArray> own = OGLVertexArray::fromForeign(vertices);
    return makeModel(usage, primitiveType, indexed, own.get(), nullptr, model);
}

ZUtils::Result OGLDevice::makeModel(uint32_t usage, uint32_t primitiveType, bool indexed, OGLVertexArray* vertices,
                                    OGLMultiVertexArray* streams, Model** model)
{
    *model = nullptr;
    // One source is expected, vertices or streams, and its device is the owner. With neither the
    // owner is null, which never equals this, so a missing array and one of another device end in
    // the same error.
    const OGLDevice* owner = vertices != nullptr  ? vertices->device()
                             : streams != nullptr ? streams->device()
                                                  : nullptr;
    if (owner != this || primitiveType > kGLPrimitiveTriangleFan)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::createModel called with foreign vertex array",
                                  drawLogCategory());
    OGLModel* made = nullptr;
    // The model gets the same mBufferObjects choice as the vertex arrays, so its indices and their
    // vertices follow one rule.
    ZUtils::Result result = makeResource(&made, this, usage, primitiveType, indexed, vertices, streams, mBufferObjects);
    *model = made;
    return result;
}

ZUtils::Result OGLDevice::createStateBlock(StateBlock** block)
{
    return makeAs<OGLStateBlock>(block, this);
}

// The standard shader, the programmable shader and (with GLSL) the GLSL program; the
// shaders are handed out at their Shader interface, the program at GLSLProgram.
ZUtils::Result OGLDevice::createShader(const ZUtils::UUID& id, void** shader)
{
    *shader = nullptr;
    if (mClosed)
        return ZUtils::kFailure;
    if (id == StandardShader::kIID) {
        // Typed as Shader* so that the void* handed out holds the address of that interface. The
        // caller casts it straight back, and the address of the whole object could differ.
        Shader* made = nullptr;
        const ZUtils::Result result = makeAs<OGLStandardShader>(&made, this);
        *shader = made;
        return result;
    }
    if (id == ProgrammableShader::kIID) {
        Shader* made = nullptr;
        const ZUtils::Result result = makeAs<OGLShader>(&made, this);
        *shader = made;
        return result;
    }
    // All four extensions are required. If one is missing, the request falls through to the same
    // kFailure as an unknown id.
    if (id == kGLSLProgramClass && hasExtension("GL_ARB_shading_language_100") &&
        hasExtension("GL_ARB_shader_objects") && hasExtension("GL_ARB_vertex_shader") &&
        hasExtension("GL_ARB_fragment_shader")) {
        GLSLProgram* made = nullptr;
        const ZUtils::Result result = makeAs<OGLGLSLProgram>(&made, this);
        *shader = made;
        return result;
    }
    return ZUtils::kFailure;
}

ZUtils::Result OGLDevice::createSampler(Sampler** sampler)
{
    *sampler = nullptr;
    if (mClosed)
        return ZUtils::kFailure;
    return makeAs<OGLSampler>(sampler, this);
}

namespace {

// The flag forms refuse an extra flag, then make what the plain form makes (`plain`).
template <class Texture, class Plain>
ZUtils::Result withoutExtraFlag(uint32_t writable, Texture** texture, Plain plain)
{
    *texture = nullptr;
    // Any nonzero value is refused before the plain form runs, so its own checks and messages do
    // not come into play; the caller's pointer is already null by then.
    if (writable)
        return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, drawLogCategory());
    return plain();
}

} // namespace

ZUtils::Result OGLDevice::createTexture(PixelFormat* format, uint32_t flag, uint32_t width, uint32_t height,
                                        uint32_t levels, uint32_t writable, RenderTexture** texture)
{
    // Passing one argument fewer selects the plain overload below, so this does not call itself.
    return withoutExtraFlag(writable, texture,
                            [&] { return createTexture(format, flag, width, height, levels, texture); });
}

ZUtils::Result OGLDevice::createTexture(PixelFormat* format, uint32_t, uint32_t width, uint32_t height, uint32_t levels,
                                        RenderTexture** texture)
{
    *texture = nullptr;
    // GL would round a zero extent up to a texel: the caller gets no texture it asked for.
    if (width == 0 || height == 0)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::createTexture: image size is zero",
                                  drawLogCategory());
    // The limit itself is allowed: with a maximum of 8192, a width of 8192 passes and 8193 is
    // refused. Each side is tested on its own.
    if (width > uint32_t(mMaxTextureSize) || height > uint32_t(mMaxTextureSize)) {
        Z_LOG_ERROR("draw", "Renderer::createTexture: image size too big (maximum is %dx%d", mMaxTextureSize,
                    mMaxTextureSize);
        return kTextureTooBig;
    }
    if (mClosed)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZImageTools::BlockPixelFormat> blocks;
    // Other formats may be stored as the substitute their table row names. A block-compressed one
    // is taken only if the device can hold exactly that format, so it is refused here instead of
    // being replaced.
    if (format && ZUtils::succeeded(format->queryInterface(ZImageTools::BlockPixelFormat::kIID, blocks.putVoid())) &&
        !canUseFormat(format))
        return ZUtils::raiseError(ZUtils::kNotImplemented,
                                  "Renderer::createTexture: block-compressed textures are not supported",
                                  drawLogCategory());
    return makeAs<OGLTexture>(texture, this, lookupPixelFormat(format), width, height, levels);
}

ZUtils::Result OGLDevice::createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                              uint32_t levels, uint32_t writable, VolumeTexture** texture)
{
    return withoutExtraFlag(writable, texture,
                            [&] { return createVolumeTexture(format, width, height, depth, levels, texture); });
}

ZUtils::Result OGLDevice::createVolumeTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t depth,
                                              uint32_t levels, VolumeTexture** texture)
{
    *texture = nullptr;
    if (width == 0 || height == 0 || depth == 0)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::createVolumeTexture: image size is zero",
                                  drawLogCategory());
    const uint32_t limit = uint32_t(mMax3DTextureSize);
    // One limit covers all three axes, so a flat volume is still refused if a single side is over
    // it.
    if (width > limit || height > limit || depth > limit) {
        Z_LOG_ERROR("draw", "Renderer::createVolumeTexture: image size too big (maximum is %dx%dx%d", mMax3DTextureSize,
                    mMax3DTextureSize, mMax3DTextureSize);
        return kTextureTooBig;
    }
    if (mClosed)
        return ZUtils::kFailure;
    return makeAs<OGLVolumeTexture>(texture, this, lookupPixelFormat(format), width, height, depth, levels);
}

ZUtils::Result OGLDevice::createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels, uint32_t writable,
                                            CubeRenderTexture** texture)
{
    return withoutExtraFlag(writable, texture, [&] { return createCubeTexture(format, edge, levels, texture); });
}

ZUtils::Result OGLDevice::createCubeTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                            CubeRenderTexture** texture)
{
    *texture = nullptr;
    if (edge == 0)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::createCubeTexture: cube size is zero",
                                  drawLogCategory());
    // The faces of a cube are square, so one edge is tested, against the cube limit, which may
    // differ from the one for plain textures.
    if (edge > uint32_t(mMaxCubeSize)) {
        Z_LOG_ERROR("draw", "Renderer::createCubeTexture: cube size too big (maximum is %d)", mMaxCubeSize);
        return kTextureTooBig;
    }
    if (mClosed)
        return ZUtils::kFailure;
    return makeAs<OGLCubeTexture>(texture, this, lookupPixelFormat(format), edge, levels);
}

ZUtils::Result OGLDevice::createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                              uint32_t writable, RenderTexture** texture)
{
    return withoutExtraFlag(writable, texture,
                            [&] { return createRenderTexture(format, width, height, levels, texture); });
}

ZUtils::Result OGLDevice::createRenderTexture(PixelFormat* format, uint32_t width, uint32_t height, uint32_t levels,
                                              RenderTexture** texture)
{
    *texture = nullptr;
    if (mClosed)
        return ZUtils::kFailure;
    // Tested before the size, so a driver without framebuffer objects gives kNotImplemented
    // whatever extent is asked for.
    if (!hasFramebufferObjects())
        return ZUtils::kNotImplemented;
    if (width > uint32_t(mMaxTextureSize) || height > uint32_t(mMaxTextureSize)) {
        Z_LOG_ERROR("draw", "Renderer::createRenderTexture: image size too big (maximum is %dx%d)", mMaxTextureSize,
                    mMaxTextureSize);
        return kTextureTooBig;
    }
    return makeAs<FBORenderTexture>(texture, this, lookupPixelFormat(format), width, height, levels);
}

ZUtils::Result OGLDevice::createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                                  uint32_t writable, CubeRenderTexture** texture)
{
    return withoutExtraFlag(writable, texture, [&] { return createCubeRenderTexture(format, edge, levels, texture); });
}

ZUtils::Result OGLDevice::createCubeRenderTexture(PixelFormat* format, uint32_t edge, uint32_t levels,
                                                  CubeRenderTexture** texture)
{
    *texture = nullptr;
    if (mClosed)
        return ZUtils::kFailure;
    if (!hasFramebufferObjects())
        return ZUtils::kNotImplemented;
    if (edge > uint32_t(mMaxCubeSize)) {
        Z_LOG_ERROR("draw", "Renderer::createCubeRenderTexture: cube size too big (maximum is %d)", mMaxCubeSize);
        return kTextureTooBig;
    }
    return makeAs<FBOCubeRenderTexture>(texture, this, lookupPixelFormat(format), edge, levels);
}

ZUtils::Result OGLDevice::createRenderTextureArray(PixelFormat* format, uint32_t width, uint32_t height,
                                                   uint32_t levels, uint32_t count, RenderTextureArray** array)
{
    *array = nullptr;
    if (mClosed)
        return ZUtils::kFailure;
    // An array also needs to attach a single layer to a framebuffer and to read back part of a
    // texture, which the general framebuffer test does not cover.
    if (!hasFramebufferObjects() || !gl.glFramebufferTextureLayerEXT || !gl.glGetTextureSubImage)
        return ZUtils::kNotImplemented;
    // An array of 0 elements is treated as out of range too and gets the same result code as one
    // that is too large.
    if (width > uint32_t(mMaxTextureSize) || height > uint32_t(mMaxTextureSize) || count == 0 ||
        count > uint32_t(mMaxArrayLayers)) {
        Z_LOG_ERROR("draw",
                    "Renderer::createRenderTextureArray: %ux%u x %u elements is out of range (maximum %dx%d x %d)",
                    width, height, count, mMaxTextureSize, mMaxTextureSize, mMaxArrayLayers);
        return kTextureTooBig;
    }
    return makeAs<FBORenderTextureArray>(array, this, lookupPixelFormat(format), width, height, levels, count);
}

ZUtils::Result OGLDevice::createLight(uint32_t kind, Light** light)
{
    *light = nullptr;
    if (mClosed)
        return ZUtils::kFailure;
    return makeAs<OGLLight>(light, this, kind);
}

ZUtils::Result OGLDevice::createLightList(LightList** list)
{
    *list = nullptr;
    if (mClosed)
        return ZUtils::kFailure;
    return makeAs<OGLLightListImpl>(list, this);
}

ZUtils::Result OGLDevice::createOcclusionQuery(OcclusionQuery** query)
{
    *query = nullptr;
    if (mClosed || !hasExtension("GL_ARB_occlusion_query"))
        return ZUtils::kFailure;
    return makeAs<OGLOcclusionQuery>(query, this);
}

bool OGLDevice::hasComputeShaders() const
{
    // Besides starting the work, a memory barrier is needed to make what a shader wrote visible to
    // later commands, so both entry points must be there.
    return hasExtension("GL_ARB_compute_shader") && gl.glDispatchCompute && gl.glMemoryBarrier;
}

ZUtils::Result OGLDevice::createComputeModel(ComputeModel** model)
{
    *model = nullptr;
    if (mClosed)
        return ZUtils::kFailure;
    if (!hasComputeShaders())
        return ZUtils::kNotImplemented;
    return makeAs<OGLComputeModel>(model, this);
}

bool OGLDevice::isBoxVisible(const ZMath::Box3f& box)
{
    // The combined matrix is worked out on demand; without this call the test could use one from
    // before the last change of world, view or projection.
    mStates.updateDerivedMatrices(GLDeviceStates::kWorldViewProjection);
    // The box is tested against the -1 to 1 square that the projection maps the view to. Anything
    // but fully outside counts as visible, so a box that is only partly in view is still drawn.
    return mStates.derived(GLDeviceStates::kWorldViewProjection).visible(box, ZMath::Box2f(-1.0f, -1.0f, 1.0f, 1.0f)) !=
           ZMath::Outside;
}

ZUtils::Result OGLDevice::setRenderTarget(RenderTarget* target)
{
    if (!isRunning())
        return ZUtils::kFailure;
    // Checked before anything changes: a target that is null or of another device leaves the
    // current one in place.
    ZUtils::Ptr<OGLRenderTarget> own = ownObject<OGLRenderTarget, OGLRenderTargetIdentity>(target);
    if (!own || own->device() != this)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setRenderTarget called with foreign render target",
                                  drawLogCategory());
    makeCurrent();
    // What a multisampled target drew is resolved when drawing moves on.
    ZUtils::Ptr<OGLRenderTarget> previous = mCurrentTarget;
    // The local reference keeps the old target alive until it is resolved, even if the member held
    // the last one. Setting the same target again does not resolve it.
    mCurrentTarget = own;
    if (previous && previous.get() != own.get())
        previous->resolve();
    own->drawingStarts();
    if (gl.glBindFramebufferEXT && gl.glCheckFramebufferStatusEXT) {
        // Bound after resolve and drawingStarts, so whatever those leave bound, the new target's
        // framebuffer is the one in effect afterwards.
        gl.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, own->drawFramebuffer());
        GLenum status = gl.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
        if (status != GL_FRAMEBUFFER_COMPLETE_EXT)
            Z_LOG_INFO("draw", "Renderer::setRenderTarget, status=0x%x", static_cast<unsigned>(status));
    }
    // Viewport and scissor belong to the context, not to the framebuffer, so they have to be set
    // again for the new target.
    own->applyViewportAndScissor();
    checkGLError("Renderer::setRenderTarget");
    return ZUtils::kSuccess;
}

ZUtils::Result OGLDevice::setFrontFace(uint32_t flag)
{
    // An unchanged flag costs no GL call. When the device is not running, the flag is only
    // remembered.
    if (flag != mFrontFace) {
        mFrontFace = flag;
        if (isRunning() && gl.glFrontFace) {
            makeCurrent();
            gl.glFrontFace(winding());
            checkGLError("Renderer::setFrontFace");
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result OGLDevice::present()
{
    ZUtils::Time now = ZUtils::Time::now();
    // Time from one present to the next: presents at 10.00 and 10.02 give 0.02. Time spent before
    // the call counts toward the frame that ends here.
    mFrameDuration = static_cast<float>(now - mLastPresent);
    mLastPresent = now;
    ++mFrames;
    return ZUtils::kSuccess;
}

ZUtils::Result OGLDevice::clear(uint32_t flags)
{
    // With nothing to draw into, clearing is a no-op that still reports success.
    if (!isRunning() || !gl.glClear)
        return ZUtils::kSuccess;
    makeCurrent();
    // Comes before the masks are opened: pending raster states applied afterwards could close them
    // again, and glClear writes only what the masks let through.
    applyRasterStates();
    GLbitfield bits = 0;
    if (flags & kClearColor) {
        // Colour is cleared even if the program has switched colour writes off.
        gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
        // The mask clear turned on is set back before the next draw.
        mStates.markDirty(StateColorWrite);
    }
    if (flags & kClearDepth) {
        gl.glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
        // As with colour: depth writes were forced on for the clear, so the program's own setting
        // must be sent again.
        mStates.markDirty(StateDepthWrite);
    }
    if (flags & kClearStencil) {
        gl.glStencilMask(~0u);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    useProgram(0);
    // The chosen buffers are cleared in one call; flags that name none of them give 0 and clear
    // nothing.
    gl.glClear(bits);
    checkGLError("Renderer::clear");
    return ZUtils::kSuccess;
}

ZUtils::Result OGLDevice::resize(uint32_t width, uint32_t height)
{
    // Before init there is nothing to resize; the buffers get their extent when init makes them.
    if (!mBackBuffer)
        return ZUtils::kSuccess;
    mBackBuffer->setExtent(width, height);
    // The window's depth buffer follows the window.
    mDepthBuffer->setExtent(width, height);
    mDefaultTarget->setExtent(width, height);
    // If another target is being drawn to, its viewport must stay as it is. The window's new
    // extent is then applied when setRenderTarget returns to the default target.
    if (mCurrentTarget.get() == mDefaultTarget.get() && isRunning()) {
        makeCurrent();
        mDefaultTarget->applyViewportAndScissor();
        checkGLError("Renderer::resize");
    }
    return ZUtils::kSuccess;
}

void OGLDevice::loadViewMatrixForLights()
{
    makeCurrent();
    gl.glMatrixMode(GL_MODELVIEW);
    // GL transforms a light's position and direction by the modelview matrix at the moment they
    // are set. Loading the view alone makes them count as world coordinates; with a model's world
    // matrix still in it, the lights would move with that model.
    gl.glLoadMatrixf(&mStates.view()[0].x);
    // The matrix in GL is now without the world part, so it has to be loaded again before the next
    // model is drawn.
    mStates.markDirty(StateWorldViewMatrix);
}

ZUtils::Result OGLDevice::setLightList(ZUtils::Unknown* list)
{
    // Compares the pointer only: setting the same list again marks nothing, even if its contents
    // have changed.
    if (list == mLightList.get())
        return ZUtils::kSuccess;
    mStates.markDirty(StateLightCount);
    mLightList = list;
    return ZUtils::kSuccess;
}

ZUtils::Result OGLDevice::getLightList(LightList** list)
{
    *list = nullptr;
    if (!mLightList)
        return ZUtils::kFailure;
    // The list is held as a plain Unknown, so the LightList interface is asked for here; an object
    // that lacks it makes the call fail.
    return mLightList->queryInterface(LightList::kIID, reinterpret_cast<void**>(list));
}

ZUtils::Result OGLDevice::drawModel(Model* model)
{
    if (!isRunning())
        return ZUtils::kFailure;
    makeCurrent();
    // drawPreparedModel expects states and program to be in place already, so both are settled
    // first. Program 0 and the null argument select GL's fixed pipeline.
    prepareToDraw();
    useProgram(0);
    return drawPreparedModel(model, nullptr);
}

uint32_t OGLDevice::instanceCount()
{
    int32_t count = 1;
    bool known = false;
    // A state that cannot be read, was not set or is below 1 counts as a single instance: 8 gives
    // 8, while 0 and -3 give 1. This also keeps a negative value away from the unsigned cast.
    if (ZUtils::failed(mStates.get(StateInstanceCount, 0, count, known)) || !known || count < 1)
        return 1;
    return static_cast<uint32_t>(count);
}

ZUtils::Result OGLDevice::drawPreparedModel(Model* model, OGLProgram* program)
{
    // Tested again because this can be called without drawModel, by code that has prepared the
    // states and a program itself.
    if (!isRunning())
        return ZUtils::kFailure;
    ZUtils::Ptr<OGLModel> own = OGLModel::fromForeign(model);
    // Another device's model would refer to buffers this context may not know, so it is refused
    // before any drawing.
    if (!own || own->device() != this)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::drawModel called with foreign model",
                                  drawLogCategory());
    own->draw(program);
    checkGLError("drawModel");
    return ZUtils::kSuccess;
}

} // namespace ZDraw
