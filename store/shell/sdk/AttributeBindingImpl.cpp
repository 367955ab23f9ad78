#include "AttributeBindingImpl.h"

#include "MarkModified.h"
#include "StoreShellLog.h"
#include "zio/CodedGroup.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zutils/Allocator.h"
#include "zutils/Collectors.h"

namespace ZShell {

AttributeBindingImpl::~AttributeBindingImpl()
{
    detachAll(mBindings);
}

void AttributeBindingImpl::detachAll(Table& table)
{
    for (auto& node : table)
        if (node.value.mapped) {
            node.value.mapped->setOwner(nullptr);
            node.value.mapped = nullptr;
        }
}

void AttributeBindingImpl::markModified()
{
    markObjectModified(static_cast<AttributeBinding*>(this));
}

ZUtils::Result AttributeBindingImpl::forwarding(const AttributeKey& key, Entry& entry, Attribute** out)
{
    if (entry.mapped) {
        entry.mapped->addRef();
        *out = entry.mapped;
        return ZUtils::kSuccess;
    }
    if (!entry.provider)
        return ZUtils::kFailure;
    ZUtils::Ptr<Attribute> source;
    ZUtils::Result result = entry.provider->getAttribute(entry.sourceSymbol, entry.sourceSlot, source.put());
    if (ZUtils::failed(result))
        return result;
    auto* mapped = new (ZUtils::CAllocator::theAllocator())
        MappedAttribute(key.id, key.slot, source.get(), static_cast<AttributeOwner*>(this));
    if (!mapped)
        return ZUtils::kFailure;
    // The caller's reference is the only one: its release ends the attribute, whose
    // attributeRemoved clears the entry's pointer.
    entry.mapped = mapped;
    *out = mapped;
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBindingImpl::getAttribute(uint32_t id, uint32_t slot, Attribute** out)
{
    const AttributeKey key{id, slot};
    Entry* entry = mBindings.find(key);
    if (!entry)
        return kNoSuchAttribute;
    return forwarding(key, *entry, out);
}

ZUtils::Result AttributeBindingImpl::getAttributes(ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::lastError();
    for (auto& node : mBindings) {
        ZUtils::Ptr<Attribute> attribute;
        if (ZUtils::failed(forwarding(node.key, node.value, attribute.put())))
            continue;
        ZUtils::Unknown* item = attribute.get();
        collector->add(1, &item);
    }
    *out = collector.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBindingImpl::bind(AttributeProvider* provider, uint32_t sourceName, uint32_t sourceSlot,
                                          uint32_t name, uint32_t slot)
{
    Entry* entry = mBindings.findOrAdd(AttributeKey{name, slot});
    if (!entry)
        return ZUtils::kFailure;
    entry->provider = provider;
    entry->sourceSymbol = sourceName;
    entry->sourceSlot = sourceSlot;
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBindingImpl::getBinding(uint32_t index, AttributeProvider** provider, uint32_t* sourceName,
                                                uint32_t* sourceSlot, uint32_t* name, uint32_t* slot)
{
    if (index >= mBindings.count())
        return ZUtils::kFailure;
    auto at = mBindings.begin();
    for (uint32_t i = 0; i < index; ++i)
        ++at;
    *sourceName = at->value.sourceSymbol;
    *sourceSlot = at->value.sourceSlot;
    *name = at->key.id;
    *slot = at->key.slot;
    if (!at->value.provider)
        return ZUtils::kFailure;
    at->value.provider->addRef();
    *provider = at->value.provider.get();
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBindingImpl::unbind(uint32_t name, uint32_t slot)
{
    auto at = mBindings.findAt(AttributeKey{name, slot});
    if (at == mBindings.end())
        return ZUtils::raiseError(kNoSuchAttribute, nullptr, storeShellCategory().id());
    // A forwarding attribute still in use must not clear a later entry of the key.
    if (at->value.mapped)
        at->value.mapped->setOwner(nullptr);
    mBindings.remove(at);
    markModified();
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBindingImpl::attributeRemoved(uint32_t id, uint32_t slot, Attribute* attribute)
{
    Entry* entry = mBindings.find(AttributeKey{id, slot});
    if (entry && entry->mapped == attribute)
        entry->mapped = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeBindingImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result =
        ZIO::codeInGroup(codec, "mapping", [&] { return codec->isReading() ? read(codec) : write(codec); });
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result AttributeBindingImpl::write(ZIO::Codec* codec)
{
    size_t size = mBindings.count();
    ZUtils::Result result = codec->codeSizeT("size", &size);
    for (auto at = mBindings.begin(); ZUtils::succeeded(result) && at != mBindings.end(); ++at) {
        uint32_t symbol = at->key.id;
        uint32_t slot = at->key.slot;
        AttributeProvider* provider = at->value.provider.get();
        uint32_t sourceSymbol = at->value.sourceSymbol;
        uint32_t sourceSlot = at->value.sourceSlot;
        result = codec->codeSymbol("symbol", &symbol);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("slot", &slot);
        if (ZUtils::succeeded(result))
            result = codec->codeObject("attribute provider", nullptr, AttributeProvider::kIID,
                                       reinterpret_cast<void**>(&provider), 8);
        if (ZUtils::succeeded(result))
            result = codec->codeSymbol("symbol", &sourceSymbol);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("slot", &sourceSlot);
    }
    return result;
}

ZUtils::Result AttributeBindingImpl::read(ZIO::Codec* codec)
{
    // The table is replaced only when the whole stored form has been read. Each entry
    // is read into its own node of the new table, which stays put when the table is
    // moved: a database may hand a stored provider over only once it has loaded it,
    // after this call. A key stored twice is damage (both providers would be handed
    // into one place).
    Table read;
    size_t size = 0;
    ZUtils::Result result = ZIO::codeStoredCount(codec, "size", size);
    for (size_t i = 0; ZUtils::succeeded(result) && i < size; ++i) {
        AttributeKey key{0, 0};
        result = codec->codeSymbol("symbol", &key.id);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("slot", &key.slot);
        if (ZUtils::failed(result))
            break;
        if (read.contains(key)) {
            result = ZUtils::kInvalidData;
            break;
        }
        Entry* entry = read.findOrAdd(key);
        if (!entry) {
            result = ZUtils::kFailure;
            break;
        }
        result =
            codec->codeObject("attribute provider", nullptr, AttributeProvider::kIID, entry->provider.putVoid(), 8);
        if (ZUtils::succeeded(result))
            result = codec->codeSymbol("symbol", &entry->sourceSymbol);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("slot", &entry->sourceSlot);
    }
    if (ZUtils::failed(result))
        return result;
    detachAll(mBindings);
    mBindings = std::move(read);
    return ZUtils::kSuccess;
}

} // namespace ZShell
