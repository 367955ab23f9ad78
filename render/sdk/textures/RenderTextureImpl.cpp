// The render texture and the render cube texture: textures that are drawn into.
//
// What is where: the settings' stored form and surface clearing; the render texture
// (sampler settings, format, extent and scale, double buffering, the device objects
// per render context, flip, recreate, release, the stored form; its level buffers are
// RenderTextureBase's); then the render cube texture in the same order.
#include "RenderTextureImpl.h"

#include "LevelBuffers.h"
#include "RenderBufferImpl.h"
#include "RenderLog.h"
#include "ShaderSupport.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zimagetools/ImageTools.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"

namespace ZRender {

namespace {

// Decides how clearSurfaces attaches and clears a surface. A format that is not one of these two
// is handled as colour, so a further depth format has to be added here as well.
bool isDepthFormat(const ZUtils::UUID& id)
{
    return id == ZImageTools::kFormatD16 || id == ZImageTools::kFormatD24S8;
}

// Codes the settings both render textures store first.
ZUtils::Result codeSettings(ZIO::Codec* codec, TextureSettings& settings, ZUtils::UUID& formatId)
{
    // Both persist methods begin with this, so a change here changes both stored forms. Each step
    // runs only if the one before it succeeded, and the first failure is what the caller gets.
    ZUtils::Result result = settings.codeFilterAndWrap(codec);
    if (ZUtils::succeeded(result))
        result = codec->codeVec4f("borderColor", &settings.borderColor);
    if (ZUtils::succeeded(result))
        result = codec->codeUUID("formatID", &formatId);
    return result;
}

} // namespace

// Asks surfaceOf for the surfaces 0 to count - 1 in turn and stops at the first failure, which it
// returns. Later surfaces are then left uncleared, but the device state is still put back.
ZUtils::Result clearSurfaces(ZDraw::Renderer* device, const ZUtils::UUID& formatId, uint32_t count,
                             const std::function<ZUtils::Result(uint32_t, ZDraw::Buffer**)>& surfaceOf)
{
    // With no levels there is nothing to clear, and the device state is not touched at all.
    if (count == 0)
        return ZUtils::kSuccess;
    const bool depth = isDepthFormat(formatId);
    const uint32_t kind = depth ? kDepthAttachment : kColorAttachment;
    const uint32_t flag = depth ? ZDraw::kClearDepth : ZDraw::kClearColor;
    // The bound target and the clear colour belong to whoever is drawing at the moment. Textures
    // are made on demand, possibly in the middle of a frame, so both are saved before the loop
    // changes them.
    ZUtils::Ptr<ZDraw::RenderTarget> saved;
    device->getRenderTarget(saved.put());
    ZDraw::Vec4f clearColor;
    device->getState(ZDraw::StateClearColor, 0, clearColor);
    device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0.0f));
    ZUtils::Result result = ZUtils::kSuccess;
    for (uint32_t i = 0; i < count && ZUtils::succeeded(result); ++i) {
        // A target of its own per surface: a target takes the extent of its first buffer.
        ZUtils::Ptr<ZDraw::RenderTarget> target;
        ZUtils::Ptr<ZDraw::Buffer> surface;
        result = device->createRenderTarget(target.put());
        if (ZUtils::succeeded(result))
            result = surfaceOf(i, surface.put());
        if (ZUtils::succeeded(result))
            result = target->attach(kind, 0, surface.get());
        if (ZUtils::succeeded(result))
            result = device->setRenderTarget(target.get());
        if (ZUtils::succeeded(result))
            result = device->clear(flag);
        // Runs after a failed step too, so the temporary target is not left bound when its pointer
        // goes out of scope at the end of the pass.
        device->setRenderTarget(saved.get());
    }
    device->setState(ZDraw::StateClearColor, 0, clearColor);
    return result;
}

// Starts with an own extent of 0 by 0 and a scale of 1, so until setExtent or setExtentScale is
// called the size follows the render context, and entryFor gives null without one.
RenderTextureImpl::RenderTextureImpl(ZUtils::Unknown* outer)
    : RenderTextureBase(outer, ZImageTools::kFormatRGBA8, TextureExtent{0, 0, 1.0f, 0})
{}

// Sampler settings ------------------------------------------------------------------------

ZUtils::Result RenderTextureImpl::setUnorderedAccess(bool on)
{
    // The flag is handed to the device when a texture is created, so existing device textures
    // can't take it on. They are dropped only if the setting really changed, and the next draw
    // makes new ones.
    return changeUnorderedAccess(on) ? releaseDrawObjects() : ZUtils::kSuccess;
}

// Settings of the render texture -----------------------------------------------------------

ZUtils::Result RenderTextureImpl::setFormat(ZImageTools::PixelFormat* format)
{
    ZUtils::Result result = takeFormat(format);
    // A format that takeFormat refuses leaves the existing device textures in place.
    return ZUtils::failed(result) ? result : releaseDrawObjects();
}

ZUtils::Result RenderTextureImpl::setExtent(int32_t width, int32_t height)
{
    // The same numbers count as unchanged only while the scale is 0. With 256 by 256 stored and a
    // scale of 0.5, setExtent(256, 256) still goes on, because the texture was following the
    // context until now.
    if (uint16_t(width) == mExtent.x && uint16_t(height) == mExtent.y && mExtent.scale == 0.0f)
        return ZUtils::kSuccess;
    mExtent.setOwn(uint32_t(width), uint32_t(height));
    markModified();
    return releaseDrawObjects();
}

ZUtils::Result RenderTextureImpl::setExtentScale(float scale)
{
    // The scale also chooses the key in entryFor: above 0 the context's extent is used, otherwise
    // the stored one. Pairs filed under the old setting would not fit, so a change drops them all.
    if (scale == mExtent.scale)
        return ZUtils::kSuccess;
    mExtent.scale = scale;
    markModified();
    return releaseDrawObjects();
}

ZUtils::Result RenderTextureImpl::setScaleOptions(uint32_t options)
{
    if (options == mExtent.options)
        return ZUtils::kSuccess;
    mExtent.options = options;
    return releaseDrawObjects();
}

ZUtils::Result RenderTextureImpl::setDoubleBuffered(bool on)
{
    if (on == mDoubleBuffered)
        return ZUtils::kSuccess;
    // createDeviceObjects looks at this flag only when it fills an empty pair. Dropping the pairs
    // keeps the rule that a filled pair has a back texture exactly when the flag is on.
    mDoubleBuffered = on;
    markModified();
    return releaseDrawObjects();
}

// Device objects ---------------------------------------------------------------------------

RenderTextureImpl::DevicePair* RenderTextureImpl::entryFor(RenderContext* context)
{
    // The owner key goes before the extent key: contexts with the same owner share one pair
    // whatever their extents are. The returned pointer points into the map; it survives later
    // insertions but not releaseDrawObjects.
    if (mExtent.options & kScalePerOwner) {
        if (!context)
            return nullptr;
        ZUtils::Ptr<ZUtils::Unknown> owner;
        context->getOwner(owner.put());
        return &mByOwner[owner.get()];
    }
    // With a fixed extent of 512 by 256 and scale 0, every context gets the key (512, 256) and so
    // the same pair. With scale 0.5 and a context of 1920 by 1080 the key is (1920, 1080), the
    // context's extent before scaling.
    std::pair<int32_t, int32_t> key(mExtent.x, mExtent.y);
    if (mExtent.scale > 0.0f && (!context || ZUtils::failed(context->getExtent(key.first, key.second))))
        return nullptr;
    // Indexing adds an empty pair for a new key. Callers therefore test front to learn whether the
    // device textures exist.
    return &mByExtent[key];
}

ZUtils::Result RenderTextureImpl::createDeviceObjects(ZDraw::Renderer* device, RenderContext* context,
                                                      DevicePair& entry)
{
    if (!device)
        return ZUtils::kFailure;
    // A filled pair is kept as it is, so the method can also be called just to get the missing
    // sampler made.
    if (!entry.front) {
        uint32_t width = 0, height = 0;
        if (ZUtils::failed(mExtent.resolve(context, width, height)))
            return ZUtils::kFailure;
        ZUtils::Ptr<ZImageTools::PixelFormat> format = deviceFormat();
        const uint32_t writable = mSettings.unorderedAccess ? 1 : 0;
        ZUtils::Result result =
            device->createRenderTexture(format.get(), width, height, mLevels, writable, entry.front.put());
        if (ZUtils::failed(result))
            return result;
        if (mDoubleBuffered) {
            result = device->createRenderTexture(format.get(), width, height, mLevels, writable, entry.back.put());
            // Front is given up again so that the pair is either complete or empty. If it stayed,
            // later calls would take the pair as made and getLevelDrawBuffer would find no back
            // texture.
            if (ZUtils::failed(result)) {
                entry.front = nullptr;
                return result;
            }
        }
        // New textures are cleared level by level, so sampling before the first draw does not show
        // undefined contents. The back entry is null without double buffering and is skipped.
        for (ZDraw::RenderTexture* made : {entry.front.get(), entry.back.get()})
            if (made)
                clearSurfaces(device, mFormatId, mLevels, [made](uint32_t level, ZDraw::Buffer** surface) {
                    return made->getLevelBuffer(level, surface);
                });
    }
    // One sampler serves all the pairs. releaseDrawObjects leaves it alone, so it is normally made
    // once and afterwards only pointed at other textures.
    if (!mSampler) {
        ZUtils::Result result = mSettings.makeSampler(device, mSampler);
        if (ZUtils::failed(result))
            return result;
        listAsDynamic();
    }
    return mSampler->setTexture(entry.front.get());
}

ZUtils::Result RenderTextureImpl::getDrawTexture(ZDraw::Renderer* device, RenderContext* context, ZDraw::Sampler** out)
{
    *out = nullptr;
    DevicePair* entry = entryFor(context);
    if (!entry)
        return ZUtils::kFailure;
    // The sampler may exist while this context's pair is still empty, for example when another
    // context drew first, so both are tested.
    if (!mSampler || !entry->front) {
        ZUtils::Result result = createDeviceObjects(device, context, *entry);
        if (ZUtils::failed(result))
            return result;
    }
    // Needed even when nothing was created: the shared sampler may still show the front texture of
    // another context's pair.
    ZUtils::Result result = mSampler->setTexture(entry->front.get());
    if (ZUtils::failed(result))
        return result;
    *out = ZUtils::Ptr<ZDraw::Sampler>(mSampler).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::update(RenderContext* context, ZDraw::Renderer*)
{
    // Only a texture with a pair per owner or per context extent has to be pointed anew when the
    // context changes. With a fixed extent there is a single pair, and the sampler already shows
    // it.
    if (!context || !mSampler || !((mExtent.options & kScalePerOwner) || mExtent.scale > 0.0f))
        return ZUtils::kSuccess;
    DevicePair* entry = entryFor(context);
    // Does not create anything: a context whose pair is still empty is left to getDrawTexture.
    return entry && entry->front ? mSampler->setTexture(entry->front.get()) : ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::getLevelDrawBuffer(ZDraw::Renderer* device, RenderContext* context, uint32_t level,
                                                     ZDraw::Buffer** out)
{
    *out = nullptr;
    DevicePair* entry = entryFor(context);
    if (!entry)
        return ZUtils::kFailure;
    if (!entry->front) {
        ZUtils::Result result = createDeviceObjects(device, context, *entry);
        if (ZUtils::failed(result))
            return result;
    }
    // Drawing goes to the back texture so that the sampler can go on showing the finished front
    // one until flip.
    ZDraw::RenderTexture* texture = mDoubleBuffered ? entry->back.get() : entry->front.get();
    return texture ? texture->getLevelBuffer(level, out) : ZUtils::kFailure;
}

ZUtils::Result RenderTextureImpl::flip(RenderContext* context)
{
    if (!mDoubleBuffered)
        return ZUtils::kFailure;
    // Without a sampler nothing has been shown yet, so there is nothing to exchange and the call
    // counts as done.
    if (!mSampler)
        return ZUtils::kSuccess;
    DevicePair* entry = entryFor(context);
    if (!entry)
        return ZUtils::kFailure;
    // The texture just drawn becomes the one sampled, and the former front becomes the next one to
    // draw into. The sampler holds a texture, not the pair, so it must be told about the exchange.
    if (entry->front && entry->back) {
        std::swap(entry->front, entry->back);
        return mSampler->setTexture(entry->front.get());
    }
    // An empty pair is filled instead of swapped, on the device the sampler came from, since the
    // caller passes none.
    ZUtils::Ptr<ZDraw::Renderer> device;
    mSampler->getRenderer(device.put());
    return createDeviceObjects(device.get(), context, *entry);
}

ZUtils::Result RenderTextureImpl::recreate(RenderContext* context)
{
    // The device is looked up before anything is released, so a failure here leaves the present
    // textures in place.
    ZUtils::Ptr<ZDraw::Renderer> device = drawDeviceOf(context, mSampler.get());
    if (!device)
        return ZUtils::kFailure;
    // Must come before entryFor: the release clears the maps, and an entry fetched earlier would
    // dangle.
    releaseDrawObjects();
    DevicePair* entry = entryFor(context);
    return entry ? createDeviceObjects(device.get(), context, *entry) : ZUtils::kFailure;
}

ZUtils::Result RenderTextureImpl::releaseDrawObjects()
{
    // Drops the pairs of all contexts, not just the current one. They are made again one by one as
    // each context next draws or samples.
    mByExtent.clear();
    mByOwner.clear();
    postLevelBuffersChanged(mLevels);
    return ZUtils::kSuccess;
}

// Stored form ---------------------------------------------------------------------------

ZUtils::Result RenderTextureImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kRenderTextureVersion)
        return ZUtils::kFailure;
    // The same calls read and write, as the codec directs. Fields added in later versions come
    // last behind a version test, so older data still reads; a new field needs a higher
    // kRenderTextureVersion and its own test.
    ZUtils::Result result = codeSettings(codec, mSettings, mFormatId);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("extentX", &mExtent.x);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("extentY", &mExtent.y);
    // The level count is stored in 16 bits.
    uint16_t levels = uint16_t(mLevels);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("levels", &levels);
    // The 16-bit copy goes back only after a successful read, so writing never changes mLevels.
    if (ZUtils::succeeded(result) && codec->isReading())
        mLevels = levels;
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("extentScale", &mExtent.scale);
    if (ZUtils::succeeded(result))
        result = codec->codeBool("doubleBuffered", &mDoubleBuffered);
    if (ZUtils::succeeded(result))
        result = codeBuffers(codec, mBuffers);
    // Data of version 1 ends before this field and data of version 2 before the next one; reading
    // it leaves those settings at the values they had.
    if (ZUtils::succeeded(result) && version >= 2)
        result = codec->codeUInt32("scaleOptions", &mExtent.options);
    if (ZUtils::succeeded(result) && version >= 3)
        result = codec->codeBool("unorderedAccess", &mSettings.unorderedAccess);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

// The render cube texture ----------------------------------------------------------------

RenderCubeTextureImpl::RenderCubeTextureImpl(ZUtils::Unknown* outer) : DrawnTexture(outer, ZImageTools::kFormatRGBA8) {}

RenderCubeTextureImpl::~RenderCubeTextureImpl()
{
    unbindBuffers();
}

void RenderCubeTextureImpl::unbindBuffers()
{
    // Each face has its own list of level buffers. setLevels runs this before it refills the
    // lists, and the destructor before they are destroyed.
    for (auto& face : mBuffers)
        unbindLevelBuffers<RenderCubeTextureBufferImpl>(face, this);
}

ZUtils::Result RenderCubeTextureImpl::setFormat(ZImageTools::PixelFormat* format)
{
    return takeFormat(format);
}

ZUtils::Result RenderCubeTextureImpl::setUnorderedAccess(bool on)
{
    // As for the 2D texture, the flag only takes effect when a device texture is created, so a
    // change drops the present ones.
    return changeUnorderedAccess(on) ? releaseDrawObjects() : ZUtils::kSuccess;
}

ZUtils::Result RenderCubeTextureImpl::setEdge(uint16_t edge)
{
    if (edge == mEdge)
        return ZUtils::kSuccess;
    // The edge is fixed when a cube texture is created, so the old textures can't be kept for a
    // new size.
    releaseDrawObjects();
    mEdge = edge;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result RenderCubeTextureImpl::setDoubleBuffered(bool on)
{
    if (on == mDoubleBuffered)
        return ZUtils::kSuccess;
    mDoubleBuffered = on;
    markModified();
    if (mSampler)
        releaseDrawObjects();
    return ZUtils::kSuccess;
}

ZUtils::Result RenderCubeTextureImpl::setLevels(uint32_t levels)
{
    if (levels == mLevels)
        return ZUtils::kSuccess;
    mLevels = uint16_t(levels);
    releaseDrawObjects();
    unbindBuffers();
    // Makes a full set of level buffers for each face and tells every buffer its face number,
    // which the position in the list alone would give only as a level.
    for (uint32_t face = 0; face < kFaces; ++face) {
        ZUtils::Result result = makeLevelBuffers<RenderCubeTextureBufferImpl>(
            static_cast<RenderCubeTexture*>(this), CRenderCubeTextureBuffer::kCLSID, levels, mBuffers[face],
            [face](RenderCubeTextureBuffer& buffer) { return buffer.setFace(face); });
        if (ZUtils::failed(result))
            return result;
    }
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result RenderCubeTextureImpl::getBuffer(uint32_t level, uint32_t face, RenderBuffer** out)
{
    *out = nullptr;
    // The face is tested first because it indexes a plain array of six lists; only then may the
    // size of that list be read.
    if (face >= kFaces || level >= mBuffers[face].size())
        return ZUtils::kFailure;
    return levelRenderBuffer<RenderCubeTextureBufferImpl>(mBuffers[face][level], static_cast<RenderCubeTexture*>(this),
                                                          out);
}

// The edge does not depend on a render context, so one front and back pair serves all contexts and
// no map of pairs is needed here.
ZUtils::Result RenderCubeTextureImpl::createDeviceObjects(ZDraw::Renderer* device)
{
    if (mFront)
        return ZUtils::kSuccess;
    if (!device)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZImageTools::PixelFormat> format = deviceFormat();
    const uint32_t writable = mSettings.unorderedAccess ? 1 : 0;
    ZUtils::Result result = device->createCubeRenderTexture(format.get(), mEdge, mLevels, writable, mFront.put());
    if (ZUtils::succeeded(result) && mDoubleBuffered)
        result = device->createCubeRenderTexture(format.get(), mEdge, mLevels, writable, mBack.put());
    if (ZUtils::failed(result))
        return result;
    if (!mSampler) {
        result = mSettings.makeSampler(device, mSampler);
        if (ZUtils::failed(result))
            return result;
        listAsDynamic();
    }
    result = mSampler->setTexture(mFront.get());
    // The surfaces are numbered through face by face. With 3 levels there are 18, and number 7 is
    // face 7 / 3 = 2, level 7 % 3 = 1. With 0 levels clearSurfaces returns before the division is
    // reached.
    for (ZDraw::CubeRenderTexture* made : {mFront.get(), mBack.get()})
        if (made)
            clearSurfaces(device, mFormatId, kFaces * mLevels, [this, made](uint32_t i, ZDraw::Buffer** surface) {
                return made->getLevelBuffer(i / mLevels, i % mLevels, surface);
            });
    return result;
}

ZUtils::Result RenderCubeTextureImpl::getDrawTexture(ZDraw::Renderer* device, RenderContext*, ZDraw::Sampler** out)
{
    *out = nullptr;
    // The sampler is not pointed anew as in the 2D texture: there is only one front texture, and
    // createDeviceObjects and flip set it whenever it changes.
    if (!mSampler || !mFront) {
        ZUtils::Result result = createDeviceObjects(device);
        if (ZUtils::failed(result))
            return result;
    }
    *out = ZUtils::Ptr<ZDraw::Sampler>(mSampler).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result RenderCubeTextureImpl::getLevelDrawBuffer(ZDraw::Renderer* device, RenderContext*, uint32_t level,
                                                         uint32_t face, ZDraw::Buffer** out)
{
    *out = nullptr;
    if (!mFront) {
        ZUtils::Result result = createDeviceObjects(device);
        if (ZUtils::failed(result))
            return result;
    }
    // With double buffering the faces are drawn in the back texture and become visible to the
    // sampler at the next flip.
    ZDraw::CubeRenderTexture* texture = mDoubleBuffered ? mBack.get() : mFront.get();
    return texture ? texture->getLevelBuffer(face, level, out) : ZUtils::kFailure;
}

ZUtils::Result RenderCubeTextureImpl::flip()
{
    if (!mDoubleBuffered)
        return ZUtils::kFailure;
    if (!mSampler)
        return ZUtils::kSuccess;
    // Exchanges all six faces and their levels at once, then points the sampler at the new front.
    std::swap(mFront, mBack);
    return mSampler->setTexture(mFront.get());
}

ZUtils::Result RenderCubeTextureImpl::recreate(RenderContext* context)
{
    ZUtils::Ptr<ZDraw::Renderer> device = drawDeviceOf(context, mSampler.get());
    if (!device)
        return ZUtils::kFailure;
    // createDeviceObjects returns at once while a front texture exists, so without this release
    // nothing would be made anew.
    releaseDrawObjects();
    return createDeviceObjects(device.get());
}

ZUtils::Result RenderCubeTextureImpl::releaseDrawObjects()
{
    // The sampler is kept; the next createDeviceObjects points it at the new front texture.
    mFront = nullptr;
    mBack = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result RenderCubeTextureImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Version 0 is refused here as well as versions newer than this build writes.
    if (version < 1 || version > kRenderTextureVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = codeSettings(codec, mSettings, mFormatId);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("edge", &mEdge);
    // The level count is a 16-bit member here, so it is coded directly, without the copy the 2D
    // texture needs.
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("levels", &mLevels);
    if (ZUtils::succeeded(result))
        result = codec->codeBool("doubleBuffered", &mDoubleBuffered);
    // Data of version 1 holds the level buffers of a single face, later versions those of all six.
    // Reading six lists from version 1 data would run past what was stored.
    const uint32_t faces = version == 1 ? 1 : kFaces;
    for (uint32_t face = 0; face < faces && ZUtils::succeeded(result); ++face)
        result = codeBuffers(codec, mBuffers[face]);
    if (ZUtils::succeeded(result) && version >= 3)
        result = codec->codeBool("unorderedAccess", &mSettings.unorderedAccess);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace ZRender
