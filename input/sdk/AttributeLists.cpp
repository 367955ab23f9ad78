/*
 * Searches attribute lists from front to back and copies them into new collectors. Both functions
 * clear *out before anything else, so out must not be null, and both pass over empty list entries.
 */
#include "AttributeLists.h"

namespace ZInput {

ZUtils::Result findAttribute(const AttributeList& attributes, uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    *out = nullptr;
    for (const ZUtils::Ptr<ZShell::Attribute>& attribute : attributes)
        if (attribute && attribute->getId() == id && attribute->getSlot() == slot)
            return ZUtils::handOut(attribute, out);
    return ZShell::kNoSuchAttribute;
}

ZUtils::Result collectAttributes(ZUtils::Unknown* first, const AttributeList& attributes,
                                 ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::kFailure;
    if (first)
        collector->add(1, &first);
    // The collector takes a count and an array, so each attribute goes in as an array of one.
    for (const ZUtils::Ptr<ZShell::Attribute>& attribute : attributes) {
        ZUtils::Unknown* item = attribute.get();
        if (item)
            collector->add(1, &item);
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

} // namespace ZInput
