// The invertible zone's attributes: its keyed entries, its declared simulation radius,
// and attributes of other objects republished under an id and slot of the zone (each
// mapping hands out one mapped attribute at a time, made on first need).
#include <algorithm>

#include "InvertibleZoneImpl.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/Allocator.h"

namespace HV {

namespace {

// Answers a lookup that neither a keyed entry, lookupAttribute nor a mapping satisfies, and a
// mapping whose source is null or yields no attribute.
constexpr ZUtils::Result kNoSuchAttribute = ZUtils::resultCode(0x80040201);

} // namespace

ZUtils::Result InvertibleZoneImpl::mappedAttribute(Mapping& mapping, ZShell::Attribute** out)
{
    *out = nullptr;
    // The mapping keeps a bare pointer and no reference of its own, so each further caller gets
    // one added here; otherwise the first caller's release would end an attribute still in use
    // elsewhere.
    if (mapping.mapped) {
        mapping.mapped->addRef();
        *out = mapping.mapped;
        return ZUtils::kSuccess;
    }
    if (!mapping.source)
        return kNoSuchAttribute;
    ZUtils::Ptr<ZShell::Attribute> source;
    ZUtils::Result result = mapping.source->getAttribute(mapping.fromName, mapping.fromSlot, source.put());
    // A source that reports success but hands out nothing counts as missing, so success here means
    // a non-null attribute.
    if (ZUtils::failed(result) || !source)
        return ZUtils::failed(result) ? result : kNoSuchAttribute;
    auto* mapped = new (ZUtils::CAllocator::theAllocator()) ZShell::MappedAttribute(
        mapping.toName, mapping.toSlot, source.get(), static_cast<ZShell::AttributeOwner*>(this));
    if (!mapped)
        return ZUtils::kFailure;
    // The caller's reference is the only one: its release ends the attribute, which
    // tells the zone (attributeRemoved) so that the mapping forgets it.
    mapping.mapped = mapped;
    *out = mapped;
    return ZUtils::kSuccess;
}

// Keyed entries come first, then lookupAttribute, then the mappings, so a mapping whose id also
// has a non-null keyed entry is not reached. Keyed entries are matched by id alone: with id 7
// keyed, slots 0 and 3 both give that entry.
ZUtils::Result InvertibleZoneImpl::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    auto keyed = mKeyed.find(id);
    if (keyed != mKeyed.end() && keyed->second) {
        *out = keyed->second.get();
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    if (ZUtils::succeeded(lookupAttribute(id, slot, out)))
        return ZUtils::kSuccess;
    for (Mapping& mapping : mMappings) {
        if (mapping.toName == id && mapping.toSlot == slot)
            return mappedAttribute(mapping, out);
    }
    return kNoSuchAttribute;
}

ZUtils::Result InvertibleZoneImpl::getAttributes(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZUtils::UnknownCollector> collector;
    ZUtils::Result result = listAttributes(collector.put());
    if (ZUtils::failed(result))
        return result;
    for (auto& [id, attribute] : mKeyed) {
        ZUtils::Unknown* item = attribute.get();
        if (item)
            collector->add(1, &item);
    }
    // Listing makes the mapped attributes that do not exist yet. A mapping that cannot supply one
    // is left out instead of failing the whole list.
    for (Mapping& mapping : mMappings) {
        ZUtils::Ptr<ZShell::Attribute> mapped;
        if (ZUtils::failed(mappedAttribute(mapping, mapped.put())))
            continue;
        ZUtils::Unknown* item = mapped.get();
        collector->add(1, &item);
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleZoneImpl::attributeRemoved(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    for (Mapping& mapping : mMappings) {
        // Id and slot alone could also fit an attribute that the base class looks after, so the
        // pointer must match too. It is cleared without a release because the mapping held no
        // reference.
        if (mapping.toName == id && mapping.toSlot == slot &&
            static_cast<ZShell::Attribute*>(mapping.mapped) == attribute) {
            mapping.mapped = nullptr;
            return ZUtils::kSuccess;
        }
    }
    return AttributeProviderBase::attributeRemoved(id, slot, attribute);
}

// A target id and slot has at most one mapping: binding (5, 0) to (9, 0) and then (6, 0) to (9, 0)
// leaves a single entry that reads (6, 0).
ZUtils::Result InvertibleZoneImpl::bind(ZShell::AttributeProvider* source, uint32_t fromName, uint32_t fromSlot,
                                        uint32_t toName, uint32_t toSlot)
{
    auto found = std::find_if(mMappings.begin(), mMappings.end(), [&](const Mapping& mapping) {
        return mapping.toName == toName && mapping.toSlot == toSlot;
    });
    if (found == mMappings.end()) {
        mMappings.push_back(Mapping{});
        // push_back may invalidate iterators, so the new entry is looked up afresh.
        found = mMappings.end() - 1;
        found->toName = toName;
        found->toSlot = toSlot;
    }
    // An attribute already handed out keeps forwarding to the one it was made from.
    found->source = source;
    found->fromName = fromName;
    found->fromSlot = fromSlot;
    ZScene::markModified(static_cast<ZScene::Zone*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleZoneImpl::getBinding(uint32_t index, ZShell::AttributeProvider** source, uint32_t* fromName,
                                              uint32_t* fromSlot, uint32_t* toName, uint32_t* toSlot)
{
    // Callers can count up from 0 until kFailure. A non-null source carries a reference the caller
    // must release.
    if (index >= mMappings.size())
        return ZUtils::kFailure;
    const Mapping& mapping = mMappings[index];
    *source = mapping.source.get();
    if (*source)
        (*source)->addRef();
    *fromName = mapping.fromName;
    *fromSlot = mapping.fromSlot;
    *toName = mapping.toName;
    *toSlot = mapping.toSlot;
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleZoneImpl::unbind(uint32_t toName, uint32_t toSlot)
{
    auto found = std::find_if(mMappings.begin(), mMappings.end(), [&](const Mapping& mapping) {
        return mapping.toName == toName && mapping.toSlot == toSlot;
    });
    if (found == mMappings.end())
        return ZUtils::raiseError(kNoSuchAttribute);
    // An attribute that a caller still holds outlives its mapping, so it is cut off from the zone,
    // which has no entry left to clear for it.
    if (found->mapped)
        found->mapped->setOwner(nullptr);
    mMappings.erase(found);
    ZScene::markModified(static_cast<ZScene::Zone*>(this));
    return ZUtils::kSuccess;
}

} // namespace HV
