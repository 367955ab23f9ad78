// What the clip-unpack extrapolator's maker and the makers built on it (the detail
// modifiers) share: the clip store, the destination (name, category, data type,
// texture class, pixel format), the noise amplitude and frequency and the noise
// textures, with their setters and their stored form ("clipStore", the destination's
// fields, "noiseAmplitude", "noiseFrequency", "permTex", "gradTex"). Its extrapolating
// task reads the maker through ExtrapolatorSettings. A detail modifier's maker adds the
// list of the chunks it modifies, stored after those fields.
//
//     class UnpackMaker final : public HV::ExtrapolatorMaker<Face, UnpackTask, UnpackMaker> { ... };
//     class ColourMaker final : public HV::DetailModifierMaker<Face, ColourTask, ColourMaker> { ... };
#pragma once

#include <stdint.h>

#include "MakerFields.h"
#include "ModifyList.h"
#include "NoiseTextures.h"
#include "StoredLinks.h"
#include "planet/DataCreators.h"
#include "planet/FieldSetters.h"
#include "planetcreatorbase/SimpleChunkAsset.h"

namespace HV {

// What an extrapolating task reads of its maker, and the maker as an object to hold.
class ExtrapolatorSettings {
public:
    virtual ZUtils::Unknown* getMakerObject() = 0;
    ClipStore* getStore() const { return mStore.get(); }
    uint32_t getDataType() const { return mDataType; }
    const ZUtils::UUID& getTextureClass() const { return mTextureClass; }
    ZImageTools::PixelFormat* getFormat() const { return mFormat.get(); }

protected:
    ~ExtrapolatorSettings() = default;

    ZUtils::Ptr<ClipStore> mStore;
    uint32_t mDataType = 0;
    ZUtils::UUID mTextureClass{};
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    float mNoiseAmplitude = 0.0f;
    float mNoiseFrequency = 0.0f;
    NoiseTextures mNoise;
};

template <class Face, class Task, class Maker>
class ExtrapolatorMaker : public SimpleChunkAssetMaker<Face, CoopSchedulerHandle, Task, Maker>,
                          public ExtrapolatorSettings {
public:
    explicit ExtrapolatorMaker(ZUtils::Unknown* outer)
        : SimpleChunkAssetMaker<Face, CoopSchedulerHandle, Task, Maker>(outer)
    {}

    ZUtils::Unknown* getMakerObject() override { return static_cast<Face*>(this); }

    // Each setter stores and marks the maker modified only when a value differs; 0.
    ZUtils::Result setClipStore(ClipStore* store) override
    {
        if (store != mStore.get()) {
            mStore = store;
            modified();
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result setNoiseAmplitude(float amplitude) override { return assign(mNoiseAmplitude, amplitude); }
    float getNoiseAmplitude() override { return mNoiseAmplitude; }
    ZUtils::Result setNoiseFrequency(float frequency) override { return assign(mNoiseFrequency, frequency); }
    float getNoiseFrequency() override { return mNoiseFrequency; }
    ZUtils::Result setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient) override
    {
        if (mNoise.set(permutation, gradient))
            modified();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setDestination(uint32_t name, uint32_t category, uint32_t dataType, const ZUtils::UUID& textureClass,
                                  ZImageTools::PixelFormat* format) override
    {
        if (destination().assign(name, category, dataType, textureClass, format))
            modified();
        return ZUtils::kSuccess;
    }

protected:
    void modified() { markModified(static_cast<Face*>(this)); }

    // The shared fields in their stored order; the first failing field's code.
    ZUtils::Result codeExtrapolatorFields(ZIO::Codec* codec)
    {
        ZUtils::Result result = codeChunkLink(codec, "clipStore", mStore);
        if (ZUtils::succeeded(result))
            result = destination().code(codec);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("noiseAmplitude", &mNoiseAmplitude);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("noiseFrequency", &mNoiseFrequency);
        if (ZUtils::succeeded(result))
            result = mNoise.code(codec);
        return result;
    }

private:
    ZUtils::Result assign(float& member, float value)
    {
        return storeChanged(member, value, [this] { modified(); });
    }
    MapDestination destination() { return {this->mName, this->mCategory, mDataType, mTextureClass, mFormat}; }
};

template <class Face, class Task, class Maker>
class DetailModifierMaker : public ExtrapolatorMaker<Face, Task, Maker> {
public:
    using ExtrapolatorMaker<Face, Task, Maker>::ExtrapolatorMaker;

    // Marks the maker modified only when the key is new; 0.
    ZUtils::Result addModifyChunk(const ChunkKey& key) override
    {
        if (mModifyList.add(key))
            this->modified();
        return ZUtils::kSuccess;
    }
    bool isChunkModified(const ChunkKey& key) override { return mModifyList.covers(key); }

protected:
    // The extrapolator's fields, then "modifyList"; the first failing field's code.
    ZUtils::Result codeModifierFields(ZIO::Codec* codec)
    {
        const ZUtils::Result result = this->codeExtrapolatorFields(codec);
        return ZUtils::succeeded(result) ? mModifyList.code(codec) : result;
    }

private:
    ModifyList mModifyList;
};

} // namespace HV
