/*
 * Keeps an object's attributes in a tree keyed by id and slot and has them declared on demand.
 * lookupAttribute() and listAttributes() set a context and call declareAttributes(); wants() and
 * adopt() read that context to decide what is needed and where a new attribute goes. Writable
 * attributes are held by the tree until updateAttributes() finds them without a generator, while
 * read-only ones live only through outside references. Stored generators take a detour:
 * persistAttributes() parks them in PendingGenerators, and applyPendingGenerators() must run later
 * to attach them.
 */
#include "zattributes/AttributeProviderBase.h"

#include "PendingGenerators.h"
#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zstore/Storable.h"
#include "zutils/LogSite.h"
#include "zutils/Vector.h"

namespace ZShell {

namespace {

constexpr uint32_t kAttributesVersion = 1;

ZUtils::LogCategory& shellCategory()
{
    static ZUtils::LogCategory category("shell");
    return category;
}

} // namespace

// The walk only collects and detaches. Releasing inside it could end an attribute and run other
// code while the tree is being iterated.
AttributeProviderCore::~AttributeProviderCore()
{
    ZUtils::Vector<AttributeBase*> generated;
    ZUtils::Vector<AttributeBase*> held;
    for (auto& node : mTree) {
        AttributeBase* attribute = node.value.attribute;
        if (attribute->hasGenerator())
            generated.add(attribute);
        if (node.value.held) {
            node.value.held = false;
            held.add(attribute);
        }
        attribute->detach();
    }
    // Detached attributes no longer tell the tree of their end, so the tree is
    // emptied first and the references go afterwards.
    mTree.clear();
    mWritableCount = 0;
    // Generators go before the held references, because an attribute can be in both lists and the
    // second loop may end it.
    for (uint32_t i = 0; i < generated.count(); ++i)
        generated[i]->setGenerator(nullptr);
    for (uint32_t i = 0; i < held.count(); ++i)
        held[i]->release();
    // Generators read for this object but never applied must not reach another
    // object made later at the same address.
    PendingGenerators::drop(this);
}

// While listing, keys already in the tree are declined because listAttributes() has collected
// them. During a lookup only the exact key is wanted, and only until one is found, so a second
// declaration of it is ignored.
bool AttributeProviderCore::wants(const AttributeKey& key) const
{
    if (!mContext)
        return false;
    if (mContext->collector)
        return !mTree.contains(key);
    return key == mContext->key && !mContext->found;
}

// Takes over the construction reference of the attribute. A context must be set, since it is used
// unchecked; wants() answers false without one.
void AttributeProviderCore::adopt(AttributeBase* attribute, bool readOnly)
{
    if (!attribute)
        return;
    const AttributeKey key{attribute->getId(), attribute->getSlot()};
    // The collector or the context gets the attribute before any release below, which could
    // otherwise drop the last reference.
    if (mContext->collector) {
        ZUtils::Unknown* item = attribute;
        mContext->collector->add(1, &item);
    } else {
        mContext->found = attribute;
    }
    Entry* entry = mTree.findOrAdd(key);
    if (!entry) {
        // No room in the tree: the asker's (or the collector's) reference is the only one.
        attribute->release();
        return;
    }
    // An entry being replaced leaves the count first, so that mWritableCount stays the number of
    // writable entries. With a count of 3, replacing a writable entry by a read-only one gives 2,
    // and by another writable one gives 3 again.
    if (entry->attribute && !entry->readOnly)
        --mWritableCount;
    entry->attribute = attribute;
    entry->held = !readOnly;
    entry->readOnly = readOnly;
    if (!readOnly)
        ++mWritableCount;
    // A read-only attribute lives while somebody uses it; a writable one keeps its
    // construction reference in the tree.
    if (readOnly)
        attribute->release();
}

// An attribute in the tree is returned with an added reference; otherwise it is declared now. On
// failure the output is not written.
ZUtils::Result AttributeProviderCore::lookupAttribute(uint32_t id, uint32_t slot, Attribute** out)
{
    if (Entry* entry = mTree.find(AttributeKey{id, slot})) {
        entry->attribute->addRef();
        *out = entry->attribute;
        return ZUtils::kSuccess;
    }
    DeclarationContext context{AttributeKey{id, slot}, nullptr, nullptr};
    // declareAttributes() may itself lead to another lookup, so the outer context is saved and put
    // back. The new one lives on this stack frame and must not stay in mContext.
    DeclarationContext* outer = mContext;
    mContext = &context;
    declareAttributes();
    mContext = outer;
    if (!context.found)
        return kNoSuchAttribute;
    *out = context.found.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeProviderCore::listAttributes(ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector collector;
    if (!collector)
        return ZUtils::lastError();
    for (auto& node : mTree) {
        ZUtils::Unknown* item = node.value.attribute;
        collector->add(1, &item);
    }
    // The key is not consulted here, because wants() decides by the tree alone when a collector is
    // set.
    DeclarationContext context{AttributeKey{0, 0}, nullptr, collector.get()};
    DeclarationContext* outer = mContext;
    mContext = &context;
    declareAttributes();
    mContext = outer;
    *out = collector.detach();
    return ZUtils::kSuccess;
}

// The address is compared as well as the key, so an attribute that ends late cannot remove the
// entry of a newer one with the same id and slot.
void AttributeProviderCore::dropAttribute(Attribute* attribute)
{
    const AttributeKey key{attribute->getId(), attribute->getSlot()};
    auto at = mTree.findAt(key);
    if (at != mTree.end() && at->value.attribute == attribute) {
        if (!at->value.readOnly)
            --mWritableCount;
        mTree.remove(at);
    }
}

// The query runs once and a failure is remembered too: later calls return null without asking
// again.
ZStore::Storable* AttributeProviderCore::storable()
{
    if (!mStorableLookedUp) {
        mStorableLookedUp = true;
        ZUtils::Ptr<ZStore::Storable> found;
        if (ZUtils::succeeded(found.query(self())))
            mStorable = found.get(); // the object's own face: kept without a reference
    }
    return mStorable;
}

void AttributeProviderCore::markChanged()
{
    notifyStorage(true);
}

// Either sets the modified state or only announces it; an object that is not storable is passed
// over silently.
void AttributeProviderCore::notifyStorage(bool modified)
{
    ZStore::Storable* stored = storable();
    if (!stored)
        return;
    if (modified)
        stored->setModified(true);
    else
        stored->announceModified();
}

// Updates every attribute that has a generator and gives back the tree's reference to writable
// ones that have none. The result tells whether any generator was there, not whether a value
// changed.
bool AttributeProviderCore::updateAttributes()
{
    // Read-only attributes refuse generators, so without writable entries there is nothing to
    // pull.
    if (mWritableCount == 0)
        return false;
    bool dropping = false;
    for (auto& node : mTree)
        if (node.value.held && !node.value.attribute->hasGenerator()) {
            dropping = true;
            break;
        }
    // With nothing to give back, the tree is walked directly and no lists are built.
    if (!dropping) {
        bool any = false;
        for (auto& node : mTree)
            if (node.value.attribute->hasGenerator()) {
                any = true;
                node.value.attribute->update();
            }
        return any;
    }
    // Releases below can remove tree entries, so the work is first copied out of the tree. For
    // three held attributes of which one has a generator, one is updated, two are released and the
    // result is true.
    ZUtils::Vector<ZUtils::Ptr<AttributeBase>> generated;
    ZUtils::Vector<AttributeBase*> unused;
    for (auto& node : mTree) {
        AttributeBase* attribute = node.value.attribute;
        if (attribute->hasGenerator()) {
            generated.add(ZUtils::Ptr<AttributeBase>(attribute));
        } else if (node.value.held) {
            // Cleared before the release, so that the tree's reference is given back once even if
            // the attribute lives on through another holder.
            node.value.held = false;
            unused.add(attribute);
        }
    }
    for (uint32_t i = 0; i < generated.count(); ++i)
        generated[i]->update();
    // Each dies unless somebody else holds it; its end removes its entry.
    for (uint32_t i = 0; i < unused.count(); ++i)
        unused[i]->release();
    return generated.count() != 0;
}

// One routine reads and writes: a version, a count, then name, slot and value for each generator.
// A failure returns at once, without closing the group.
ZUtils::Result AttributeProviderCore::persistAttributes(ZIO::Codec* codec, const char* group)
{
    ZUtils::Result result = codec->beginGroup(group);
    if (ZUtils::failed(result))
        return result;
    // When writing, the codec takes this value and the check below passes; when reading, the
    // stored version replaces it.
    uint32_t version = kAttributesVersion;
    result = codec->codeUInt32("version", &version);
    if (ZUtils::failed(result))
        return result;
    if (version != kAttributesVersion)
        return ZUtils::raiseErrorf(ZUtils::kFailure, shellCategory().id(),
                                   "AttributeProviderBase data version %d not supported", static_cast<int>(version));
    if (codec->isReading()) {
        size_t size = 0;
        result = ZIO::codeStoredCount(codec, "size", size);
        // The first failure ends the loop. Records added before it stay pending until they are
        // applied or the provider is destroyed.
        for (size_t i = 0; ZUtils::succeeded(result) && i < size; ++i) {
            PendingGenerators::Record record;
            result = codec->codeSymbol("name", &record.id);
            if (ZUtils::succeeded(result))
                result = codec->codeUInt32("slot", &record.slot);
            if (ZUtils::failed(result))
                break;
            // The generator is read into the kept record: one stored on its own in the
            // database is handed over only once it has been loaded, after this call.
            PendingGenerators::Record* kept = PendingGenerators::add(this, record);
            result = kept ? codec->codeObject("value", nullptr, ValueGenerator::kIID, kept->generator.putVoid(), 9)
                          : ZUtils::kFailure;
        }
    } else {
        // The count is written ahead of the entries, so the attributes are gathered first. Those
        // without a generator, or whose generator is not Persistent, are left out of both.
        ZUtils::Vector<ZUtils::Ptr<AttributeBase>> stored;
        for (auto& node : mTree) {
            ZUtils::Ptr<ValueGenerator> generator;
            node.value.attribute->getGenerator(generator.put());
            ZUtils::Ptr<ZIO::Persistent> persistent;
            if (generator && ZUtils::succeeded(persistent.query(generator.get())))
                stored.add(ZUtils::Ptr<AttributeBase>(node.value.attribute));
        }
        size_t size = stored.count();
        result = codec->codeSizeT("size", &size);
        for (uint32_t i = 0; ZUtils::succeeded(result) && i < stored.count(); ++i) {
            uint32_t id = stored[i]->getId();
            uint32_t slot = stored[i]->getSlot();
            ZUtils::Ptr<ValueGenerator> generator;
            stored[i]->getGenerator(generator.put());
            // The codec wants the address of a pointer; a plain copy keeps the owning pointer out
            // of the call.
            ValueGenerator* written = generator.get();
            result = codec->codeSymbol("name", &id);
            if (ZUtils::succeeded(result))
                result = codec->codeUInt32("slot", &slot);
            if (ZUtils::succeeded(result))
                result =
                    codec->codeObject("value", nullptr, ValueGenerator::kIID, reinterpret_cast<void**>(&written), 9);
        }
    }
    if (ZUtils::failed(result))
        return result;
    return codec->endGroup(group);
}

// A record whose attribute is no longer declared is skipped, and a refusal by setGenerator() is
// ignored. The provider travels as the context because the callback is a plain function pointer
// and cannot capture it.
void AttributeProviderCore::applyPendingGenerators()
{
    PendingGenerators::take(
        this,
        [](void* context, const PendingGenerators::Record& record) {
            auto* provider = static_cast<AttributeProviderCore*>(context);
            ZUtils::Ptr<Attribute> attribute;
            if (ZUtils::succeeded(provider->lookupAttribute(record.id, record.slot, attribute.put())))
                attribute->setGenerator(record.generator.get());
        },
        this);
}

} // namespace ZShell
