// What the processor's one-to-one transforms share. The maker holds the source asset,
// and the destination's texture class and pixel format (none: the source's); its task
// takes the chunk's source asset, locks the source texture and the destination (one
// lock when they are the same texture) and undoes every lock at the end.
//
//     class CopyMaker : public HV::OneToOneTransformMaker<Face, CopyTask, CopyMaker> { ... };
//     class CopyTask : public HV::OneToOneTransformTask {
//         ZUtils::Result prepare(HV::TaskContext* c) override
//         { ... mDestination = ...; return lockTextures() ? kTaskNotFinished : ZUtils::kFailure; }
//     };
#pragma once

#include <stdint.h>

#include "MakerFields.h"
#include "StoredLinks.h"
#include "planetcreatorbase/ChunkAssetTaskBase.h"
#include "planetcreatorbase/SimpleChunkAsset.h"
#include "zimagetools/ImageTools.h"

namespace HV {

template <class Face, class Task, class Maker>
class OneToOneTransformMaker : public SimpleChunkAssetMaker<Face, CoopSchedulerHandle, Task, Maker> {
public:
    OneToOneTransformMaker(ZUtils::Unknown* outer, const ZUtils::UUID& textureClass)
        : SimpleChunkAssetMaker<Face, CoopSchedulerHandle, Task, Maker>(outer), mTextureClass(textureClass)
    {}

    ZUtils::Result setSource(uint32_t name, uint32_t category) override
    {
        mSourceName = name;
        mSourceCategory = category;
        markModified(static_cast<Face*>(this));
        return ZUtils::kSuccess;
    }
    ZUtils::Result setDestination(uint32_t name, uint32_t category, const ZUtils::UUID& textureClass,
                                  ZImageTools::PixelFormat* format) override
    {
        this->mName = name;
        this->mCategory = category;
        mTextureClass = textureClass;
        mFormat = format;
        markModified(static_cast<Face*>(this));
        return ZUtils::kSuccess;
    }

    // The source's "name" and "category", the destination's "name" and "category", the
    // texture class under `classField`, then "destinationFormat".
    ZUtils::Result codeSourceAndDestination(ZIO::Codec* codec, const char* classField)
    {
        ZUtils::Result result = codeNameAndCategory(codec, mSourceName, mSourceCategory);
        if (ZUtils::succeeded(result))
            result = codeNameAndCategory(codec, this->mName, this->mCategory);
        if (ZUtils::succeeded(result))
            result = codec->codeUUID(classField, &mTextureClass);
        return ZUtils::succeeded(result) ? codePixelFormat(codec, "destinationFormat", mFormat) : result;
    }

    uint32_t getSourceName() const { return mSourceName; }
    uint32_t getSourceCategory() const { return mSourceCategory; }
    const ZUtils::UUID& getTextureClass() const { return mTextureClass; }
    ZImageTools::PixelFormat* getFormat() const { return mFormat.get(); }

protected:
    uint32_t mSourceName = 0;
    uint32_t mSourceCategory = 0;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    ZUtils::UUID mTextureClass;
};

class OneToOneTransformTask : public ChunkAssetTaskBase {
protected:
    // Takes the chunk's asset of the source (none when the chunk has none).
    OneToOneTransformTask(ChunkRuntime* chunk, uint32_t sourceName, uint32_t sourceCategory);

    // kFailure when the chunk has no source asset.
    ZUtils::Result start(TaskContext* context) override;
    // Locks the source, then the destination; false, logged ("Could not lock source
    // texture" or "Could not lock destination texture. Possibly out of memory"), when
    // a lock fails or gives no image.
    bool lockTextures();
    // Undoes the locks and lets go of the textures and the source asset.
    void releaseTextures();

    ZUtils::Ptr<AssetHandle> mSourceHandle;
    ZUtils::Ptr<Texture> mSource, mDestination;
    ZUtils::Ptr<ZImageTools::Image> mSourceImage, mDestinationImage;
};

} // namespace HV
