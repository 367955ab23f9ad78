// The zones' keyed entries, bindings and propagate lists: lookups, the mapped
// attributes, the stored groups and the copies in a clone.
#include "zscenehelp/ZoneBase.h"

#include <algorithm>

#include "zio/StoredCount.h"
#include "zio/StoredLinks.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/SceneLog.h"
#include "zutils/Allocator.h"
#include "zutils/Collectors.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// A binding's source and target names and slots.
ZUtils::Result codeBindingSlots(ZIO::Codec* codec, ZoneAttributes::Binding& binding)
{
    // The same calls serve reading and writing, so their order is the stored order; the first
    // failure skips the rest.
    ZUtils::Result result = codec->codeUInt32("fromName", &binding.sourceName);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("fromSlot", &binding.sourceSlot);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("toName", &binding.targetName);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("toSlot", &binding.targetSlot);
    return result;
}

} // namespace

// Called by the edits that add, remove, bind or unbind. Loading, cloning into a copy and forget
// change the tables without it.
void ZoneAttributes::modified()
{
    markModified(mOwner);
}

// The id alone is the key: adding a second attribute with the same id replaces the first, even if
// their slots differ.
void ZoneAttributes::addKeyed(ZShell::Attribute* attribute)
{
    mKeyed[attribute->getId()] = attribute;
    modified();
}

ZUtils::Result ZoneAttributes::removeKeyed(uint32_t id)
{
    if (mKeyed.erase(id) == 0)
        return ZUtils::raiseError(kNoSuchEntry, nullptr, sceneCategory().id());
    modified();
    return ZUtils::kSuccess;
}

// An entry that exists but holds no attribute counts as not found, and out is then left untouched.
// On success the caller owns one reference.
bool ZoneAttributes::findKeyed(uint32_t id, ZShell::Attribute** out)
{
    auto keyed = mKeyed.find(id);
    if (keyed == mKeyed.end() || !keyed->second)
        return false;
    *out = keyed->second.get();
    (*out)->addRef();
    return true;
}

// Cuts the link in both directions: the attribute loses its owner and the binding its pointer. An
// attribute that callers still hold lives on without either.
void ZoneAttributes::detachMapped()
{
    for (Binding& binding : mBindings)
        if (binding.mapped) {
            binding.mapped->setOwner(nullptr);
            binding.mapped = nullptr;
        }
}

// Hands out the binding's live mapped attribute if there is one, otherwise makes one over the
// provider's attribute. Callers holding it at the same time therefore share one object, and the
// caller must release what it gets.
ZUtils::Result ZoneAttributes::mappedAttribute(Binding& binding, ZShell::Attribute** out)
{
    if (binding.mapped) {
        // The binding's own pointer is not counted, so each further caller needs a reference of
        // its own.
        binding.mapped->addRef();
        *out = binding.mapped;
        return ZUtils::kSuccess;
    }
    if (!binding.provider)
        return kNoSuchEntry;
    ZUtils::Ptr<ZShell::Attribute> source;
    ZUtils::Result result = binding.provider->getAttribute(binding.sourceName, binding.sourceSlot, source.put());
    if (ZUtils::failed(result) || !source)
        return ZUtils::failed(result) ? result : kNoSuchEntry;
    auto* mapped = new (ZUtils::CAllocator::theAllocator())
        ZShell::MappedAttribute(binding.targetName, binding.targetSlot, source.get(), mOwner);
    if (!mapped)
        return ZUtils::kFailure;
    // The caller's reference is the only one: its release ends the attribute, whose
    // owner's attributeRemoved clears the binding's pointer (forget).
    binding.mapped = mapped;
    *out = mapped;
    return ZUtils::kSuccess;
}

// The first binding with this target pair wins. A miss returns the code without raising an error,
// unlike unbind.
ZUtils::Result ZoneAttributes::findBound(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    for (Binding& binding : mBindings)
        if (binding.targetName == id && binding.targetSlot == slot)
            return mappedAttribute(binding, out);
    return kNoSuchEntry;
}

// Gathers the keyed attributes first and then one mapped attribute per binding. Empty entries and
// bindings whose source can't be had are passed over, so one failure doesn't end the collection.
void ZoneAttributes::collect(ZUtils::UnknownCollector* collector)
{
    for (auto& [id, attribute] : mKeyed) {
        ZUtils::Unknown* item = attribute.get();
        if (item)
            collector->add(1, &item);
    }
    for (Binding& binding : mBindings) {
        // This reference is dropped at the end of each pass; a mapped attribute that nobody else
        // holds by then ends there, and the next request makes a new one.
        ZUtils::Ptr<ZShell::Attribute> mapped;
        if (ZUtils::failed(mappedAttribute(binding, mapped.put())))
            continue;
        ZUtils::Unknown* item = mapped.get();
        collector->add(1, &item);
    }
}

// Finds the binding by the attribute's address and clears its pointer, so mappedAttribute can't
// hand out an ended object. False means that no binding has this attribute as its mapped one.
bool ZoneAttributes::forget(ZShell::Attribute* attribute)
{
    for (Binding& binding : mBindings)
        if (binding.mapped && static_cast<ZShell::Attribute*>(binding.mapped) == attribute) {
            binding.mapped = nullptr;
            return true;
        }
    return false;
}

// Keeps one binding per target pair. Binding 7/0 to source 1/0 and then to 2/0 leaves a single
// entry, at its old index, that reads 2/0.
ZUtils::Result ZoneAttributes::bind(ZShell::AttributeProvider* provider, uint32_t sourceName, uint32_t sourceSlot,
                                    uint32_t name, uint32_t slot)
{
    for (Binding& binding : mBindings)
        if (binding.targetName == name && binding.targetSlot == slot) {
            // A mapped attribute still in use keeps reading the former source; the
            // next one is made over the new source.
            if (binding.mapped) {
                binding.mapped->setOwner(nullptr);
                binding.mapped = nullptr;
            }
            binding.provider = provider;
            binding.sourceName = sourceName;
            binding.sourceSlot = sourceSlot;
            modified();
            return ZUtils::kSuccess;
        }
    Binding binding;
    binding.provider = provider;
    binding.sourceName = sourceName;
    binding.sourceSlot = sourceSlot;
    binding.targetName = name;
    binding.targetSlot = slot;
    // Growing the list may move the bindings, so no reference to one may be kept across this call.
    // Mapped attributes aren't affected, as they are given the owner and not the binding.
    mBindings.push_back(std::move(binding));
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result ZoneAttributes::getBinding(uint32_t index, ZShell::AttributeProvider** provider, uint32_t* sourceName,
                                          uint32_t* sourceSlot, uint32_t* name, uint32_t* slot) const
{
    // With two bindings, indexes 0 and 1 are valid; index 2 fails and leaves the outputs
    // untouched.
    if (index >= mBindings.size())
        return ZUtils::kFailure;
    const Binding& binding = mBindings[index];
    *provider = binding.provider.get();
    // The caller receives its own reference. The provider can be null for a binding that was read
    // without one and not yet dropped by loaded.
    if (*provider)
        (*provider)->addRef();
    *sourceName = binding.sourceName;
    *sourceSlot = binding.sourceSlot;
    *name = binding.targetName;
    *slot = binding.targetSlot;
    return ZUtils::kSuccess;
}

ZUtils::Result ZoneAttributes::unbind(uint32_t name, uint32_t slot)
{
    auto found = std::find_if(mBindings.begin(), mBindings.end(), [&](const Binding& binding) {
        return binding.targetName == name && binding.targetSlot == slot;
    });
    if (found == mBindings.end())
        return ZUtils::raiseError(kNoSuchEntry, nullptr, sceneCategory().id());
    // Must come before the erase, which destroys the only pointer through which the attribute can
    // be detached.
    if (found->mapped)
        found->mapped->setOwner(nullptr);
    mBindings.erase(found);
    modified();
    return ZUtils::kSuccess;
}

bool ZoneAttributes::binds(ZShell::AttributeProvider* provider) const
{
    // Compares addresses, so only the very same provider object matches.
    return std::any_of(mBindings.begin(), mBindings.end(),
                       [&](const Binding& binding) { return binding.provider.get() == provider; });
}

// Stores a count followed by key and value pairs. When reading, the old entries are dropped first,
// and a failure partway leaves those read so far in the table.
ZUtils::Result ZoneAttributes::persistKeyed(ZIO::Codec* codec)
{
    size_t size = mKeyed.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "attributes", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        mKeyed.clear();
        for (size_t i = 0; i < size; ++i) {
            uint32_t key = 0;
            result = codec->codeUInt32("key", &key);
            // Read into the table's entry, which stays put: an attribute stored on its
            // own is delivered there by its loader after this read. An entry read as
            // none stays empty and is skipped wherever the table is used.
            if (ZUtils::succeeded(result))
                result = codeHeldObject(codec, "value", mKeyed[key], 0);
            if (ZUtils::failed(result))
                return result;
        }
    } else {
        for (auto& [key, value] : mKeyed) {
            // The map's keys are const while the codec takes a writable pointer, hence the local
            // copy.
            uint32_t id = key;
            result = codec->codeUInt32("key", &id);
            if (ZUtils::succeeded(result))
                result = codeHeldObject(codec, "value", value, 0);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("attributes");
}

// When reading, the list is sized once and then filled in place; it must not be resized while the
// links and slots are being coded.
ZUtils::Result ZoneAttributes::persistBindings(ZIO::Codec* codec)
{
    size_t size = mBindings.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "mappings", size);
    if (ZUtils::failed(result))
        return result;
    const bool reading = codec->isReading();
    if (reading) {
        // The bindings' own provider slots: loaded() drops the bindings left without one.
        detachMapped();
        mBindings.assign(size, Binding{});
    }
    for (Binding& binding : mBindings) {
        // A provider that fails to load leaves its binding empty; its slots still follow.
        result = ZIO::codeObjectLink(codec, "ap", binding.provider, 0);
        // When reading, the slots are coded even after a failed link, and their result replaces
        // the link's, which keeps the codec in step for the next binding. When writing, a failed
        // link ends the whole call.
        if (reading || ZUtils::succeeded(result))
            result = codeBindingSlots(codec, binding);
        if (ZUtils::failed(result))
            return result;
    }
    return codec->endGroup("mappings");
}

// To be called after persistBindings has read the list. Erasing inside that loop would shift the
// bindings still being filled.
void ZoneAttributes::loaded()
{
    std::erase_if(mBindings, [](const Binding& binding) { return !binding.provider; });
}

// Adds the entries to the copy, pointing them at cloned objects where the context knows a clone
// and at the original ones otherwise. Mapped attributes are not carried over; the copy makes its
// own with its own owner.
void ZoneAttributes::cloneInto(ZoneAttributes& copy, CloneContext* context) const
{
    for (auto& [id, attribute] : mKeyed) {
        ZUtils::Ptr<ZShell::Attribute> entry = attribute;
        if (attribute && attribute->getType() == ZShell::kAttributeObject) {
            ZUtils::Ptr<Cloneable> target;
            attribute->getUnknown(Cloneable::kIID, target.putVoid());
            ZUtils::Ptr<ZUtils::Unknown> mapped;
            // Only an object attribute whose object has a clone is replaced, by a new attribute
            // with the same id and slot. The test is for kSuccess itself, so another succeeding
            // code such as kFalse keeps the original attribute.
            if (target && context->getClone(target.get(), mapped.put()) == ZUtils::kSuccess && mapped)
                entry = ZUtils::make<ZShell::UnkAttribute>(attribute->getId(), attribute->getSlot(), mapped.get(),
                                                           false, nullptr);
        }
        if (entry)
            copy.mKeyed[id] = entry;
    }
    for (const Binding& binding : mBindings) {
        Binding copied;
        copied.provider = binding.provider;
        if (binding.provider) {
            ZUtils::Ptr<ZUtils::Unknown> mapped;
            ZUtils::Ptr<ZShell::AttributeProvider> provider;
            // A clone that doesn't offer the provider interface is ignored, and the binding keeps
            // the original provider.
            if (context->getClone(binding.provider.get(), mapped.put()) == ZUtils::kSuccess && mapped &&
                ZUtils::succeeded(provider.query(mapped.get())))
                copied.provider = provider;
        }
        copied.sourceName = binding.sourceName;
        copied.sourceSlot = binding.sourceSlot;
        copied.targetName = binding.targetName;
        copied.targetSlot = binding.targetSlot;
        copy.mBindings.push_back(std::move(copied));
    }
}

ZUtils::Result persistPropagated(ZIO::Codec* codec, std::vector<ZUtils::Ptr<Overlappable>>& list)
{
    size_t size = list.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "propagate", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // The list's own slots: dropUnloaded drops the ones left empty.
        list.assign(size, nullptr);
        // Stopping early leaves the remaining members null, and the group is still closed below.
        // If three are expected and reading stops at the second, the third stays null until
        // dropUnloaded removes it.
        for (ZUtils::Ptr<Overlappable>& member : list)
            if (ZIO::storedListEnds(ZIO::codeObjectLink(codec, "element", member, 0)))
                break;
    } else {
        for (ZUtils::Ptr<Overlappable>& member : list) {
            result = ZIO::codeObjectLink(codec, "element", member, 0);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("propagate");
}

void dropUnloaded(std::vector<ZUtils::Ptr<Overlappable>>& list)
{
    // The order of the remaining members is kept.
    std::erase_if(list, [](const ZUtils::Ptr<Overlappable>& member) { return !member; });
}

// Unlike cloneInto, nothing falls back to the original: if only the first of two members has a
// clone, the copy gains just that clone.
void clonePropagated(const std::vector<ZUtils::Ptr<Overlappable>>& list, CloneContext* context,
                     std::vector<ZUtils::Ptr<Overlappable>>& copy)
{
    for (const ZUtils::Ptr<Overlappable>& member : list) {
        ZUtils::Ptr<ZUtils::Unknown> mapped;
        context->getClone(member.get(), mapped.put());
        ZUtils::Ptr<Overlappable> overlappable;
        if (mapped && ZUtils::succeeded(overlappable.query(mapped.get())))
            copy.push_back(overlappable);
    }
}

} // namespace ZScene
