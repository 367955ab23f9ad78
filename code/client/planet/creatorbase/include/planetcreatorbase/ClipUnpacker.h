// Decodes a chunk clip, given directly or as the result of another task (normally a
// clip loading task) that the unpacker waits for: into a new planet texture (texture
// mode) or into a new memory image (image mode). A texture gets the chunk's key and
// the height range that the clip gives (a tile image's value range) or, when the clip
// gives none, the planet's displacement range about its radius, in thousandths of the
// planet's length unit; in image mode the range goes to two given integers.
//
// A decoder with an asynchronous interface is read through it when the unpacker runs
// on a scheduler: the unpacker waits for the read's task, and a cancelled unpacker
// cancels the read, waits for it and ends it before it ends itself. Run without a
// scheduler (a null context), it reads the decoder at once.
//
// The clip's bytes are untrusted: an image wider or higher than
// ZImageTools::kMaxStoredExtent, or of more than kMaxTextureBytes, is refused before
// anything is decoded.
#pragma once

#include <stdint.h>

#include "kedg/KEDG.h"
#include "planet/ChunkKey.h"
#include "planet/Planet.h"
#include "planet/Texture.h"
#include "task/Task.h"
#include "zimagetools/ImageTools.h"
#include "zstore/Clip.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

class ClipUnpacker : public ZUtils::Implement<Task> {
public:
    static constexpr uint64_t kMaxTextureBytes = 256ull << 20;

    struct Target {
        ZUtils::UUID textureClass = kSystemTextureClass;
        // Null: the clip's own pixel format.
        ZUtils::Ptr<ZImageTools::PixelFormat> format;
        uint32_t flags = 0;
        ZUtils::Ptr<Planet> planet;
        ChunkKey key;
        // Image mode: the result is a memory image and the height range is written to
        // low and high (which must outlive the task).
        bool imageMode = false;
        int64_t* low = nullptr;
        int64_t* high = nullptr;
    };

    ClipUnpacker(ZStore::Clip* clip, Target target);
    ClipUnpacker(TaskHandle* source, Target target);

    // Prepares the destination, then decodes (kTaskNotFinished between the steps and
    // while waiting); 0 with the texture or image as the task's result, the failure of
    // the step that failed, or kTaskCancelled.
    ZUtils::Result run(TaskContext* context) override;
    // The texture or image once the task has ended with 0.
    Texture* getTexture() const { return mDone ? mTexture.get() : nullptr; }
    ZImageTools::Image* getImage() const { return mDone && mTarget.imageMode ? mImage.get() : nullptr; }

private:
    ZUtils::Result prepare(TaskContext* context);
    ZUtils::Result decode(TaskContext* context);
    ZUtils::Result decodeAsynchronously(TaskContext* context);
    ZUtils::Result cancel(TaskContext* context);
    // Waits for the asynchronous read's task, when the read gave one that has not
    // ended: kTaskNotFinished, or 0 when there is nothing to wait for.
    ZUtils::Result waitForRead(TaskContext* context);
    ZUtils::Result complete(TaskContext* context);
    // The clip's height range, or the planet's fallback; false when neither applies.
    bool heightRange(bool fallbackWithoutInfo, int64_t* low, int64_t* high);

    ZUtils::Ptr<TaskHandle> mSource;
    ZUtils::Ptr<ZStore::Clip> mClip;
    Target mTarget;
    ZUtils::Ptr<ZImageTools::Source> mImageSource;
    ZUtils::Ptr<AsyncSource> mAsyncSource;
    ZUtils::Ptr<ZUtils::Unknown> mReadHandle;
    ZUtils::Ptr<Texture> mTexture;
    ZUtils::Ptr<ZImageTools::Image> mImage;
    bool mPrepared = false;
    bool mReadStarted = false;
    bool mCancelSent = false;
    bool mDone = false;
};

} // namespace HV
