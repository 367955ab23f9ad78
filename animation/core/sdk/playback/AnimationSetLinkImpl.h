// The set link ("ZAnimation::CAnimationSetLink"): a set of animations and a reference
// to the attribute provider they animate. A provider that lives in a database is
// stored by reference and loaded from its database when first asked for; any other
// provider is stored inline.
#pragma once

#include "zanimation/Chain.h"
#include "zattributes/ObjectRef.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace ZAnimation {

class AnimationSetLinkImpl final : public ZUtils::ImplementAggregatable<AnimationSetLink, ZIO::Persistent> {
public:
    explicit AnimationSetLinkImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result setAnimationSet(ZShell::ObjectSet* set) override;
    ZUtils::Result getAnimationSet(ZShell::ObjectSet** out) override;
    ZUtils::Result setAttributes(ZShell::AttributeProvider* provider) override;
    ZUtils::Result getAttributes(ZShell::AttributeProvider** out) override;
    ZUtils::Result getAttributesReference(uint32_t* oid, ZUtils::UUID* databaseId) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CAnimationSetLink::kCLSID, 1);
    }
    // Version 1: "animationSet", then "attributes" as a weak reference followed by
    // "attributes" as an object (the provider when the reference names no stored
    // object, else null).
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<ZShell::ObjectSet> mSet;
    ZScene::ObjectRef mAttributes;
    // The provider once resolved.
    ZUtils::Ptr<ZShell::AttributeProvider> mResolved;
};

} // namespace ZAnimation
