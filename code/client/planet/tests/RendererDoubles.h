// Stand-ins for what the planet renderers read: chunk map textures that hand out a
// sampler of the null device and note the order in which they are asked for it, the
// asset handles that give them (made, still being made or failed), a chunk whose maps
// a test chooses, and the test support's phase shader over a draw shader of the null
// device that records the samplers bound.
#pragma once

#include <stdint.h>

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "planet/ChunkRuntime.h"
#include "planet/Texture.h"
#include "planettest/ChunkDouble.h"
#include "planettest/PhaseShader.h"
#include "task/Task.h"
#include "zdraw/Renderer.h"
#include "zrender/Shader.h"
#include "zscenetest/ForwardingShader.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace PlanetTest {

class MapTextureDouble final : public ZUtils::Implement<HV::Texture> {
public:
    MapTextureDouble(ZDraw::Renderer* device, uint32_t name, std::vector<uint32_t>* asked) : mName(name), mAsked(asked)
    {
        if (device)
            device->createSampler(sampler.put());
    }

    ZUtils::Result getDrawSampler(ZDraw::Sampler** out) override
    {
        mAsked->push_back(mName);
        *out = ZUtils::Ptr<ZDraw::Sampler>(sampler).detach();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result getHeightRange(int64_t* minimum, int64_t* maximum) override
    {
        if (!range)
            return ZUtils::kFailure;
        *minimum = range->first;
        *maximum = range->second;
        return ZUtils::kSuccess;
    }

    ZUtils::Ptr<ZDraw::Sampler> sampler;
    std::optional<std::pair<int64_t, int64_t>> range;
    std::pair<uint32_t, uint32_t> size{0, 0};

    // The rest of the texture is not read by the renderers.
    ZUtils::Result getMemoryUsage(uint32_t*, uint32_t*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result initialise(uint32_t, uint32_t, ZImageTools::PixelFormat*) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result setFilterMode(int32_t, int32_t) override { return ZUtils::kNotImplemented; }
    int32_t getFilterMode(int32_t) override { return 0; }
    bool isVideoMemory() override { return false; }
    std::pair<uint32_t, uint32_t> getSize() override { return size; }
    ZUtils::Result getPixelFormat(ZImageTools::PixelFormat**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result lock(ZImageTools::Image**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result unlock(ZImageTools::Image*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getDrawTexture(ZDraw::TextureBase**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result readBack(ZImageTools::Image*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setHeightRange(int64_t, int64_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setChunkKey(const HV::ChunkKey&) override { return ZUtils::kNotImplemented; }
    const HV::ChunkKey* getChunkKey() override { return nullptr; }
    ZUtils::Result setFlags(uint32_t) override { return ZUtils::kNotImplemented; }
    uint32_t getFlags() override { return 0; }

private:
    uint32_t mName;
    std::vector<uint32_t>* mAsked;
};

// Gives `data` with `status` (kTaskNotReady while being made).
class MapHandleDouble final : public ZUtils::Implement<HV::AssetHandle> {
public:
    MapHandleDouble(ZUtils::Unknown* data, ZUtils::Result status) : mData(data), mStatus(status) {}
    ZUtils::Result getTaskHandle(HV::TaskHandle** out) override
    {
        *out = nullptr;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getData(ZUtils::Unknown** out) override
    {
        *out = ZUtils::Ptr<ZUtils::Unknown>(mData).detach();
        return mStatus;
    }

private:
    ZUtils::Ptr<ZUtils::Unknown> mData;
    ZUtils::Result mStatus;
};

// A chunk of a key whose chunk maps are the handles a test files.
class MapChunkDouble final : public ChunkDouble {
public:
    using ChunkDouble::ChunkDouble;

    ZUtils::Result getAsset(uint32_t category, uint32_t name, HV::AssetHandle** out) override
    {
        *out = nullptr;
        auto found = maps.find(name);
        if (category != 0x1000086 || found == maps.end())
            return ZUtils::kFailure;
        *out = ZUtils::Ptr<HV::AssetHandle>(found->second).detach();
        return ZUtils::kSuccess;
    }

    std::map<uint32_t, ZUtils::Ptr<HV::AssetHandle>> maps;
};

// The sampler entry that shaders call `name`: the name's symbol.
inline uint32_t samplerEntry(const char* name)
{
    ZUtils::CSymbolManager symbols;
    return symbols->intern(name);
}

// A draw shader over a standard shader of the null device that takes samplers for any
// entry and notes the entries in the order they are bound; everything else goes to
// the standard shader.
class SamplerShaderDouble final : public ZSceneTest::ForwardingShader {
public:
    explicit SamplerShaderDouble(ZDraw::Renderer* device) : ForwardingShader(device) {}

    // The sampler bound at slot 0 of the entry called `name`; null when none is.
    ZUtils::Ptr<ZDraw::Sampler> boundAt(const char* name) const
    {
        const auto found = mSamplers.find({samplerEntry(name), 0});
        return found == mSamplers.end() ? ZUtils::Ptr<ZDraw::Sampler>() : found->second;
    }

    ZUtils::Result setSampler(uint32_t entry, uint32_t slot, ZDraw::Sampler* sampler) override
    {
        bound.push_back(entry);
        mSamplers[{entry, slot}] = sampler;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getSampler(uint32_t entry, uint32_t slot, ZDraw::Sampler** sampler) override
    {
        auto found = mSamplers.find({entry, slot});
        *sampler = found == mSamplers.end() ? nullptr : ZUtils::Ptr<ZDraw::Sampler>(found->second).detach();
        return *sampler ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result renderModel(ZDraw::Model* model, uint32_t word) override
    {
        ++drawn;
        models.push_back(model);
        if (!answers.empty()) {
            const ZUtils::Result answer = answers.front();
            if (answers.size() > 1)
                answers.erase(answers.begin());
            return answer;
        }
        return mInner->renderModel(model, word);
    }

    std::vector<uint32_t> bound;
    uint32_t drawn = 0;
    // The models drawn, in order (not held).
    std::vector<ZDraw::Model*> models;
    // What the draws answer instead of drawing, in order; the last one stays.
    std::vector<ZUtils::Result> answers;

private:
    std::map<std::pair<uint32_t, uint32_t>, ZUtils::Ptr<ZDraw::Sampler>> mSamplers;
};

// A phase shader whose draw shader records the samplers bound.
class PhaseShaderDouble final : public PhaseShaderOver<SamplerShaderDouble> {
public:
    explicit PhaseShaderDouble(ZDraw::Renderer* device) : PhaseShaderOver(ZUtils::make<SamplerShaderDouble>(device)) {}
};

} // namespace PlanetTest
