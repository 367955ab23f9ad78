// Attribute bindings: an attribute provider whose attributes belong to other objects.
//
//     ZShell::CAttributeBinding binding;              // "ZShell::CAttributeBinding"
//     binding->bind(lamp, kIntensity, 0, kBrightness, 0);
//     ZUtils::Ptr<ZShell::Attribute> brightness;
//     binding->getAttribute(kBrightness, 0, brightness.put());   // forwards to the lamp
//     brightness->setFloat(0.5f);                                // sets the lamp's intensity
//
// The binding stores its table with itself (ZIO::Persistent) and is usually
// aggregated into an outer object, which then offers the bound attributes as its own.
#pragma once

#include <stdint.h>

#include "zshell/Attribute.h"
#include "zutils/Ptr.h"

namespace ZShell {

class AttributeBinding : public AttributeProvider {
public:
    Z_INTERFACE(AttributeBinding, AttributeProvider, "{10984C52-07F8-11DA-8F03-000FEAE922AD}");

    // Offers the provider's attribute (sourceName, sourceSlot) as (name, slot),
    // replacing what that key was bound to; 0.
    virtual ZUtils::Result bind(AttributeProvider* provider, uint32_t sourceName, uint32_t sourceSlot, uint32_t name,
                                uint32_t slot) = 0;
    // The binding at the position in key order (the provider with a reference);
    // kFailure past the end or for an entry without a provider.
    virtual ZUtils::Result getBinding(uint32_t index, AttributeProvider** provider, uint32_t* sourceName,
                                      uint32_t* sourceSlot, uint32_t* name, uint32_t* slot) = 0;
    // Removes the binding of the key; kNoSuchAttribute (raised) when there is none.
    virtual ZUtils::Result unbind(uint32_t name, uint32_t slot) = 0;
    virtual uint32_t bindingCount() = 0;
};

// A new attribute binding.
class CAttributeBinding : public ZUtils::Ptr<AttributeBinding> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E960513C-0821-11DA-8F03-000FEAE922AD}");
    CAttributeBinding() : Ptr(kCLSID) {}
};

} // namespace ZShell
