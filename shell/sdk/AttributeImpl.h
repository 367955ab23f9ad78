// The shell's free-standing attribute ("ZShell::CAttribute"): holds a value of any
// kind, can be driven by a value generator, stores itself, and can be aggregated in an
// outer object.
#pragma once

#include "GenericAttributeBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZShell {

class AttributeImpl final : public GenericAttributeBase<ZUtils::ImplementAggregatable<Attribute, ZIO::Persistent>> {
public:
    // Version 2 adds the value of a text ("size" and "value") and of a flat box ("min"
    // and "max"), which version 1 did not keep; both versions are read.
    static constexpr uint32_t kVersion = 2;

    explicit AttributeImpl(ZUtils::Unknown* outer) : GenericAttributeBase(outer) {}

    ZUtils::Result setGenerator(ValueGenerator* generator) override { return ZUtils::setMember(mGenerator, generator); }
    ZUtils::Result getGenerator(ValueGenerator** out) override;
    // Pulls the value of the current kind from the generator, keeping the kind.
    ZUtils::Result update() override;
    bool hasGenerator() override { return static_cast<bool>(mGenerator); }
    // A free-standing attribute has no owner: kNotImplemented.
    ZUtils::Result setOwner(AttributeOwner* owner) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CAttribute::kCLSID, kVersion);
    }
    // "name" (the symbol), "slot", "type" and the value fields of the kind.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<ValueGenerator> mGenerator;
};

} // namespace ZShell
