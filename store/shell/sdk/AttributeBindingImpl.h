// The stored attribute binding ("ZShell::CAttributeBinding"): a table from an
// attribute key of its own to an attribute of another provider, handing out
// forwarding attributes (ZShell::MappedAttribute) for its keys.
#pragma once

#include "zattributes/TypedAttributes.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zstoreshell/AttributeBinding.h"
#include "zutils/AVLTree.h"
#include "zutils/Implement.h"

namespace ZShell {

class AttributeBindingImpl final
    : public ZUtils::ImplementAggregatable<AttributeBinding, AttributeOwner, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit AttributeBindingImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}
    // Forwarding attributes that outlive the binding no longer call back into it.
    ~AttributeBindingImpl() override;

    // AttributeProvider
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;
    // AttributeBinding
    ZUtils::Result bind(AttributeProvider* provider, uint32_t sourceName, uint32_t sourceSlot, uint32_t name,
                        uint32_t slot) override;
    ZUtils::Result getBinding(uint32_t index, AttributeProvider** provider, uint32_t* sourceName, uint32_t* sourceSlot,
                              uint32_t* name, uint32_t* slot) override;
    ZUtils::Result unbind(uint32_t name, uint32_t slot) override;
    uint32_t bindingCount() override { return mBindings.count(); }
    // AttributeOwner: only the end of a forwarding attribute matters.
    ZUtils::Result attributeAdded(uint32_t, uint32_t, Attribute*) override { return ZUtils::kSuccess; }
    ZUtils::Result attributeRemoved(uint32_t id, uint32_t slot, Attribute* attribute) override;
    ZUtils::Result attributeChanged(uint32_t, uint32_t, Attribute*) override { return ZUtils::kSuccess; }
    // Persistent: version 1, the group "mapping" with "size" and five fields per entry.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CAttributeBinding::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct Entry {
        // The forwarding attribute handed out last, while it lives (not counted).
        MappedAttribute* mapped = nullptr;
        ZUtils::Ptr<AttributeProvider> provider;
        uint32_t sourceSymbol = 0;
        uint32_t sourceSlot = 0;
    };
    using Table = ZUtils::AVLMap<AttributeKey, Entry>;

    // The entry's forwarding attribute, with a reference for the caller.
    ZUtils::Result forwarding(const AttributeKey& key, Entry& entry, Attribute** out);
    ZUtils::Result write(ZIO::Codec* codec);
    ZUtils::Result read(ZIO::Codec* codec);
    // Cuts the forwarding attributes of the table off from the binding.
    static void detachAll(Table& table);
    void markModified();

    Table mBindings;
};

} // namespace ZShell
