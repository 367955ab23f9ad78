// The profile shader class (class "ZRender::CProfileShaderClass"): a class name looked
// up in the shader profile handed to each drawing call, the descriptions a shader of
// that kind needs, and state values for editors. Stored as version 2.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "ShaderSupport.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/ShaderProfile.h"
#include "zrender/ShaderStateValue.h"
#include "zutils/Implement.h"

namespace ZRender {

// Holds a class name symbol, a description and lists of fields, textures, states and state values.
// The add methods take these in, and the get methods give fields, textures and states back by
// index, each with a count method beside it. The object serves as a ProfileShaderClass and as a
// ZIO::Persistent, so one instance can be drawn with, edited and stored. The phase methods take
// the profile in `extra`, and `resolve` keeps the class it settles on in mResolved.
class ProfileShaderClassImpl final : public ZUtils::ImplementAggregatable<ProfileShaderClass, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit ProfileShaderClassImpl(ZUtils::Unknown* outer);

    // `extra` is the shader profile to resolve through (none: the fixed-function class).
    ZUtils::Result getPhases(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                             ZUtils::UInt32Collector** collector) override;
    ZUtils::Result beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                              ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState, bool& rebuilt) override;
    ZUtils::Result endPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                            ZUtils::Unknown* phaseState) override;
    uint32_t getSortKey() override;

    // Valid indexes run from 0 to one less than this count, so an empty list reports 0 and has no
    // valid index.
    uint32_t getFieldCount() override { return static_cast<uint32_t>(mFields.size()); }
    ZUtils::Result getField(uint32_t index, uint32_t& type, uint32_t& usage, uint32_t& usageIndex,
                            bool& optional) override;
    uint32_t getTextureCount() override { return static_cast<uint32_t>(mTextures.size()); }
    ZUtils::Result getTexture(uint32_t index, uint32_t& entry, const char*& description) override;
    uint32_t getStateCount() override { return static_cast<uint32_t>(mStates.size()); }
    ZUtils::Result getState(uint32_t index, uint32_t& state, uint32_t& stateIndex, bool& optional,
                            const char*& description) override;
    // Returning kSuccess matters to ShaderProfileImpl::resolveShaderClass, which takes a candidate
    // off its lists for good on any other result.
    ZUtils::Result prepare(ZDraw::Renderer*) override { return ZUtils::kSuccess; }
    // With a constant true, ShaderProfileImpl::buildUsableEntries does not skip an entry of this
    // class on account of the device.
    bool isSupported(ZDraw::Renderer*) override { return true; }

    ZUtils::Result setClassName(uint32_t symbol) override;
    uint32_t getClassName() override { return mClassName; }
    ZUtils::Result setDescription(const char* text) override;
    // The pointer is into mDescription, so it holds only until that string changes or the object
    // goes.
    const char* getDescription() override { return mDescription.c_str(); }
    ZUtils::Result clearFields() override;
    ZUtils::Result addField(uint32_t type, uint32_t usage, uint32_t usageIndex, bool optional) override;
    ZUtils::Result addTexture(uint32_t entry, const char* description) override;
    ZUtils::Result addState(uint32_t state, uint32_t index, bool optional, const char* description) override;
    // Both reserved operations ignore their arguments and report failure without changing the
    // object.
    ZUtils::Result reservedOperationA(uint32_t, uint32_t) override { return ZUtils::kFailure; }
    ZUtils::Result reservedOperationB(uint32_t, uint32_t, uint32_t, uint32_t) override { return ZUtils::kFailure; }
    ZUtils::Result addFloatStateValue(uint32_t state, uint32_t index, float defaultValue, float minimum,
                                      float maximum) override;
    ZUtils::Result addIntStateValue(uint32_t state, uint32_t index, int32_t defaultValue, int32_t minimum,
                                    int32_t maximum) override;
    ZUtils::Result addBoolStateValue(uint32_t state, uint32_t index, bool defaultValue) override;

    // Reports the class id of CProfileShaderClass with kVersion, so a change to the stored layout
    // has to come with a change to that constant.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CProfileShaderClass::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    struct TextureInput {
        uint32_t entry = 0;
        std::string description;
    };
    // The pair of state and index names one input, so the same state can be listed under several
    // indexes.
    struct StateInput {
        uint32_t state = 0;
        uint32_t index = 0;
        std::string description;
        bool optional = false;
    };

private:
    // Fills the resolved class from the profile in `extra`, or with the default class.
    void resolve(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra);
    ZUtils::Result addStateValue(ZUtils::Unknown* value, uint32_t state, uint32_t index);
    void changed();

    // Being const, the key is fixed at construction and stays the same for the life of the object.
    const uint32_t mSortKey;
    uint32_t mClassName = 0;
    std::string mDescription;
    std::vector<FieldDescription> mFields;
    std::vector<TextureInput> mTextures;
    std::vector<StateInput> mStates;
    std::vector<ZUtils::Ptr<ShaderState>> mStateValues;
    ZUtils::Ptr<ShaderClass> mResolved;
    // Of the type that ShaderProfile::resolveShaderClass takes as its cache argument, beside the
    // class slot that mResolved matches.
    ZUtils::Ptr<ShaderProfileContext> mCache;
};

} // namespace ZRender
