// The application's cascade renders ("HV::CHVCascadeRender" and
// "HV::CHVTransparentCascadeRender"): the frame of CascadeRenderBase behind the cascade
// render interface, the two attributes (map count, maximum distance) and the stored
// form (version 1: "subRenderable", "calc", "mapCount", "maxDistance"; a loaded render
// has 4 maps). They differ in names only: the default cast pass and provider, the
// published states, the attributes, the class stored and the depth bias.
#pragma once

#include "render/HVCascadeRender.h"
#include "zattributes/AttributeProviderBase.h"
#include "zcascadebase/CascadeRenderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace HV {

// The names and the bias that tell one cascade render from the other.
struct CascadeRenderKind {
    const char* castRender;        // the default cast pass
    const char* lightMatrix;       // the default light-matrix provider
    const char* countAttribute;    // the map-count attribute
    const char* distanceAttribute; // the maximum-distance attribute
    ZUtils::UUID classId;          // the class stored
    float depthBias;
};

template <class Interface>
class CascadeRenderFrame
    : public ZShell::AttributeProviderBase<
          ZUtils::ImplementAggregatable<Interface, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>,
      protected ZRender::CascadeRenderBase {
    using Base = ZShell::AttributeProviderBase<
        ZUtils::ImplementAggregatable<Interface, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>;

public:
    CascadeRenderFrame(ZUtils::Unknown* outer, const ZRender::CascadeStates& states, const CascadeRenderKind& kind)
        : Base(outer), CascadeRenderBase(states, rules(kind.depthBias)), mKind(kind)
    {}

    ZUtils::Result scheduleRender(ZRender::RenderContext*, ZDraw::Renderer*, ZRender::ShaderProfile*, ZUtils::Unknown*,
                                  uint32_t) override
    {
        return ZUtils::kFalse;
    }
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override
    {
        drawFrame(context, device, profile, phase, extra);
        return ZUtils::kSuccess;
    }
    // A write of the map-count attribute drops the maps; a count outside 1..16 is
    // undone (the previous count stays).
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override
    {
        ZUtils::CSymbolManager symbols;
        if (id == (symbols ? symbols->lookup(mKind.countAttribute) : 0))
            mapCountWritten();
        return Base::attributeChanged(id, slot, attribute);
    }
    ZUtils::Result setMapCount(uint32_t count) override { return changeMapCount(count); }
    uint32_t getMapCount() override { return mMapCount; }
    ZUtils::Result setMaxDistance(float distance) override { return changeMaxDistance(distance); }
    float getMaxDistance() override { return mMaxDistance; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, mKind.classId, 1);
    }
    // Versions 0 and 1 are read; a later one is refused without a message.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
    {
        if (codec->isReading() && version > 1)
            return ZUtils::kFailure;
        return persistFields(codec);
    }
    // A loaded render has 4 maps, whatever was stored.
    ZUtils::Result onLoaded() override
    {
        mMapCount = 4;
        loaded();
        return ZUtils::kSuccess;
    }

protected:
    void createDefaults() override { findDefaults(mKind.castRender, mKind.lightMatrix); }
    void declareAttributes() override
    {
        ZUtils::CSymbolManager symbols;
        if (!symbols)
            return;
        acceptMapCount();
        this->declareUIntAttribute(&mMapCount, symbols->intern(mKind.countAttribute), 0);
        this->declareFloatAttribute(&mMaxDistance, symbols->intern(mKind.distanceAttribute), 0);
    }
    void markObjectModified() override { this->markChanged(); }

private:
    static ZRender::CascadeRules rules(float depthBias)
    {
        ZRender::CascadeRules rules;
        rules.depthBias = depthBias;
        return rules;
    }

    const CascadeRenderKind mKind;
};

class CascadeRenderImpl final : public CascadeRenderFrame<HVCascadeRender> {
public:
    explicit CascadeRenderImpl(ZUtils::Unknown* outer);
};

class TransparentCascadeRenderImpl final : public CascadeRenderFrame<HVTransparentCascadeRender> {
public:
    explicit TransparentCascadeRenderImpl(ZUtils::Unknown* outer);
};

} // namespace HV
