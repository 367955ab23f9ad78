// The clip unpack maker: a chunk's basic map straight from the chunk's clip. Its task
// has the clip loaded from the maker's clip store and unpacked into a new texture of
// the maker's class and pixel format (flags 1, the chunk's key); that texture is the
// asset's data. The asset is filed under the clip store's name.
#pragma once

#include <stdint.h>

#include "planet/DataCreators.h"
#include "planetcreatorbase/ChunkAssetTaskBase.h"
#include "planetcreatorbase/SimpleChunkAsset.h"
#include "zio/StoredVersion.h"

namespace HV {

class ClipUnpackMakerImpl;

class ClipUnpackTask final : public ChunkAssetTaskBase {
public:
    ClipUnpackTask(ClipUnpackMakerImpl* maker, ChunkRuntime* chunk);

protected:
    // Schedules the load and the unpack; kFailure without a clip store or a chunk.
    ZUtils::Result start(TaskContext* context) override;
    // Waits for the unpacked texture; kFailure when the unpacker gave none.
    ZUtils::Result prepare(TaskContext* context) override;
    void onFinished(TaskContext* context, ZUtils::Result result) override;

private:
    ZUtils::Ptr<ClipUnpackMakerImpl> mMaker;
    ChunkKey mKey;
    ZUtils::Ptr<ChunkRuntime> mChunk;
    ZUtils::Ptr<TaskHandle> mUnpacking;
    ZUtils::Ptr<Texture> mTexture;
};

class ClipUnpackMakerImpl final
    : public SimpleChunkAssetMaker<ClipUnpackMakerAsset, CoopSchedulerHandle, ClipUnpackTask, ClipUnpackMakerImpl> {
public:
    explicit ClipUnpackMakerImpl(ZUtils::Unknown* outer = nullptr) : SimpleChunkAssetMaker(outer) {}

    // Both setters store and mark the maker modified even when nothing changes.
    ZUtils::Result setStore(ClipStore* store) override;
    ZUtils::Result setDestination(uint32_t category, const ZUtils::UUID& textureClass,
                                  ZImageTools::PixelFormat* format) override;

    // Version 1, not checked: "store", "category", "clsid", "destinationFormat".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kClipUnpackMakerAssetClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // The destination name becomes the loaded store's name.
    ZUtils::Result onLoaded() override;

    ClipStore* getStore() const { return mStore.get(); }
    ZImageTools::PixelFormat* getFormat() const { return mFormat.get(); }
    const ZUtils::UUID& getTextureClass() const { return mTextureClass; }

private:
    ZUtils::Ptr<ClipStore> mStore;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    ZUtils::UUID mTextureClass{};
};

} // namespace HV
