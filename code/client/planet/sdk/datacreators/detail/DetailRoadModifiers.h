// The road modifiers: the chunk's roads drawn into a map that another asset of the
// chunk (the destination source) has made, which is then handed on, the very same
// texture, as the modifier's destination. Without detail rendering, or without roads,
// the map is handed on as it is.
//   road height modifier  blends each road's surface into a height map, full in the
//                         road's core (its width x 1.3) and fading across its falloff
//                         ("up-detail-road-height")
//   road type modifier    writes the road surface's material type, with edge markings
//                         (type 62, 0.2 m wide, 0.2 m in from the edge, one line) and
//                         centre markings (type 61, 0.2 m wide, dashes of 2 m with gaps
//                         of 2 m) whatever the maker stores ("up-detail-road-type")
// Further sources are waited for, not drawn.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "MakerFields.h"
#include "StoredLinks.h"
#include "planet/DataCreators.h"
#include "planet/Planet.h"
#include "planet/PlanetDetailRoadSpline.h"
#include "planetcreatorbase/ChunkAssetTaskBase.h"
#include "planetcreatorbase/SimpleChunkAsset.h"
#include "zio/StoredVersion.h"

namespace HV {

// What a road task reads of its maker.
struct RoadModifierFields {
    std::map<uint32_t, AssetId> sources;
    AssetId destinationSource;
};

// The road and marking types and sizes a type maker stores, with their stored form
// ("roadTypeID"; from version 2 "edgeMarkingID", "edgeMarkingOffset",
// "edgeMarkingWidth", "edgeMarkingDoubleLine"; from version 3 "centreMarkingID",
// "centreMarkingWidth", "centreMarkingLength", "centreMarkingSpacing").
struct RoadTypeFields {
    uint8_t road = 0;
    uint8_t edgeType = 0;
    float edgeOffset = 0.0f, edgeWidth = 0.0f;
    bool edgeDoubleLine = false;
    uint8_t centreType = 0;
    float centreWidth = 0.0f, centreLength = 0.0f, centreSpacing = 0.0f;

    // Each setter: whether a value changed.
    bool setRoad(uint8_t type);
    bool setEdge(uint8_t type, float width, float offset, bool doubleLine);
    void getEdge(uint8_t* type, float* width, float* offset, bool* doubleLine) const;
    bool setCentre(uint8_t type, float width, float length, float spacing);
    void getCentre(uint8_t* type, float* width, float* length, float* spacing) const;
    // The first failing field's code.
    ZUtils::Result code(ZIO::Codec* codec, uint32_t version);
    // The states a road type pass draws with: the chunk's edge length and the road
    // type, then the edge markings and the centre markings each when they have a width.
    void setStates(ZDraw::Renderer* renderer, float chunkEdgeLength) const;
};

// The road and marking type accessors of a maker that stores RoadTypeFields, over the
// maker's base `Base` (whose `modified` marks it modified). Each setter stores and marks
// the maker modified only when a value differs; 0.
template <class Base>
class RoadTypeAccess : public Base {
public:
    using Base::Base;

    ZUtils::Result setRoadTypeID(uint8_t type) override { return changed(mTypes.setRoad(type)); }
    uint8_t getRoadTypeID() override { return mTypes.road; }
    ZUtils::Result setEdgeMarking(uint8_t type, float width, float offset, bool doubleLine) override
    {
        return changed(mTypes.setEdge(type, width, offset, doubleLine));
    }
    ZUtils::Result getEdgeMarking(uint8_t* type, float* width, float* offset, bool* doubleLine) override
    {
        mTypes.getEdge(type, width, offset, doubleLine);
        return ZUtils::kSuccess;
    }
    ZUtils::Result setCentreMarking(uint8_t type, float width, float length, float spacing) override
    {
        return changed(mTypes.setCentre(type, width, length, spacing));
    }
    ZUtils::Result getCentreMarking(uint8_t* type, float* width, float* length, float* spacing) override
    {
        mTypes.getCentre(type, width, length, spacing);
        return ZUtils::kSuccess;
    }

    const RoadTypeFields& types() const { return mTypes; }

protected:
    ZUtils::Result changed(bool changed)
    {
        if (changed)
            this->modified();
        return ZUtils::kSuccess;
    }

    RoadTypeFields mTypes;
};

class DetailRoadTaskBase : public ChunkAssetTaskBase {
public:
    DetailRoadTaskBase(const RoadModifierFields& maker, ChunkRuntime* chunk, bool blend);

protected:
    // The sources, then the map, requested.
    ZUtils::Result start(TaskContext* context) override;
    // The sources and the map fetched, then the chunk's roads loaded; kFailure (raised)
    // for a map outside video memory.
    ZUtils::Result prepare(TaskContext* context) override;
    // The roads drawn into the map.
    ZUtils::Result execute(TaskContext* context) override;
    void onFinished(TaskContext* context, ZUtils::Result result) override;

    // The pass's own parameters; kFailure without roads.
    virtual ZUtils::Result setShaderParameters(ZDraw::Renderer* renderer) = 0;
    virtual const char* getShaderName() = 0;

    ZUtils::Ptr<ChunkRuntime> mChunk;
    ZUtils::Ptr<Planet> mPlanet;
    ZUtils::Ptr<Texture> mMap;
    std::vector<ZUtils::Ptr<PlanetDetailRoadSpline>> mRoads;

private:
    std::vector<ZUtils::Ptr<AssetHandle>> mSourceHandles;
    std::vector<ZUtils::Ptr<Texture>> mSources;
    ZUtils::Ptr<AssetHandle> mMapHandle;
    bool mBlend;
    bool mDetailRender = false;
};

class DetailRoadHeightTask final : public DetailRoadTaskBase {
public:
    template <class Maker>
    DetailRoadHeightTask(Maker* maker, ChunkRuntime* chunk) : DetailRoadTaskBase(maker->fields(), chunk, true)
    {}

protected:
    // The map's height range in metres from the planet's centre (or the displacement
    // range), the planet's radius (the roads' heights are relative to it) and the
    // chunk's edge length.
    ZUtils::Result setShaderParameters(ZDraw::Renderer* renderer) override;
    const char* getShaderName() override { return "up-detail-road-height"; }
};

class DetailRoadTypeTask final : public DetailRoadTaskBase {
public:
    template <class Maker>
    DetailRoadTypeTask(Maker* maker, ChunkRuntime* chunk)
        : DetailRoadTaskBase(maker->fields(), chunk, false), mRoadType(maker->getRoadTypeID())
    {}

protected:
    // The road type with the fixed markings.
    ZUtils::Result setShaderParameters(ZDraw::Renderer* renderer) override;
    const char* getShaderName() override { return "up-detail-road-type"; }

private:
    uint8_t mRoadType;
};

// The makers' common part: the sources and the destination source, with their setters
// and their stored form ("sources", the destination source's and the destination's
// "name" and "category").
template <class Face, class Task, class Maker>
class RoadModifierMaker : public SimpleChunkAssetMaker<Face, CoopSchedulerHandle, Task, Maker> {
public:
    explicit RoadModifierMaker(ZUtils::Unknown* outer)
        : SimpleChunkAssetMaker<Face, CoopSchedulerHandle, Task, Maker>(outer)
    {}

    // Adds or replaces the source under the index; 0.
    ZUtils::Result setSource(uint32_t index, const AssetId& source) override
    {
        const auto held = mFields.sources.find(index);
        if (held != mFields.sources.end() && held->second == source)
            return ZUtils::kSuccess;
        mFields.sources[index] = source;
        modified();
        return ZUtils::kSuccess;
    }
    // Not supported: kNotImplemented raised.
    ZUtils::Result setDestination(const AssetId&, ZImageTools::PixelFormat*, uint32_t, uint32_t) override
    {
        return ZUtils::raiseError(ZUtils::kNotImplemented);
    }
    // The map of the id is modified under its own name.
    ZUtils::Result setDestinationId(const AssetId& destination) override
    {
        return setDestinationIds(destination, destination);
    }
    ZUtils::Result setDestinationIds(const AssetId& source, const AssetId& destination) override
    {
        if (source == mFields.destinationSource && destination.name == this->mName &&
            destination.category == this->mCategory)
            return ZUtils::kFalse;
        mFields.destinationSource = source;
        this->mName = destination.name;
        this->mCategory = destination.category;
        modified();
        return ZUtils::kSuccess;
    }

    const RoadModifierFields& fields() const { return mFields; }

protected:
    void modified() { markModified(static_cast<Face*>(this)); }
    ZUtils::Result codeRoadModifierFields(ZIO::Codec* codec)
    {
        ZUtils::Result result = codeSources(codec, mFields.sources);
        AssetId destination{this->mName, this->mCategory};
        if (ZUtils::succeeded(result))
            result = codeAssetId(codec, mFields.destinationSource);
        if (ZUtils::succeeded(result))
            result = codeAssetId(codec, destination);
        this->mName = destination.name;
        this->mCategory = destination.category;
        return result;
    }

private:
    RoadModifierFields mFields;
};

class DetailRoadHeightModifierImpl final
    : public RoadModifierMaker<DetailRoadHeightModifierAsset, DetailRoadHeightTask, DetailRoadHeightModifierImpl> {
public:
    explicit DetailRoadHeightModifierImpl(ZUtils::Unknown* outer = nullptr) : RoadModifierMaker(outer) {}

    // Version 1, not checked.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kDetailRoadHeightModifierAssetClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override { return codeRoadModifierFields(codec); }
};

class DetailRoadTypeModifierImpl final
    : public RoadTypeAccess<
          RoadModifierMaker<DetailRoadTypeModifierAsset, DetailRoadTypeTask, DetailRoadTypeModifierImpl>> {
public:
    explicit DetailRoadTypeModifierImpl(ZUtils::Unknown* outer = nullptr) : RoadTypeAccess(outer) {}

    // Version 3: the common fields, then the road and marking types. A higher version
    // is refused (kFailure raised).
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kDetailRoadTypeModifierAssetClass, 3);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    const AssetId& getDestinationSource() const { return fields().destinationSource; }
};

} // namespace HV
