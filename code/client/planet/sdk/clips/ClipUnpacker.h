// Decodes a chunk clip into a new planet texture: the clip comes directly or as the
// result of another task (normally a clip loading task) that the unpacker waits for.
// The texture gets the chunk's key and the height range that the clip gives (a tile
// image's value range) or, when the clip gives none, the planet's displacement range
// about its radius, in thousandths of the planet's length unit.
//
// The clip's bytes are untrusted: an image wider or higher than
// ZImageTools::kMaxStoredExtent, or of more than kMaxTextureBytes, is refused before
// anything is decoded.
#pragma once

#include <stdint.h>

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
    };

    ClipUnpacker(ZStore::Clip* clip, Target target);
    ClipUnpacker(TaskHandle* source, Target target);

    // Prepares the texture, then decodes (kTaskNotFinished between the steps); 0 with
    // the texture as the task's result, or the failure of the step that failed.
    ZUtils::Result run(TaskContext* context) override;
    // The texture once the task has ended with 0.
    Texture* getTexture() const { return mDone ? mTexture.get() : nullptr; }

private:
    ZUtils::Result prepare(TaskContext* context);
    ZUtils::Result decode(TaskContext* context);
    void setHeightRange();

    ZUtils::Ptr<TaskHandle> mSource;
    ZUtils::Ptr<ZStore::Clip> mClip;
    Target mTarget;
    ZUtils::Ptr<ZImageTools::Source> mImageSource;
    ZUtils::Ptr<Texture> mTexture;
    ZUtils::Ptr<ZImageTools::Image> mImage;
    bool mPrepared = false;
    bool mDone = false;
};

} // namespace HV
