// The clip store: one kind of chunk data of a planet, stored in the scene data with
// its name, its clip name format and (from version 4) its planet. It makes the clip
// loaders of the chunks and has a clip for every key.
//
// The planet holds the store (it lists it), so the store does not hold the planet: it
// keeps the planets that gave themselves, each until it leaves (a planet leaves its
// stores as it is freed), and the first of them is its planet. Each loader holds its
// own reference to the planet for as long as it lives. A planet link read from a
// stored form is not kept: only a planet that lists the store tells it when it goes,
// and such a planet gives itself to the store as it loads.
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include "planet/Planet.h"
#include "planet/PlanetParts.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace HV {

class ClipStoreImpl : public ZUtils::ImplementAggregatable<ClipStore, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 4;
    // The longest stored name format read.
    static constexpr uint32_t kMaxFormatBytes = 1024;

    explicit ClipStoreImpl(ZUtils::Unknown* outer = nullptr);

    uint32_t getName() override { return mName; }
    ZUtils::Result setName(uint32_t name) override { return ZUtils::setMember(mName, name); }
    ZUtils::Result setNameFormat(const char* format) override;
    const char* getNameFormat() override { return mNameFormat.c_str(); }
    ZUtils::Result createLoader(const ChunkKey* key, ZUtils::Ptr<ZStore::Clip>* holder,
                                ZUtils::WorkItem** out) override;
    bool hasClip(const ChunkKey*) override { return true; }
    ZUtils::Result setPlanet(Planet* planet) override;
    ZUtils::Result getPlanet(Planet** out) override;
    ZUtils::Result forgetPlanet(Planet* planet) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kClipStoreClass, kVersion);
    }
    // Refuses a stored version above 4 and a stored format that is not a clip name
    // format (0x80000000 and 0x80000003).
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Result persistFormat(ZIO::Codec* codec);
    // The store's planet (not held), or null.
    Planet* planet() const { return mPlanets.empty() ? nullptr : mPlanets.front(); }
    // Takes what a stored planet link was read to, for the caller to let go once it
    // is done with the store (letting go may free a planet, which then leaves its
    // stores).
    ZUtils::Ptr<Planet> takeStoredPlanet() { return std::move(mStoredPlanet); }

    uint32_t mName = 0;
    std::string mNameFormat;
    // The planets that gave themselves and have not left, in the order given.
    std::vector<Planet*> mPlanets;
    // Where a stored planet link is read to: a database may fill it only after the
    // store's load has ended. Whatever it holds is let go at the store's next use.
    ZUtils::Ptr<Planet> mStoredPlanet;
};

} // namespace HV
