// The mip-map texture (class "ZRender::CMipMapTexture", stored form version 2): levels
// that are stored images, brought to the draw device in the background. The first
// load makes a device texture of the coarse tail of the level chain (firstLoad and
// every coarser level); afterwards the texture manager moves the base level one step
// finer or coarser at a time, each step by a device texture filled in the background.
//
// The cube texture (class "ZRender::CCubeTexture") is the same object with six faces,
// each with its own levels, loaded into a device cube texture by one loader per face.
#pragma once

#include <stdint.h>

#include <vector>

#include "TextureSettings.h"
#include "zdraw/Resources.h"
#include "zimagetools/ImageTools.h"
#include "zio/Media.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderManager.h"
#include "zrender/Texture.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace ZRender {

class MipMapTextureImpl
    : public SampledTexture<ZUtils::ImplementAggregatable<CubeTexture, ZIO::Persistent, ZUtils::WorkQueueListener>> {
public:
    // The version of the stored form this build writes.
    static constexpr uint32_t kVersion = 2;

    static constexpr uint32_t kCubeFaces = 6;

    // A texture of one face answers no CubeTexture queries.
    explicit MipMapTextureImpl(ZUtils::Unknown* outer, uint32_t faces = 1);
    ~MipMapTextureImpl() override;

    ZUtils::Result ndQueryInterface(const ZUtils::UUID& id, void** out) override;

    // Texture
    ZUtils::Result getDrawTexture(ZDraw::Renderer* device, RenderContext* context, ZDraw::Sampler** out) override;
    ZUtils::Result getFormat(ZImageTools::PixelFormat** out) override;
    ZUtils::Result recreate(RenderContext* context) override;
    ZUtils::Result setUnorderedAccess(bool on) override;

    // MipMapTexture
    ZUtils::Result getExtent(uint32_t& width, uint32_t& height) override;
    ZUtils::Result setLevelCount(uint32_t count) override;
    uint32_t getLevelCount() override { return uint32_t(mFaces[0].size()); }
    ZUtils::Result setLevel(uint32_t index, ZIO::MediaObject* media) override;
    ZUtils::Result getLevel(uint32_t index, ZIO::MediaObject** out) override;
    ZUtils::Result setFirstLoadLevel(uint32_t index) override;
    uint32_t getFirstLoadLevel() override { return mFirstLoad; }
    ZUtils::Result setMinLevel(uint32_t level) override;
    uint32_t getMinLevel() override { return mMinLevel; }
    ZUtils::Result setPriority(uint32_t priority) override;
    uint32_t getPriority() override { return mPriority; }
    ZUtils::Result setBaseLevel(uint32_t level) override;
    uint32_t getLoadedLevel() override { return mLoadedLevel; }

    // CubeTexture
    ZUtils::Result setFaceLevel(uint32_t face, uint32_t index, ZIO::MediaObject* media) override;
    ZUtils::Result getFaceLevel(uint32_t face, uint32_t index, ZIO::MediaObject** out) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, isCube() ? CCubeTexture::kCLSID : CMipMapTexture::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // WorkQueueListener: the device texture's loader ended.
    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;
    void workCancelled(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;

    // For the loaders.
    // The image source of a face's level (a stored image read in steps), with a reference.
    ZUtils::Result getSource(uint32_t face, uint32_t level, ZImageTools::Source** out);
    // The face's level's media object or null; no reference added.
    ZIO::MediaObject* getLevelObject(uint32_t face, uint32_t level);
    ZDraw::TextureBase* pendingTexture() { return mPending.get(); }
    uint32_t levelWidth(uint32_t level) const;
    uint32_t levelHeight(uint32_t level) const;
    // The texture's stored name for messages ("" when it has none).
    const char* name();

private:
    struct Level {
        ZUtils::Ptr<ZIO::MediaObject> media;
        ZUtils::Ptr<ZImageTools::Source> source;
    };

    bool isCube() const { return mFaceCount > 1; }
    void markModified();
    // Fetches width and height of level 0 when none are stored.
    void knowExtent();
    // The stored extent, or else the one read from level 0.
    uint16_t width() const { return mWidth != 0 ? mWidth : mReadWidth; }
    uint16_t height() const { return mWidth != 0 ? mHeight : mReadHeight; }
    // A cube's faces are square and each face holds the levels from `first` on; false
    // (logged) for anything else.
    bool isWholeCube(uint32_t first);
    // Makes the device texture of levels first..count-1 (retrying finer or coarser as
    // the device asks) and queues its loader; without a queue the load runs at once.
    ZUtils::Result startLoad(ZDraw::Renderer* device, ZUtils::WorkQueue* queue, ZUtils::WorkHandle* prerequisite);
    ZUtils::Result createDeviceTexture(ZDraw::Renderer* device, uint32_t& first);
    // A device texture (a cube texture for six faces) of the levels first..count-1.
    ZUtils::Result makeDeviceTexture(ZDraw::Renderer* device, ZImageTools::PixelFormat* format, uint32_t first,
                                     ZUtils::Ptr<ZDraw::TextureBase>& out);
    // Queues a loader of levels first..last of every face: ahead of the prerequisite
    // (or at the front) or at the end; without a queue it runs at once.
    ZUtils::Result queueLoader(ZUtils::WorkQueue* queue, uint32_t first, uint32_t last,
                               ZUtils::WorkHandle* prerequisite, bool ahead);
    void releaseSources();
    void cancelLoad();
    // Drops the sampler and the device textures (and any load into them): the next draw
    // makes them again and loads the first levels anew.
    void forgetDeviceObjects();
    // The "levels" group of the stored form: a level vector.
    ZUtils::Result codeLevels(ZIO::Codec* codec, const char* group, std::vector<Level>& levels);

    uint32_t mFaceCount;
    std::vector<Level> mFaces[kCubeFaces];
    uint16_t mFirstLoad = 0;
    // The extent as stored (0 when not known)...
    uint16_t mWidth = 0;
    uint16_t mHeight = 0;
    // ...and as read from level 0 when drawn: kept apart, so that a texture saved after
    // it was drawn is stored as it was.
    uint16_t mReadWidth = 0;
    uint16_t mReadHeight = 0;
    uint32_t mMinLevel = 0;
    uint32_t mPriority = 0;
    uint16_t mLoadedLevel = kNoLevelLoaded;

    ZUtils::Ptr<ZDraw::TextureBase> mCurrent;
    ZUtils::Ptr<ZDraw::TextureBase> mPending;
    int32_t mPendingLevel = -1;
    ZUtils::WorkQueue* mQueue = nullptr;
    ZUtils::Ptr<ZUtils::WorkHandle> mHandle;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    TextureEntry* mEntry = nullptr;
    bool mActive = false;
    bool mSourcesReleased = false;
    ZUtils::Ptr<RenderManager> mManager;
};

class CubeTextureImpl final : public MipMapTextureImpl {
public:
    explicit CubeTextureImpl(ZUtils::Unknown* outer) : MipMapTextureImpl(outer, kCubeFaces) {}
};

} // namespace ZRender
