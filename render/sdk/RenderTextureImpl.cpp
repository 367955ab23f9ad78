/*
 * Keeps the settings of a texture that is drawn into and makes its device textures when they are
 * first asked for. Each request goes through entryFor, which picks a front and back pair by extent
 * or by context owner, and createDeviceObjects fills the pair if it is empty. One sampler serves
 * all pairs, so it is pointed at the right front texture whenever a context is about to use it.
 * Changes that affect the device textures go through releaseDrawObjects, which empties both maps,
 * and the next request builds them again from the current settings.
 */
#include "RenderTextureImpl.h"

#include "RenderBufferImpl.h"
#include "RenderLog.h"
#include "ShaderSupport.h"
#include "zdraw/Renderer.h"
#include "zdraw/States.h"
#include "zimagetools/ImageTools.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Storable.h"

namespace ZRender {

namespace {

// The newest stored form that persist accepts. A new field needs a higher number here and its own
// version test at the end of persist.
constexpr uint32_t kVersion = 3;
constexpr uint32_t kWeakReferenceFlags = 10;

// Decides how clearLevels attaches and clears a level. A format that is not listed here is treated
// as colour.
bool isDepthFormat(const ZUtils::UUID& id)
{
    return id == ZImageTools::kFormatD16 || id == ZImageTools::kFormatD24S8;
}

} // namespace

RenderTextureImpl::RenderTextureImpl(ZUtils::Unknown* outer)
    : ImplementAggregatable(outer), mFormatId(ZImageTools::kFormatRGBA8)
{
    // Creation may leave the manager null, which is why its uses are guarded by a test.
    mManager.create(CRenderManager::kCLSID);
}

RenderTextureImpl::~RenderTextureImpl()
{
    // A level buffer may be held elsewhere and outlive the texture. A plain one refers back
    // without holding a reference, so the link has to be cut before the texture goes.
    for (auto& buffer : mBuffers)
        if (auto* level = dynamic_cast<RenderTextureBufferImpl*>(buffer.get()))
            level->unbindOwner(this);
    // Mirrors createDeviceObjects, which registers the texture when it makes the sampler. Without
    // a sampler there was no registration.
    if (mSampler && mManager)
        mManager->removeDynamicTexture(this);
}

void RenderTextureImpl::markModified()
{
    // The ZRender:: prefix is needed because the member of the same name hides the free function.
    ZRender::markModified(static_cast<RenderTexture*>(this));
}

// Sampler settings ------------------------------------------------------------------------

ZUtils::Result RenderTextureImpl::setFilter(uint32_t minification, uint32_t magnification)
{
    mSettings.minFilter = uint16_t(minification);
    mSettings.magFilter = uint16_t(magnification);
    markModified();
    return mSampler ? mSampler->setFilter(mSettings.minFilter, mSettings.magFilter) : ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::getFilter(uint32_t& minification, uint32_t& magnification)
{
    minification = mSettings.minFilter;
    magnification = mSettings.magFilter;
    return ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::setAnisotropy(uint32_t anisotropy)
{
    mSettings.anisotropy = anisotropy;
    markModified();
    return mSampler ? mSampler->setMaxAnisotropy(anisotropy) : ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::setWrap(uint32_t x, uint32_t y)
{
    mSettings.wrapX = uint16_t(x);
    mSettings.wrapY = uint16_t(y);
    markModified();
    return mSampler ? mSampler->setAddressMode(mSettings.wrapX, mSettings.wrapY, 2) : ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::getWrap(uint32_t& x, uint32_t& y)
{
    x = mSettings.wrapX;
    y = mSettings.wrapY;
    return ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::setBorderColor(const ZDraw::Vec4f& color)
{
    mSettings.borderColor = color;
    markModified();
    return mSampler ? mSampler->setBorderColor(color.x, color.y, color.z, color.w) : ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::getBorderColor(ZDraw::Vec4f& color)
{
    color = mSettings.borderColor;
    return ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::setUnorderedAccess(bool on)
{
    if (on == mSettings.unorderedAccess)
        return ZUtils::kSuccess;
    // Unlike the sampler settings, this one is an argument to createRenderTexture, so existing
    // textures cannot take it over and have to be made again.
    mSettings.unorderedAccess = on;
    markModified();
    return releaseDrawObjects();
}

// Settings of the render texture -----------------------------------------------------------

ZUtils::Result RenderTextureImpl::getFormat(ZImageTools::PixelFormat** out)
{
    *out = nullptr;
    // Only the class id of the format is kept. Each call makes a format object from it, and the
    // out pointer stays null if that does not work.
    ZUtils::PtrBase::createInstance(mFormatId, nullptr, ZImageTools::PixelFormat::kIID,
                                    reinterpret_cast<void**>(out));
    return ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::setFormat(ZImageTools::PixelFormat* format)
{
    if (!format)
        return ZUtils::kFailure;
    // The class id is written straight into mFormatId, and the device textures made with the
    // former format are dropped only when that succeeds.
    ZUtils::Result result = format->getClassId(mFormatId);
    return ZUtils::failed(result) ? result : releaseDrawObjects();
}

ZUtils::Result RenderTextureImpl::setExtent(int32_t width, int32_t height)
{
    const uint16_t x = uint16_t(width), y = uint16_t(height);
    // The scale is part of the test because a fixed extent also switches scaling off. A new
    // texture has extent 0 by 0 and scale 1, so setExtent(0, 0) is still a change.
    if (x == mExtentX && y == mExtentY && mExtentScale == 0.0f)
        return ZUtils::kSuccess;
    mExtentX = x;
    mExtentY = y;
    mExtentScale = 0.0f;
    markModified();
    return releaseDrawObjects();
}

ZUtils::Result RenderTextureImpl::getExtent(int32_t& width, int32_t& height)
{
    width = mExtentX;
    height = mExtentY;
    return ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::setExtentScale(float scale)
{
    if (scale == mExtentScale)
        return ZUtils::kSuccess;
    // A scale above zero makes the size follow the context. Setting it to 0 returns to the fixed
    // extent, which is still stored in mExtentX and mExtentY.
    mExtentScale = scale;
    markModified();
    return releaseDrawObjects();
}

ZUtils::Result RenderTextureImpl::setScaleOptions(uint32_t options)
{
    if (options == mScaleOptions)
        return ZUtils::kSuccess;
    // The options choose between the two maps in entryFor and take part in the scaled size, so
    // pairs made under the old options no longer fit.
    mScaleOptions = options;
    return releaseDrawObjects();
}

ZUtils::Result RenderTextureImpl::setDoubleBuffered(bool on)
{
    if (on == mDoubleBuffered)
        return ZUtils::kSuccess;
    // Existing pairs were made with or without a back texture according to the old value, so they
    // are dropped.
    mDoubleBuffered = on;
    markModified();
    return releaseDrawObjects();
}

// Level buffers ----------------------------------------------------------------------------

ZUtils::Result RenderTextureImpl::makeLevelBuffer(uint32_t level, ZUtils::Ptr<RenderTextureBuffer>& out)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::succeeded(stored.query(static_cast<RenderTexture*>(this))))
        stored->getDatabase(database.put());
    if (database) {
        ZStore::CDatabaseManager databases;
        // The texture is passed along so that the buffer is created in relation to it. A stored
        // buffer is tied to the texture through its public setTexture, a plain one through
        // bindOwner.
        ZUtils::Result result =
            databases ? databases->createObject(static_cast<RenderTexture*>(this), nullptr,
                                                CRenderTextureBuffer::kCLSID, RenderTextureBuffer::kIID, out.putVoid())
                      : ZUtils::kFailure;
        if (ZUtils::failed(result))
            return result;
        out->setTexture(this);
    } else {
        ZUtils::Ptr<RenderTextureBufferImpl> plain = ZUtils::make<RenderTextureBufferImpl>(nullptr);
        if (!plain)
            return ZUtils::kFailure;
        plain->bindOwner(this);
        out = static_cast<RenderTextureBuffer*>(plain.get());
    }
    return out->setLevel(level);
}

ZUtils::Result RenderTextureImpl::setLevels(uint32_t levels)
{
    if (levels == mLevels)
        return ZUtils::kSuccess;
    // Runs while mLevels and mBuffers still describe the old levels, so that the old buffers get
    // their change notice. After the clear below they could no longer be reached.
    releaseDrawObjects();
    // The old buffers may live on in other hands, so they lose their link to this texture before
    // the list lets go of them.
    for (auto& buffer : mBuffers)
        if (auto* level = dynamic_cast<RenderTextureBufferImpl*>(buffer.get()))
            level->unbindOwner(this);
    mLevels = uint16_t(levels);
    mBuffers.clear();
    for (uint32_t level = 0; level < levels; ++level) {
        ZUtils::Ptr<RenderTextureBuffer> buffer;
        ZUtils::Result result = makeLevelBuffer(level, buffer);
        if (ZUtils::failed(result))
            return result;
        mBuffers.emplace_back(buffer.get());
    }
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::getBuffer(uint32_t level, RenderBuffer** out)
{
    *out = nullptr;
    // Both bounds are tested because mLevels and the list are stored separately, and persist
    // leaves out references it cannot read. A loaded reference has only an identity until
    // resolve() finds the object.
    if (level >= mLevels || level >= mBuffers.size() || ZUtils::failed(mBuffers[level].resolve()) ||
        !mBuffers[level].get())
        return ZUtils::kFailure;
    return mBuffers[level]->queryInterface(RenderBuffer::kIID, reinterpret_cast<void**>(out));
}

// Device objects ---------------------------------------------------------------------------

RenderTextureImpl::DevicePair* RenderTextureImpl::entryFor(RenderContext* context)
{
    if (mScaleOptions & kScalePerOwner) {
        if (!context)
            return nullptr;
        ZUtils::Ptr<ZUtils::Unknown> owner;
        context->getOwner(owner.put());
        // Contexts with the same owner share one pair even if their extents differ. The pair keeps
        // the size it was first made with.
        return &mByOwner[owner.get()];
    }
    // With a fixed extent of 512 by 256 each context gets the key (512, 256) and so the same pair.
    // With a scale of 0.5 and a context of 1920 by 1080 the key is (1920, 1080): it holds the
    // context's extent before scaling, and contexts of equal size share a pair.
    std::pair<int32_t, int32_t> key(mExtentX, mExtentY);
    if (mExtentScale > 0.0f && (!context || ZUtils::failed(context->getExtent(key.first, key.second))))
        return nullptr;
    return &mByExtent[key];
}

// Clears each level to zero through the device, which means borrowing its render target and clear
// colour. Both are put back before returning, also when a step fails.
ZUtils::Result RenderTextureImpl::clearLevels(ZDraw::Renderer* device, ZDraw::RenderTexture* texture)
{
    if (mLevels == 0)
        return ZUtils::kSuccess;
    const bool depth = isDepthFormat(mFormatId);
    const uint32_t kind = depth ? kDepthAttachment : kColorAttachment;
    const uint32_t flag = depth ? ZDraw::kClearDepth : ZDraw::kClearColor;
    // The caller may be in the middle of drawing, so the current target and clear colour are read
    // before anything is changed.
    ZUtils::Ptr<ZDraw::RenderTarget> saved;
    device->getRenderTarget(saved.put());
    ZDraw::Vec4f clearColor;
    device->getState(ZDraw::StateClearColor, 0, clearColor);
    device->setState(ZDraw::StateClearColor, 0, ZDraw::Vec4f(0.0f));
    ZUtils::Result result = ZUtils::kSuccess;
    for (uint32_t level = 0; level < mLevels && ZUtils::succeeded(result); ++level) {
        // A target of its own per level: a target takes the extent of its first buffer.
        ZUtils::Ptr<ZDraw::RenderTarget> target;
        ZUtils::Ptr<ZDraw::Buffer> surface;
        result = device->createRenderTarget(target.put());
        if (ZUtils::succeeded(result))
            result = texture->getLevelBuffer(level, surface.put());
        if (ZUtils::succeeded(result))
            result = target->attach(kind, 0, surface.get());
        if (ZUtils::succeeded(result))
            result = device->setRenderTarget(target.get());
        if (ZUtils::succeeded(result))
            result = device->clear(flag);
        // Done on each pass, failed or not, so that the level's own target is no longer set on the
        // device when it goes out of scope.
        device->setRenderTarget(saved.get());
    }
    device->setState(ZDraw::StateClearColor, 0, clearColor);
    return result;
}

// Fills in only what is missing: the pair if it has no front, then the sampler if there is none. A
// call that failed at the sampler can therefore be repeated without making the textures again.
ZUtils::Result RenderTextureImpl::createDeviceObjects(ZDraw::Renderer* device, RenderContext* context,
                                                      DevicePair& entry)
{
    if (!device)
        return ZUtils::kFailure;
    if (!entry.front) {
        uint32_t width = mExtentX, height = mExtentY;
        if (mExtentScale > 0.0f) {
            int32_t contextWidth = 0, contextHeight = 0;
            // A scaled texture has no size of its own, so it cannot be made without a context that
            // reports an extent.
            if (!context || ZUtils::failed(context->getExtent(contextWidth, contextHeight)))
                return ZUtils::kFailure;
            scaledExtent(contextWidth, contextHeight, mExtentScale, mScaleOptions, width, height);
        }
        ZUtils::Ptr<ZImageTools::PixelFormat> format;
        getFormat(format.put());
        const uint32_t writable = mSettings.unorderedAccess ? 1 : 0;
        ZUtils::Result result =
            device->createRenderTexture(format.get(), width, height, mLevels, writable, entry.front.put());
        if (ZUtils::failed(result))
            return result;
        if (mDoubleBuffered) {
            result = device->createRenderTexture(format.get(), width, height, mLevels, writable, entry.back.put());
            if (ZUtils::failed(result)) {
                // A front texture marks the pair as complete. Dropping it after the back one
                // failed makes the next call try both again instead of using a half-made pair.
                entry.front = nullptr;
                return result;
            }
        }
        // New textures may be sampled or flipped before anything is drawn into them, so both start
        // out cleared.
        clearLevels(device, entry.front.get());
        if (entry.back)
            clearLevels(device, entry.back.get());
    }
    // The sampler outlives the pairs: releaseDrawObjects keeps it, so this step and the
    // registration with the manager are not repeated after each change of settings.
    if (!mSampler) {
        ZUtils::Result result = mSettings.makeSampler(device, mSampler);
        if (ZUtils::failed(result))
            return result;
        if (mManager)
            mManager->addDynamicTexture(this, &mManagerHandle);
    }
    return mSampler->setTexture(entry.front.get());
}

ZUtils::Result RenderTextureImpl::getDrawTexture(ZDraw::Renderer* device, RenderContext* context,
                                                 ZDraw::Sampler** out)
{
    *out = nullptr;
    DevicePair* entry = entryFor(context);
    if (!entry)
        return ZUtils::kFailure;
    // The sampler may exist while this context's pair is still empty, for instance after a change
    // of extent or for a context of a new size, so both are tested.
    if (!mSampler || !entry->front) {
        ZUtils::Result result = createDeviceObjects(device, context, *entry);
        if (ZUtils::failed(result))
            return result;
    }
    // Needed even when nothing was created, because the shared sampler may still point at the pair
    // of another context.
    ZUtils::Result result = mSampler->setTexture(entry->front.get());
    if (ZUtils::failed(result))
        return result;
    *out = ZUtils::Ptr<ZDraw::Sampler>(mSampler).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result RenderTextureImpl::update(RenderContext* context, ZDraw::Renderer*)
{
    // Only scaled or per-owner textures have more than one pair to choose from. With a fixed
    // extent the sampler already points at the single pair.
    if (!context || !mSampler || !((mScaleOptions & kScalePerOwner) || mExtentScale > 0.0f))
        return ZUtils::kSuccess;
    DevicePair* entry = entryFor(context);
    // An empty pair is left alone here. getDrawTexture or getLevelDrawBuffer will fill it when the
    // context needs it.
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
    // Drawing goes to the back texture of a double-buffered pair, so the front one can be sampled
    // at the same time. The new content shows only after flip().
    ZDraw::RenderTexture* texture = mDoubleBuffered ? entry->back.get() : entry->front.get();
    return texture ? texture->getLevelBuffer(level, out) : ZUtils::kFailure;
}

ZUtils::Result RenderTextureImpl::flip(RenderContext* context)
{
    if (!mDoubleBuffered)
        return ZUtils::kFailure;
    // Without a sampler createDeviceObjects has not yet run to its end, so there is nothing on
    // show to exchange.
    if (!mSampler)
        return ZUtils::kSuccess;
    DevicePair* entry = entryFor(context);
    if (!entry)
        return ZUtils::kFailure;
    if (entry->front && entry->back) {
        // Only the pair of this context is exchanged, and the sampler must follow because it still
        // points at the texture that is now the back one.
        std::swap(entry->front, entry->back);
        return mSampler->setTexture(entry->front.get());
    }
    // The pair is empty, as after releaseDrawObjects. The sampler is still there to supply the
    // device, and a fresh pair needs no exchange since both sides are cleared.
    ZUtils::Ptr<ZDraw::Renderer> device;
    mSampler->getRenderer(device.put());
    return createDeviceObjects(device.get(), context, *entry);
}

ZUtils::Result RenderTextureImpl::recreate(RenderContext* context)
{
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (context)
        context->getRenderer(device.put());
    else if (mSampler)
        mSampler->getRenderer(device.put());
    // The device is found before anything is released, so a call without one leaves the existing
    // textures in place.
    if (!device)
        return ZUtils::kFailure;
    releaseDrawObjects();
    // Asked for only after the release, which would have destroyed an entry fetched earlier.
    DevicePair* entry = entryFor(context);
    return entry ? createDeviceObjects(device.get(), context, *entry) : ZUtils::kFailure;
}

// Drops the pairs of all contexts, not just the current one. The sampler and the registration with
// the manager stay.
ZUtils::Result RenderTextureImpl::releaseDrawObjects()
{
    mByExtent.clear();
    mByOwner.clear();
    for (uint32_t level = 0; level < mLevels; ++level) {
        ZUtils::Ptr<RenderBuffer> buffer;
        // Users of a level buffer may hold on to the old device surface, so each buffer that can
        // be reached posts a change. Levels whose buffer does not resolve are skipped.
        if (ZUtils::succeeded(getBuffer(level, buffer.put())))
            postBufferChanged(buffer.get());
    }
    return ZUtils::kSuccess;
}

// Stored form ---------------------------------------------------------------------------

ZUtils::Result RenderTextureImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CRenderTexture::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

// One sequence of calls serves both reading and writing, so the order of the fields is the stored
// form and must not change. After a failure the remaining steps are skipped.
ZUtils::Result RenderTextureImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = codec->codeUInt16("minFilter", &mSettings.minFilter);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("magFilter", &mSettings.magFilter);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("anisotropy", &mSettings.anisotropy);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("wrapX", &mSettings.wrapX);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("wrapY", &mSettings.wrapY);
    if (ZUtils::succeeded(result))
        result = codec->codeVec4f("borderColor", &mSettings.borderColor);
    if (ZUtils::succeeded(result))
        result = codec->codeUUID("formatID", &mFormatId);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("extentX", &mExtentX);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("extentY", &mExtentY);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("levels", &mLevels);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("extentScale", &mExtentScale);
    if (ZUtils::succeeded(result))
        result = codec->codeBool("doubleBuffered", &mDoubleBuffered);
    if (ZUtils::succeeded(result))
        result = codec->beginGroup("buffers");
    // When writing, this is the count to store. When reading, codeSizeT replaces it with the
    // stored count, which then drives the loop below.
    size_t size = mBuffers.size();
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        mBuffers.clear();
        for (size_t i = 0; i < size; ++i) {
            uint32_t oid = 0;
            ZUtils::UUID database;
            if (ZUtils::succeeded(codec->codeWeakReference("element", &oid, &database, kWeakReferenceFlags))) {
                mBuffers.emplace_back();
                // Only the identity is set while loading. The buffer object itself is looked up
                // later by resolve() in getBuffer, so it need not be loaded yet.
                mBuffers.back().setIdentity(oid, database);
            }
        }
    } else {
        for (auto& buffer : mBuffers) {
            uint32_t oid = buffer.oid();
            ZUtils::UUID database = buffer.databaseId();
            result = codec->codeWeakReference("element", &oid, &database, kWeakReferenceFlags);
            if (ZUtils::failed(result))
                return result;
        }
    }
    result = codec->endGroup("buffers");
    // Later fields follow the buffer group so that older data stays readable: version 1 ends here,
    // version 2 adds scaleOptions and version 3 adds unorderedAccess as well. A field missing from
    // older data keeps the value the object already has.
    if (ZUtils::succeeded(result) && version >= 2)
        result = codec->codeUInt32("scaleOptions", &mScaleOptions);
    if (ZUtils::succeeded(result) && version >= 3)
        result = codec->codeBool("unorderedAccess", &mSettings.unorderedAccess);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace ZRender
