// The building loader: the buildings standing on a chunk of texture group 4 from level 6
// on, gathered into a collector in one step. The chunk's building database is
// "root:/data/" followed by the data name template filled with the key; when the chunk
// has none, its nearest ancestor's above level 0 is taken, keeping the buildings whose
// position lies in the chunk's part of that ancestor (bounds included). Every building
// collected gets the key of the chunk whose database held it. A template that is not a
// format of four integer conversions, or a name that would leave the data folder,
// finds no database.
#pragma once

#include <stdint.h>

#include <string>

#include "planet/DataCreators.h"
#include "planetcreatorbase/ChunkAssetTaskBase.h"
#include "planetcreatorbase/SimpleChunkAsset.h"
#include "zio/StoredVersion.h"
#include "zutils/Collectors.h"

namespace HV {

class BuildingLoaderImpl;

class BuildingLoaderTask final : public ChunkAssetTaskBase {
public:
    BuildingLoaderTask(BuildingLoaderImpl* maker, ChunkRuntime* chunk);

protected:
    // kFailure without a destination name or a valid template.
    ZUtils::Result prepare(TaskContext* context) override;
    // kFalse when the chunk has no buildings to look for or no database is found.
    ZUtils::Result execute(TaskContext* context) override;
    // The collector is the result whatever the end.
    void onFinished(TaskContext* context, ZUtils::Result result) override;

private:
    ZUtils::Ptr<BuildingLoaderImpl> mMaker;
    ZUtils::Ptr<ChunkRuntime> mChunk;
    ZUtils::CUnknownCollector mCollector;
};

class BuildingLoaderImpl final
    : public SimpleChunkAssetMaker<PlanetBuildingLoader, CoopSchedulerHandle, BuildingLoaderTask, BuildingLoaderImpl> {
public:
    static constexpr uint32_t kBuildingGroup = 4;
    static constexpr uint32_t kFirstBuildingLevel = 6;

    explicit BuildingLoaderImpl(ZUtils::Unknown* outer = nullptr) : SimpleChunkAssetMaker(outer) {}

    uint32_t getDestinationName() override { return mName; }
    ZUtils::Result setDestinationName(uint32_t name) override;
    uint32_t getDestinationCategory() override { return mCategory; }
    ZUtils::Result setDestinationCategory(uint32_t category) override;
    ZUtils::Result setDataNameTemplate(const char* text) override;
    const char* getDataNameTemplate() override { return mTemplate.c_str(); }

    // Version 1 only: "name", "category", "datanametemplate" ("size", then "value"
    // when not empty).
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kPlanetBuildingLoaderClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    ZUtils::Result persistTemplate(ZIO::Codec* codec);

    std::string mTemplate;
};

} // namespace HV
