// Stand-ins of the objects a planet links: a global renderer, a clip store and a
// shadow-cast set, each a stored object with one tag, so that lists of them can be told apart after reading.
// Every planet given to a clip store, and every one that leaves it, is noted with the
// store's tag (not held).
#pragma once

#include <stdint.h>

#include <utility>
#include <vector>

#include "InertShadowCastSet.h"
#include "planet/Planet.h"
#include "planet/PlanetParts.h"
#include "planet/ShadowCastSets.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace PlanetTest {

inline constexpr ZUtils::UUID kRendererDoubleClass = ZUtils::UUID::literal("{6F0E2A51-3B8C-4D27-9A10-2C1E8B7D4F01}");
inline constexpr ZUtils::UUID kClipStoreDoubleClass = ZUtils::UUID::literal("{6F0E2A51-3B8C-4D27-9A10-2C1E8B7D4F02}");
inline constexpr ZUtils::UUID kShadowCastSetDoubleClass =
    ZUtils::UUID::literal("{6F0E2A51-3B8C-4D27-9A10-2C1E8B7D4F03}");

template <class Face>
class TaggedDouble : public ZUtils::ImplementAggregatable<Face, ZIO::Persistent> {
public:
    explicit TaggedDouble(ZUtils::Unknown* outer = nullptr)
        : ZUtils::ImplementAggregatable<Face, ZIO::Persistent>(outer)
    {}

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, classId(), 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t) override { return codec->codeUInt32("tag", &tag); }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    uint32_t tag = 0;

protected:
    virtual ZUtils::UUID classId() const = 0;
};

// Counts its schedulings, answers with `scheduleResult`, keeps the planet given and
// hands out `attributes` for every chunk.
class RendererDouble final : public TaggedDouble<HV::Renderer> {
public:
    using TaggedDouble::TaggedDouble;
    ZUtils::Result scheduleRender(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t) override
    {
        ++scheduled;
        return scheduleResult;
    }
    ZUtils::Result render(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    ZUtils::Result collectAttributes(HV::AssetSource*, ZUtils::UnknownCollector* out) override
    {
        for (const ZUtils::Ptr<ZUtils::Unknown>& attribute : attributes) {
            ZUtils::Unknown* item = attribute.get();
            out->add(1, &item);
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result setSource(ZRender::Shader*) override { return ZUtils::kSuccess; }
    ZUtils::Result getSource(ZRender::Shader** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setPlanet(HV::Planet* given) override
    {
        if (!planet)
            planet = given;
        return ZUtils::kSuccess;
    }

    uint32_t scheduled = 0;
    ZUtils::Result scheduleResult = ZUtils::kSuccess;
    HV::Planet* planet = nullptr;
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> attributes;

private:
    ZUtils::UUID classId() const override { return kRendererDoubleClass; }
};

class ClipStoreDouble final : public TaggedDouble<HV::ClipStore> {
public:
    using TaggedDouble::TaggedDouble;
    ZUtils::Result setPlanet(HV::Planet* planet) override
    {
        given().emplace_back(tag, planet);
        return ZUtils::kSuccess;
    }
    // The rest of the clip store is not used by the planet.
    uint32_t getName() override { return 0; }
    ZUtils::Result setName(uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setNameFormat(const char*) override { return ZUtils::kNotImplemented; }
    const char* getNameFormat() override { return ""; }
    ZUtils::Result createLoader(const HV::ChunkKey*, ZUtils::Ptr<ZStore::Clip>*, ZUtils::WorkItem** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    bool hasClip(const HV::ChunkKey*) override { return false; }
    ZUtils::Result getPlanet(HV::Planet** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result forgetPlanet(HV::Planet* planet) override
    {
        forgotten().emplace_back(tag, planet);
        return ZUtils::kSuccess;
    }

    // Every (tag, planet) given to a clip store double, in order.
    static std::vector<std::pair<uint32_t, HV::Planet*>>& given()
    {
        static std::vector<std::pair<uint32_t, HV::Planet*>> all;
        return all;
    }
    // Every (tag, planet) that left a clip store double, in order.
    static std::vector<std::pair<uint32_t, HV::Planet*>>& forgotten()
    {
        static std::vector<std::pair<uint32_t, HV::Planet*>> all;
        return all;
    }

private:
    ZUtils::UUID classId() const override { return kClipStoreDoubleClass; }
};

class StoredShadowCastSetDouble final : public InertShadowCastSet<TaggedDouble<HV::ShadowCastSet>> {
public:
    using InertShadowCastSet::InertShadowCastSet;

private:
    ZUtils::UUID classId() const override { return kShadowCastSetDoubleClass; }
};

} // namespace PlanetTest
