// The work items that fill a mip-map texture's device texture in the background: one
// loader per device texture, which makes one level loader per stored level (read in
// steps of rows) and derives levels without an image of their own from the level
// before; and the guard that keeps a device level locked while it is written.
#pragma once

#include <stdint.h>

#include "zdraw/Resources.h"
#include "zimagetools/ImageTools.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace ZRender {

class MipMapTextureImpl;

// A locked device level (of a 2D texture, or of one face of a cube texture); the
// level is unlocked (and uploaded) when the last reference goes. Without a device
// texture it is a plain image.
class PixmapWrapper final : public ZUtils::Implement<ZUtils::Unknown> {
public:
    PixmapWrapper(ZImageTools::Image* image, ZDraw::Texture* texture, uint32_t level)
        : mImage(image), mTexture(texture), mLevel(level)
    {}
    PixmapWrapper(ZImageTools::Image* image, ZDraw::CubeTexture* cube, uint32_t face, uint32_t level)
        : mImage(image), mCube(cube), mFace(face), mLevel(level)
    {}
    ~PixmapWrapper() override
    {
        if (mTexture)
            mTexture->unlockLevel(mLevel, true);
        if (mCube)
            mCube->unlockLevel(mFace, mLevel, true);
    }
    ZImageTools::Image* image() { return mImage.get(); }

private:
    ZUtils::Ptr<ZImageTools::Image> mImage;
    ZUtils::Ptr<ZDraw::Texture> mTexture;
    ZUtils::Ptr<ZDraw::CubeTexture> mCube;
    uint32_t mFace = 0;
    uint32_t mLevel;
};

// Reads one level of a source into a locked device level; a source of several faces
// is read at the given face.
class LevelLoader final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    LevelLoader(PixmapWrapper* image, ZImageTools::Source* source, uint32_t face, uint32_t level);

    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<PixmapWrapper> mImage;
    ZUtils::Ptr<ZImageTools::Source> mSource;
    ZUtils::Ptr<ZImageTools::MultiSource> mMulti;
    uint32_t mFace;
    uint32_t mSourceLevel;
    uint32_t mRowsPerStep;
};

// Fills the levels first..last of the texture's pending device texture, one level per
// step, face after face (a cube texture's six faces, else the one).
class TextureImplLoader final : public ZUtils::Implement<ZUtils::WorkItem, ZUtils::WorkQueueListener> {
public:
    TextureImplLoader(MipMapTextureImpl* owner, uint32_t faces, uint32_t first, uint32_t last);

    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result cancel(ZUtils::WorkQueue* queue) override;
    // A level loader ended.
    void workCompleted(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle, ZUtils::Result result) override;
    void workCancelled(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override {}

private:
    // Locks the device level of texture level `level` into an image.
    ZUtils::Result lockLevel(uint32_t level, ZUtils::Ptr<PixmapWrapper>& out);
    // The level's image was written: it becomes the previous image.
    void levelDone();
    ZUtils::Result loadStoredLevel(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle);
    ZUtils::Result deriveLevel();
    // Past the last level: starts the next face; false after the last face.
    bool nextFace();

    uint32_t mFaces;
    uint32_t mFace = 0;
    uint32_t mFirst;
    uint32_t mCurrent;
    uint32_t mLast;
    bool mCancelled = false;
    ZUtils::Ptr<PixmapWrapper> mPrevious;
    ZUtils::Ptr<PixmapWrapper> mImage;
    ZUtils::Ptr<ZImageTools::Source> mSource;
    ZUtils::Ptr<ZUtils::Unknown> mOwnerHold;
    MipMapTextureImpl* mOwner;
};

} // namespace ZRender
