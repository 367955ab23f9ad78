// The zone's attributes: its keyed entries, its own declared attributes and the
// attributes of its nodes bound under names of the zone (each binding hands out one
// mapped attribute at a time, made on first use).
#include <algorithm>

#include "ZoneImpl.h"
#include "zutils/Allocator.h"
#include "zutils/Collectors.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

constexpr ZUtils::Result kNoSuchEntry = ZUtils::resultCode(0x80040201);

// The category is a function-local static, so it is built on the first call and does not depend on
// the order in which static objects of other source files start up.
ZUtils::LogCategory& sceneCategory()
{
    static ZUtils::LogCategory category("scene");
    return category;
}

} // namespace

// The bindings hold no reference to their mapped attributes, so this only cuts the link: an
// attribute that somebody still uses lives on without an owner, and the zone forgets it.
void ZoneImpl::detachMappedAttributes()
{
    for (Binding& binding : mBindings)
        if (binding.mapped) {
            binding.mapped->setOwner(nullptr);
            binding.mapped = nullptr;
        }
}

// Gives the caller one reference. While somebody holds the attribute, further calls return that
// same object; after its last release the pointer is null again and the next call makes a new one.
ZUtils::Result ZoneImpl::mappedAttribute(Binding& binding, ZShell::Attribute** out)
{
    if (binding.mapped) {
        binding.mapped->addRef();
        *out = binding.mapped;
        return ZUtils::kSuccess;
    }
    // A binding can stand without a provider. It then counts as having no entry, and getAttributes
    // passes over it.
    if (!binding.provider)
        return kNoSuchEntry;
    ZUtils::Ptr<ZShell::Attribute> source;
    ZUtils::Result result = binding.provider->getAttribute(binding.sourceName, binding.sourceSlot, source.put());
    // A provider that reports success but hands out nothing is treated as a missing entry, while a
    // real failure code goes back unchanged.
    if (ZUtils::failed(result) || !source)
        return ZUtils::failed(result) ? result : kNoSuchEntry;
    auto* mapped = new (ZUtils::CAllocator::theAllocator()) ZShell::MappedAttribute(
        binding.targetName, binding.targetSlot, source.get(), static_cast<ZShell::AttributeOwner*>(this));
    if (!mapped)
        return ZUtils::kFailure;
    // The caller's reference is the only one: its release ends the attribute, whose
    // attributeRemoved clears the binding's pointer.
    binding.mapped = mapped;
    *out = mapped;
    return ZUtils::kSuccess;
}

// Looks in the keyed entries first, then the zone's own attributes, then the bindings, so an
// earlier source hides a later one with the same id. Keyed entries are found by id alone: with a
// keyed entry 5, a request for id 5, slot 3 returns it whatever the slot. A keyed entry with a
// null attribute falls through to the next source.
ZUtils::Result ZoneImpl::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    auto keyed = mKeyed.find(id);
    if (keyed != mKeyed.end() && keyed->second) {
        *out = keyed->second.get();
        (*out)->addRef();
        return ZUtils::kSuccess;
    }
    if (ZUtils::succeeded(AttributeProviderBase::getAttribute(id, slot, out)))
        return ZUtils::kSuccess;
    for (Binding& binding : mBindings)
        if (binding.targetName == id && binding.targetSlot == slot)
            return mappedAttribute(binding, out);
    return kNoSuchEntry;
}

ZUtils::Result ZoneImpl::getAttributes(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZUtils::UnknownCollector> collector;
    ZUtils::Result result = AttributeProviderBase::getAttributes(collector.put());
    if (ZUtils::failed(result))
        return result;
    for (auto& [id, attribute] : mKeyed) {
        ZUtils::Unknown* item = attribute.get();
        if (item)
            collector->add(1, &item);
    }
    for (Binding& binding : mBindings) {
        ZUtils::Ptr<ZShell::Attribute> mapped;
        // One binding whose source cannot be had does not fail the whole list; it is left out.
        if (ZUtils::failed(mappedAttribute(binding, mapped.put())))
            continue;
        ZUtils::Unknown* item = mapped.get();
        collector->add(1, &item);
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

// Bindings are matched by the attribute's address, not by id and slot, because an attribute
// detached by a rebind may share its name with the current one. Whatever no binding made goes to
// the base class.
ZUtils::Result ZoneImpl::attributeRemoved(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    for (Binding& binding : mBindings)
        if (binding.mapped && static_cast<ZShell::Attribute*>(binding.mapped) == attribute) {
            binding.mapped = nullptr;
            return ZUtils::kSuccess;
        }
    return AttributeProviderBase::attributeRemoved(id, slot, attribute);
}

// Target name and slot together are the key, so a target has one binding at most. Binding target
// (7, 0) to source A and then to source B leaves one record, which reads B.
ZUtils::Result ZoneImpl::bind(ZShell::AttributeProvider* provider, uint32_t sourceName, uint32_t sourceSlot,
                              uint32_t name, uint32_t slot)
{
    for (Binding& binding : mBindings)
        if (binding.targetName == name && binding.targetSlot == slot) {
            // A mapped attribute still in use keeps reading the former source; the
            // next one is made over the new source.
            if (binding.mapped) {
                binding.mapped->setOwner(nullptr);
                // With the pointer cleared, the next mappedAttribute call builds over the new
                // source instead of returning the old attribute.
                binding.mapped = nullptr;
            }
            binding.provider = provider;
            binding.sourceName = sourceName;
            binding.sourceSlot = sourceSlot;
            return ZUtils::kSuccess;
        }
    Binding binding;
    binding.provider = provider;
    binding.sourceName = sourceName;
    binding.sourceSlot = sourceSlot;
    binding.targetName = name;
    binding.targetSlot = slot;
    mBindings.push_back(std::move(binding));
    markModified(static_cast<Zone*>(this));
    return ZUtils::kSuccess;
}

// The index is a position in the list, so it holds only until the next unbind: with three
// bindings, removing index 1 moves the one at 2 down to 1. Past the end the outputs stay
// untouched. The provider may come back null; otherwise the caller owns a reference to it.
ZUtils::Result ZoneImpl::getBinding(uint32_t index, ZShell::AttributeProvider** provider, uint32_t* sourceName,
                                    uint32_t* sourceSlot, uint32_t* name, uint32_t* slot)
{
    if (index >= mBindings.size())
        return ZUtils::kFailure;
    const Binding& binding = mBindings[index];
    *provider = binding.provider.get();
    if (*provider)
        (*provider)->addRef();
    *sourceName = binding.sourceName;
    *sourceSlot = binding.sourceSlot;
    *name = binding.targetName;
    *slot = binding.targetSlot;
    return ZUtils::kSuccess;
}

ZUtils::Result ZoneImpl::unbind(uint32_t name, uint32_t slot)
{
    auto found = std::find_if(mBindings.begin(), mBindings.end(), [&](const Binding& binding) {
        return binding.targetName == name && binding.targetSlot == slot;
    });
    if (found == mBindings.end())
        return ZUtils::raiseError(kNoSuchEntry, nullptr, sceneCategory().id());
    // The owner has to be cleared before the erase, since the record holds the zone's only pointer
    // to the attribute.
    if (found->mapped)
        found->mapped->setOwner(nullptr);
    mBindings.erase(found);
    markModified(static_cast<Zone*>(this));
    return ZUtils::kSuccess;
}

} // namespace ZScene
