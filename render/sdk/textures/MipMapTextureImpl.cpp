// The mip-map texture: levels (and cube faces) held as media objects, loaded on the
// work queue into a device texture.
//
// What is where: construction and the name; sampler settings; levels, faces, the
// first load, the minimum level and the priority, the image sources and the format;
// loading (the device texture, the loaders queued, the base level, the work queue's
// answers); the stored form.
#include "MipMapTextureImpl.h"

#include <algorithm>

#include "CacheSource.h"
#include "RenderLog.h"
#include "ShaderSupport.h"
#include "StoredForms.h"
#include "TextureLoaders.h"
#include "zdraw/Renderer.h"
#include "zio/StoredVersion.h"
#include "zio/URIManager.h"
#include "zrender/RenderContext.h"

namespace ZRender {

namespace {

constexpr uint32_t kMipMapStoredFlags = 1;
// Device answers to a texture it cannot make: too big, and too small for the format.
constexpr ZUtils::Result kTextureTooBig = ZUtils::resultCode(0x80040304);
constexpr ZUtils::Result kTextureTooSmall = ZUtils::resultCode(0x80040305);

uint32_t levelExtent(uint32_t extent, uint32_t level)
{
    // Shifting a 32-bit value by 32 or more is undefined, hence the test. The result never falls
    // below 1: an extent of 256 gives 32 at level 3, and 1 at level 8 and at every level after it.
    return std::max<uint32_t>(level < 32 ? extent >> level : 0, 1);
}

} // namespace

MipMapTextureImpl::MipMapTextureImpl(ZUtils::Unknown* outer, uint32_t faces)
    : SampledTexture(outer), mFaceCount(std::min(faces, kCubeFaces))
{
    mManager.create(CRenderManager::kCLSID);
}

ZUtils::Result MipMapTextureImpl::ndQueryInterface(const ZUtils::UUID& id, void** out)
{
    // The class implements CubeTexture for both kinds of texture, so one that is not a cube has to
    // deny the interface here, before the base would hand it out.
    if (!isCube() && id == CubeTexture::kIID) {
        *out = nullptr;
        return ZUtils::kNoInterface;
    }
    return SampledTexture::ndQueryInterface(id, out);
}

MipMapTextureImpl::~MipMapTextureImpl()
{
    // The manager and the work queue both know this object by its address, so the entry is removed
    // and a running load cancelled before the members go.
    if (mEntry && mManager)
        mManager->removeTexture(this, mEntry);
    cancelLoad();
}

void MipMapTextureImpl::markModified()
{
    ZRender::markModified(static_cast<MipMapTexture*>(this));
}

const char* MipMapTextureImpl::name()
{
    const char* stored = objectName(static_cast<MipMapTexture*>(this));
    // Callers print the name with %s, so a texture without one gives an empty string and not null.
    return stored ? stored : "";
}

// Sampler settings ------------------------------------------------------------------------

ZUtils::Result MipMapTextureImpl::setUnorderedAccess(bool on)
{
    if (on == mSettings.unorderedAccess)
        return ZUtils::kSuccess;
    mSettings.unorderedAccess = on;
    markModified();
    // The flag is an argument of creating the device texture and cannot be changed on an existing
    // one. With sampler and texture dropped, the next getDrawTexture loads again with the new
    // flag.
    forgetDeviceObjects();
    return ZUtils::kSuccess;
}

// Levels --------------------------------------------------------------------------------

uint32_t MipMapTextureImpl::levelWidth(uint32_t level) const
{
    return levelExtent(width(), level);
}

uint32_t MipMapTextureImpl::levelHeight(uint32_t level) const
{
    return levelExtent(height(), level);
}

void MipMapTextureImpl::knowExtent()
{
    // Opens the image of level 0 only while the extent is unknown. A source that cannot be opened
    // leaves the extent as it was.
    if (width() != 0 || mFaces[0].empty())
        return;
    ZUtils::Ptr<ZImageTools::Source> source;
    if (ZUtils::succeeded(getSource(0, 0, source.put())) && source) {
        // The extent is limited before it is narrowed to 16 bits. It goes into the mRead fields
        // because mWidth and mHeight are part of the stored form, and a size found in the image
        // should not be written there.
        mReadWidth = uint16_t(std::min(source->getWidth(), ZImageTools::kMaxStoredExtent));
        mReadHeight = uint16_t(std::min(source->getHeight(), ZImageTools::kMaxStoredExtent));
    }
}

// Checks only the levels from `first` on, since finer ones are not part of the load about to
// start. The extent has to be known by then, so startLoad calls knowExtent first.
bool MipMapTextureImpl::isWholeCube(uint32_t first)
{
    // The device's faces are width x width: any other image would be scaled to that.
    if (width() != height()) {
        Z_LOG_ERROR("render", "Cube texture '%s' refused: its faces are %ux%u, not square", name(), uint32_t(width()),
                    uint32_t(height()));
        return false;
    }
    for (uint32_t face = 0; face < mFaceCount; ++face) {
        for (uint32_t level = first; level < getLevelCount(); ++level) {
            if (!mFaces[face][level].media) {
                Z_LOG_ERROR("render", "Cube texture '%s' refused: face %u has no level %u", name(), face, level);
                return false;
            }
        }
    }
    return true;
}

ZUtils::Result MipMapTextureImpl::getExtent(uint32_t& width, uint32_t& height)
{
    knowExtent();
    width = mFaces[0].empty() ? 0 : this->width();
    height = mFaces[0].empty() ? 0 : this->height();
    return ZUtils::kSuccess;
}

ZUtils::Result MipMapTextureImpl::setLevelCount(uint32_t count)
{
    // Every face gets the same number of levels. Growing adds empty levels at the coarse end, and
    // shrinking drops the coarsest ones.
    for (uint32_t face = 0; face < mFaceCount; ++face)
        mFaces[face].resize(count);
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result MipMapTextureImpl::setLevel(uint32_t index, ZIO::MediaObject* media)
{
    // A cube texture has no single list of levels, so the calls without a face are refused and its
    // levels go through setFaceLevel and getFaceLevel.
    return isCube() ? ZUtils::kNotImplemented : setFaceLevel(0, index, media);
}

ZUtils::Result MipMapTextureImpl::getLevel(uint32_t index, ZIO::MediaObject** out)
{
    return isCube() ? ZUtils::kNotImplemented : getFaceLevel(0, index, out);
}

ZUtils::Result MipMapTextureImpl::setFaceLevel(uint32_t face, uint32_t index, ZIO::MediaObject* media)
{
    if (face >= mFaceCount)
        return ZUtils::kInvalidData;
    std::vector<Level>& levels = mFaces[face];
    const uint32_t count = getLevelCount();
    if (index >= count) {
        Z_LOG_ERROR("render", "Level index %d greater than max level count %d", int32_t(index), int32_t(count));
        return ZUtils::kInvalidData;
    }
    // Levels are filled from the finest down, so that a face has no gap before a level being set:
    // level 2 is refused while level 1 is empty.
    if (index > 0 && !levels[index - 1].media) {
        Z_LOG_ERROR("render", "Can't set level %d until level %d has been set", int32_t(index), int32_t(index - 1));
        return ZUtils::kInvalidData;
    }
    markModified();
    levels[index].media = media;
    // The opened source belongs to the media object just replaced; getSource opens the new one
    // when asked.
    levels[index].source = nullptr;
    // Level 0 of face 0 defines the extent. Zeroing both the stored and the read size makes
    // knowExtent look at the new image.
    if (index == 0 && face == 0)
        mWidth = mHeight = mReadWidth = mReadHeight = 0;
    // The first load follows the coarsest level set: after levels 0, 1 and 2 it is 2, so only
    // level 2 is loaded at first. To start finer, call setFirstLoadLevel after the levels are set.
    // An empty media object does not move it.
    if (media && index > mFirstLoad)
        mFirstLoad = uint16_t(index);
    return ZUtils::kSuccess;
}

ZUtils::Result MipMapTextureImpl::getFaceLevel(uint32_t face, uint32_t index, ZIO::MediaObject** out)
{
    if (!out)
        return ZUtils::kInvalidData;
    *out = nullptr;
    if (face >= mFaceCount)
        return ZUtils::kInvalidData;
    if (index >= getLevelCount()) {
        Z_LOG_ERROR("render", "texture level %d out of range [0..%d]", int32_t(index), int32_t(getLevelCount()) - 1);
        return ZUtils::kInvalidData;
    }
    if (!mFaces[face][index].media)
        return ZUtils::kInvalidData;
    *out = ZUtils::Ptr<ZIO::MediaObject>(mFaces[face][index].media).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MipMapTextureImpl::setFirstLoadLevel(uint32_t index)
{
    // The level must have media on face 0, because getFormat takes the pixel format from exactly
    // that image.
    if (index >= getLevelCount() || !mFaces[0][index].media) {
        Z_LOG_ERROR("render", "Specified lowest level to load of '%s' is not a valid MediaObject", name());
        return ZUtils::kInvalidData;
    }
    mFirstLoad = uint16_t(index);
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result MipMapTextureImpl::setMinLevel(uint32_t level)
{
    mMinLevel = level;
    markModified();
    // The manager hears of the change only once the texture has an entry and has been drawn; until
    // then the value is just kept. The same holds in setPriority.
    if (mEntry && mActive && mManager)
        mManager->updateTexture(this, mEntry);
    return ZUtils::kSuccess;
}

ZUtils::Result MipMapTextureImpl::setPriority(uint32_t priority)
{
    if (priority == mPriority)
        return ZUtils::kSuccess;
    mPriority = priority;
    markModified();
    if (mEntry && mActive && mManager)
        mManager->updateTexture(this, mEntry);
    return ZUtils::kSuccess;
}

ZIO::MediaObject* MipMapTextureImpl::getLevelObject(uint32_t face, uint32_t level)
{
    // The pointer is borrowed, unlike the one from getFaceLevel, which the caller has to release.
    // An index out of range and an empty level both give null.
    return face < mFaceCount && level < mFaces[face].size() ? mFaces[face][level].media.get() : nullptr;
}

ZUtils::Result MipMapTextureImpl::getSource(uint32_t face, uint32_t level, ZImageTools::Source** out)
{
    *out = nullptr;
    if (face >= mFaceCount || level >= mFaces[face].size())
        return ZUtils::kFailure;
    std::vector<Level>& levels = mFaces[face];
    Level& entry = levels[level];
    // Looks for a source in three steps: the level's own, then one opened by a coarser level, then
    // a new one from the media object. With mFirstLoad 3 and one media object for levels 0 to 3, a
    // request for level 0 finds the source level 3 opened. The search ends at the first level with
    // other media.
    if (!entry.source) {
        // A coarser level of the same stored image may have opened it already.
        for (uint32_t other = level + 1; other <= mFirstLoad && other < levels.size(); ++other) {
            if (levels[other].media.get() != entry.media.get())
                break;
            if (levels[other].source) {
                entry.source = levels[other].source;
                break;
            }
        }
    }
    if (!entry.source) {
        if (!entry.media)
            return ZUtils::kFailure;
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZImageTools::Source> source;
        ZUtils::Result result =
            uris ? uris->createMediaHandler(entry.media.get(), ZImageTools::Source::kIID, source.putVoid())
                 : ZUtils::kFailure;
        if (ZUtils::failed(result) || !source)
            return ZUtils::failed(result) ? result : ZUtils::kFailure;
        // The levels of the first load are read again at every new device texture:
        // their images are kept.
        if (level >= mFirstLoad && !mSourcesReleased) {
            ZUtils::Ptr<CacheSource> cached = ZUtils::make<CacheSource>(source.get());
            if (cached)
                source = static_cast<ZImageTools::Source*>(cached.get());
            entry.source = source;
        } else if (source->getImageCount() > 1) {
            // This branch takes finer levels, and all levels while mSourcesReleased is set. A
            // source with several images is kept without a cache, as other levels can share it;
            // one with a single image is opened again at each request.
            entry.source = source;
        }
        *out = source.detach();
        return ZUtils::kSuccess;
    }
    *out = ZUtils::Ptr<ZImageTools::Source>(entry.source).detach();
    return ZUtils::kSuccess;
}

void MipMapTextureImpl::releaseSources()
{
    // The flag makes the release happen once and also stops getSource from making new caches,
    // until workCompleted clears it with level 0 loaded.
    if (mSourcesReleased)
        return;
    for (std::vector<Level>& levels : mFaces)
        for (Level& level : levels)
            level.source = nullptr;
    mSourcesReleased = true;
}

ZUtils::Result MipMapTextureImpl::getFormat(ZImageTools::PixelFormat** out)
{
    *out = nullptr;
    // One format serves all faces and levels: that of face 0 at the first load level, read once
    // and kept in mFormat.
    if (!mFormat) {
        ZUtils::Ptr<ZImageTools::Source> source;
        ZUtils::Result result = getSource(0, mFirstLoad, source.put());
        if (ZUtils::succeeded(result))
            result = source->getPixelFormat(mFormat.put());
        if (ZUtils::failed(result))
            return result;
    }
    *out = ZUtils::Ptr<ZImageTools::PixelFormat>(mFormat).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

// Loading ---------------------------------------------------------------------------------

void MipMapTextureImpl::cancelLoad()
{
    if (mQueue && mHandle)
        mQueue->cancel(mHandle.get());
    // The load state is cleared here whether or not the queue calls workCancelled. An answer that
    // still arrives with the old handle no longer matches mHandle and is ignored.
    mHandle = nullptr;
    mQueue = nullptr;
    mPending = nullptr;
    mPendingLevel = -1;
}

void MipMapTextureImpl::forgetDeviceObjects()
{
    cancelLoad();
    mSampler = nullptr;
    mCurrent = nullptr;
    mLoadedLevel = kNoLevelLoaded;
}

// Makes the device texture in mPending and moves `first` until the device accepts it, so the
// caller has to use the value it gets back. Too big goes one level coarser and too small one level
// finer. Other failures free memory and go one coarser; the third such failure is returned.
ZUtils::Result MipMapTextureImpl::createDeviceTexture(ZDraw::Renderer* device, uint32_t& first)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    ZUtils::Result result = getFormat(format.put());
    if (ZUtils::failed(result))
        return result;
    const uint32_t count = getLevelCount();
    for (uint32_t attempts = 0;;) {
        result = makeDeviceTexture(device, format.get(), first, mPending);
        if (ZUtils::succeeded(result))
            return result;
        if (result == kTextureTooBig && first + 1 < count) {
            ++first;
        } else if (result == kTextureTooSmall && first > 0) {
            --first;
        } else {
            // Out of memory: have the manager free what these levels take, in bytes.
            uint64_t bytes = 0;
            // The product is widened to 64 bits before multiplying. A 256 x 256 level at 32 bits
            // per pixel counts 262144 bytes per face.
            for (uint32_t level = first; level < count; ++level)
                bytes += uint64_t(levelWidth(level)) * levelHeight(level) * format->getBitsPerPixel() / 8 * mFaceCount;
            if (mManager)
                mManager->freeMemory(int64_t(bytes));
            if (first + 1 >= count || attempts > 1)
                return result;
            ++attempts;
            ++first;
        }
    }
}

ZUtils::Result MipMapTextureImpl::makeDeviceTexture(ZDraw::Renderer* device, ZImageTools::PixelFormat* format,
                                                    uint32_t first, ZUtils::Ptr<ZDraw::TextureBase>& out)
{
    // Level 0 of the device texture is level `first` here: with 10 levels and first 3 it gets 7
    // levels and the extent of level 3. `first` must be below the level count, or the subtraction
    // wraps.
    const uint32_t levels = getLevelCount() - first;
    const uint32_t writable = mSettings.unorderedAccess ? 1 : 0;
    ZUtils::Result result;
    if (isCube()) {
        ZUtils::Ptr<ZDraw::CubeRenderTexture> made;
        result = device->createCubeTexture(format, levelWidth(first), levels, writable, made.put());
        out = made.get();
    } else {
        ZUtils::Ptr<ZDraw::RenderTexture> made;
        result = device->createTexture(format, 0, levelWidth(first), levelHeight(first), levels, writable, made.put());
        out = made.get();
    }
    // A set mPending means that a load is under way, so a failure must leave the output empty.
    if (ZUtils::failed(result))
        out = nullptr;
    return result;
}

ZUtils::Result MipMapTextureImpl::queueLoader(ZUtils::WorkQueue* queue, uint32_t first, uint32_t last,
                                              ZUtils::WorkHandle* prerequisite, bool ahead)
{
    ZUtils::Ptr<TextureImplLoader> loader = ZUtils::make<TextureImplLoader>(this, mFaceCount, first, last);
    if (!loader)
        return ZUtils::kFailure;
    if (queue) {
        mQueue = queue;
        auto* listener = static_cast<ZUtils::WorkQueueListener*>(this);
        // startLoad and changes to a coarser level come with `ahead` true, changes to a finer
        // level with false.
        return ahead ? queue->submitAfter(loader.get(), prerequisite, mHandle.put(), listener)
                     : queue->submit(loader.get(), prerequisite, mHandle.put(), listener);
    }
    ZUtils::Result result;
    // Without a queue the loader runs to its end on the calling thread. Its result then goes
    // through workCompleted like a queued one, with a null handle, which is accepted only while
    // mHandle is null too.
    do
        result = loader->process(nullptr, nullptr);
    while (result == ZUtils::kWorkNotFinished);
    workCompleted(nullptr, nullptr, result);
    return result;
}

ZUtils::Result MipMapTextureImpl::startLoad(ZDraw::Renderer* device, ZUtils::WorkQueue* queue,
                                            ZUtils::WorkHandle* prerequisite)
{
    if (mFaces[0].empty())
        return ZUtils::kSuccess;
    mPending = nullptr;
    knowExtent();
    // The first level is held inside the list: a stored value of 5 with 3 levels loads level 2.
    uint32_t first = std::min<uint32_t>(mFirstLoad, getLevelCount() - 1);
    if (isCube() && !isWholeCube(first))
        return ZUtils::kInvalidData;
    ZUtils::Result result = createDeviceTexture(device, first);
    if (ZUtils::failed(result))
        return result;
    // Set after createDeviceTexture, which may have moved `first`, and before queueLoader, which
    // may finish at once and copy mPendingLevel to mLoadedLevel.
    mPendingLevel = int32_t(first);
    return queueLoader(queue, first, getLevelCount() - 1, prerequisite, true);
}

ZUtils::Result MipMapTextureImpl::getDrawTexture(ZDraw::Renderer* device, RenderContext*, ZDraw::Sampler** out)
{
    *out = nullptr;
    // The sampler and textures of a device used before (or gone since) are of no use on
    // another one: the texture is loaded again onto the asking device.
    if (samplerOfAnotherDevice(mSampler.get(), device))
        forgetDeviceObjects();
    if (!mSampler) {
        ZUtils::Result result = mSettings.makeSampler(device, mSampler);
        if (ZUtils::failed(result))
            return result;
    }
    ZUtils::Result loading = ZUtils::kSuccess;
    // A load starts only when there is neither a texture nor a load under way, so drawing each
    // frame does not queue it again. The sampler is handed out even if the load has not finished
    // or could not start.
    if (!mCurrent && mPendingLevel < 0) {
        ZUtils::CBackgroundWorkQueue queue;
        loading = startLoad(device, queue.get(), nullptr);
    }
    // The entry exists only after a first load has completed, and workCompleted adds it as
    // inactive; the first draw after that switches it to active.
    if (mEntry && !mActive && mManager) {
        mActive = true;
        mManager->setTextureActive(this, mEntry, true);
    }
    *out = ZUtils::Ptr<ZDraw::Sampler>(mSampler).detach();
    return loading;
}

ZUtils::Result MipMapTextureImpl::recreate(RenderContext* context)
{
    if (mQueue && mHandle)
        mQueue->cancel(mHandle.get());
    // mCurrent stays, so the sampler keeps the old texture until workCompleted puts the new one in
    // its place.
    mLoadedLevel = kNoLevelLoaded;
    ZUtils::Ptr<ZDraw::Renderer> device = drawDeviceOf(context, mSampler.get());
    if (!device)
        return ZUtils::kFailure;
    ZUtils::CBackgroundWorkQueue queue;
    return startLoad(device.get(), queue.get(), nullptr);
}

ZUtils::Result MipMapTextureImpl::onLoaded()
{
    if (mSampler || !mManager)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZDraw::Renderer> device;
    mManager->getRenderer(device.put());
    // Without a renderer this is no error: the first getDrawTexture makes the sampler and starts
    // the load.
    if (!device)
        return ZUtils::kSuccess;
    ZUtils::Result result = mSettings.makeSampler(device.get(), mSampler);
    if (ZUtils::failed(result))
        return result;
    ZUtils::CBackgroundWorkQueue queue;
    return startLoad(device.get(), queue.get(), nullptr);
}

ZUtils::Result MipMapTextureImpl::setBaseLevel(uint32_t level)
{
    if (int32_t(level) == mPendingLevel)
        return kLevelChangePending;
    if (mPending) {
        if (mQueue && mHandle)
            mQueue->cancel(mHandle.get());
        // Cancelling may call workCancelled, which empties mPending. If it is still set, the old
        // load goes on and the caller has to ask again later.
        if (mPending)
            return kLevelChangePending;
    }
    if (level == mLoadedLevel)
        return ZUtils::kSuccess;
    const uint32_t count = getLevelCount();
    if (level >= count || !mCurrent)
        return ZUtils::kInvalidData;
    const bool finer = level < mLoadedLevel;
    uint32_t last = count - 1;
    // A device that keeps the shared coarse levels derives the texture; otherwise a
    // new one is made and every level read again.
    ZUtils::Ptr<ZDraw::TextureBase> derived;
    ZUtils::Result result = mCurrent->deriveTexture(count - level, derived.put());
    ZUtils::Ptr<ZDraw::Texture> plain;
    uint32_t width = 0, height = 0;
    // The derived texture is taken only for a change to a finer level and only if its top level
    // has exactly the extent of the level asked for.
    const bool fits = ZUtils::succeeded(result) && ZUtils::succeeded(plain.query(derived.get())) &&
                      ZUtils::succeeded(plain->getLevelExtent(0, width, height)) && width == levelWidth(level) &&
                      height == levelHeight(level) && finer;
    if (fits) {
        releaseSources();
        mPending = derived;
        // Only the levels the current texture lacks are read. With 10 levels, a current texture of
        // 6 holds levels 4 to 9, so a change to level 2 loads levels 2 and 3.
        last = count - mCurrent->getLevelCount() - 1;
    } else if (ZUtils::failed(result) && result != ZUtils::kNotImplemented && result != ZUtils::kInvalidData) {
        return result;
    } else {
        ZUtils::Ptr<ZImageTools::PixelFormat> format;
        result = getFormat(format.put());
        if (ZUtils::failed(result))
            return result;
        ZUtils::Ptr<ZDraw::Renderer> device = drawDeviceOf(nullptr, mSampler.get());
        if (!device)
            return ZUtils::kFailure;
        // Unlike the first load, this does not try other levels: the level asked for is made or
        // the error is returned, and mCurrent stays in use.
        result = makeDeviceTexture(device.get(), format.get(), level, mPending);
        if (ZUtils::failed(result))
            return result;
    }
    mPendingLevel = int32_t(level);
    ZUtils::Ptr<ZUtils::WorkQueue> queue(mQueue);
    if (!queue)
        queue.create(ZUtils::CBackgroundWorkQueue::kCLSID);
    return queueLoader(queue.get(), level, last, nullptr, !finer);
}

void MipMapTextureImpl::workCompleted(ZUtils::WorkQueue*, ZUtils::WorkHandle* handle, ZUtils::Result result)
{
    // A different handle belongs to a load that was cancelled or replaced, and its answer must not
    // touch the state of the present one.
    if (handle != mHandle.get())
        return;
    // The new texture goes live only here. After a failed load mCurrent and mLoadedLevel keep
    // their values, and only the pending state below is cleared.
    if (ZUtils::succeeded(result) && mPending) {
        if (mSampler)
            mSampler->setTexture(mPending.get());
        mCurrent = mPending;
        mLoadedLevel = uint16_t(mPendingLevel);
        if (!mEntry && mManager) {
            mManager->addTexture(this, &mEntry);
            if (mEntry)
                mManager->setTextureActive(this, mEntry, false);
        } else if (mEntry && mActive && mManager) {
            mManager->updateTexture(this, mEntry);
        }
        mCurrent->flushUpload();
    }
    mPending = nullptr;
    mPendingLevel = -1;
    mHandle = nullptr;
    mQueue = nullptr;
    // With the finest level loaded the sources are dropped, unless setBaseLevel has done so
    // already. Clearing the flag lets a later load, such as one for another device, use caches
    // again.
    if (mLoadedLevel == 0) {
        releaseSources();
        mSourcesReleased = false;
    }
}

void MipMapTextureImpl::workCancelled(ZUtils::WorkQueue*, ZUtils::WorkHandle* handle)
{
    if (handle != mHandle.get())
        return;
    // Only the pending load is forgotten; the current texture stays bound. setBaseLevel relies on
    // mPending being emptied here.
    mPendingLevel = -1;
    mPending = nullptr;
    mHandle = nullptr;
    mQueue = nullptr;
}

// Stored form ---------------------------------------------------------------------------

ZUtils::Result MipMapTextureImpl::codeLevels(ZIO::Codec* codec, const char* group, std::vector<Level>& levels)
{
    return ZIO::codeListGroup(codec, group, levels, [](ZIO::Codec* levelCodec, Level& level) {
        // Only the media object is coded. The opened source is not stored, as getSource can make
        // it again.
        return codeObjectField(levelCodec, "element", level.media, kMipMapStoredFlags);
    });
}

ZUtils::Result MipMapTextureImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // A cube texture is read in the current version only, while a plain one also takes older
    // versions.
    if (isCube() && version != kVersion)
        return ZIO::refuseStoredVersion();
    if (version > kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = ZUtils::kSuccess;
    // A plain texture codes one group "levels". A cube codes a group "face" for each face, all
    // under the same name, so their order alone tells which face is which.
    for (uint32_t face = 0; face < mFaceCount && ZUtils::succeeded(result); ++face)
        result = codeLevels(codec, isCube() ? "face" : "levels", mFaces[face]);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("firstLoad", &mFirstLoad);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("width", &mWidth);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt16("height", &mHeight);
    if (ZUtils::succeeded(result))
        result = mSettings.codeFilterAndWrap(codec);
    if (ZUtils::succeeded(result))
        result = codec->codeVec4f("borderColor", &mSettings.borderColor);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("priority", &mPriority);
    // Version 1 has no such field, so reading it leaves the flag at the value it had.
    if (ZUtils::succeeded(result) && version >= 2)
        result = codec->codeBool("unorderedAccess", &mSettings.unorderedAccess);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace ZRender
