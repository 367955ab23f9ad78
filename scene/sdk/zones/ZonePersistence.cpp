// The zone's stored form (version 2): its attributes, parent link, radius, overlap
// flag, nodes with the render list, keyed entries, bindings and propagate list. Every
// count read is bounded before it sizes anything; entries that fail to read are
// dropped.
#include "ZoneImpl.h"
#include "zio/StoredCount.h"
#include "zscenehelp/CodedReference.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

constexpr uint32_t kVersion = 2;

ZUtils::LogCategory& ioCategory()
{
    static ZUtils::LogCategory category("io");
    return category;
}

// A binding's source and target names and slots.
template <class Binding>
ZUtils::Result codeBindingSlots(ZIO::Codec* codec, Binding& binding)
{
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

ZUtils::Result ZoneImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CZone::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result ZoneImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::raiseError(ZUtils::kFailure, "Version not supported", ioCategory().id());
    const bool reading = codec->isReading();
    if (!reading) {
        mNodes.markStale();
        mNodes.rebuildDependencies();
    }
    ZUtils::Result result = persistAttributes(codec, "attrs");
    if (ZUtils::succeeded(result))
        result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("simulationRadius", &mRadius);
    int8_t overlaps = mOverlaps ? 1 : 0;
    if (ZUtils::succeeded(result))
        result = codec->codeInt8("overlaps", &overlaps);
    mOverlaps = overlaps != 0;
    if (ZUtils::succeeded(result))
        result = codec->beginGroup("nodes");
    if (ZUtils::succeeded(result))
        result = mNodes.persist(codec);
    if (ZUtils::succeeded(result) && reading) {
        // The root was stored as the first node.
        mRoot = nullptr;
        if (!mNodes.records().empty() && mNodes.records().front()->node)
            mRoot.query(mNodes.records().front()->node.get());
    }
    if (ZUtils::succeeded(result) && version >= 2) {
        RenderList* list = reading ? nullptr : mNodes.renderList();
        result = codec->codeObject("renderList", nullptr, RenderList::kIID, reinterpret_cast<void**>(&list), 0);
        if (reading && ZUtils::succeeded(result)) {
            ZUtils::Ptr<RenderList> held;
            held.attach(list);
            mNodes.setRenderList(held.get());
        }
    }
    if (ZUtils::succeeded(result))
        result = codec->endGroup("nodes");
    if (ZUtils::succeeded(result))
        result = persistKeyedEntries(codec);
    if (ZUtils::succeeded(result))
        result = persistBindings(codec);
    if (ZUtils::succeeded(result))
        result = persistPropagated(codec);
    return result;
}

ZUtils::Result ZoneImpl::persistKeyedEntries(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("attributes");
    size_t size = mKeyed.size();
    if (ZUtils::succeeded(result))
        result = ZIO::codeStoredCount(codec, "size", size);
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
            uint32_t id = key;
            ZShell::Attribute* attribute = value.get();
            result = codec->codeUInt32("key", &id);
            if (ZUtils::succeeded(result))
                result = codec->codeObject("value", nullptr, ZShell::Attribute::kIID,
                                           reinterpret_cast<void**>(&attribute), 0);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("attributes");
}

ZUtils::Result ZoneImpl::persistBindings(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("mappings");
    size_t size = mBindings.size();
    if (ZUtils::succeeded(result))
        result = ZIO::codeStoredCount(codec, "size", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // The bindings' own provider slots: onLoaded drops the bindings left without one.
        detachMappedAttributes();
        mBindings.assign(size, Binding{});
        for (Binding& binding : mBindings) {
            codec->codeObject("ap", nullptr, ZShell::AttributeProvider::kIID, binding.provider.putVoid(), 0);
            result = codeBindingSlots(codec, binding);
            if (ZUtils::failed(result))
                return result;
        }
    } else {
        for (Binding& binding : mBindings) {
            ZShell::AttributeProvider* provider = binding.provider.get();
            result = codec->codeObject("ap", nullptr, ZShell::AttributeProvider::kIID,
                                       reinterpret_cast<void**>(&provider), 0);
            if (ZUtils::succeeded(result))
                result = codeBindingSlots(codec, binding);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("mappings");
}

ZUtils::Result ZoneImpl::persistPropagated(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("propagate");
    size_t size = mPropagate.size();
    if (ZUtils::succeeded(result))
        result = ZIO::codeStoredCount(codec, "size", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        // The list's own slots: onLoaded drops the ones left empty.
        mPropagate.assign(size, nullptr);
        for (ZUtils::Ptr<Overlappable>& member : mPropagate)
            codec->codeObject("element", nullptr, Overlappable::kIID, member.putVoid(), 0);
    } else {
        for (const ZUtils::Ptr<Overlappable>& member : mPropagate) {
            Overlappable* element = member.get();
            result = codec->codeObject("element", nullptr, Overlappable::kIID, reinterpret_cast<void**>(&element), 0);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("propagate");
}

ZUtils::Result ZoneImpl::onLoaded()
{
    applyPendingGenerators();
    mReported = false;
    // Nodes, binding providers and propagated members that came from loaders of their own
    // are in place now; the ones that failed to load are left out.
    std::erase_if(mBindings, [](const Binding& binding) { return !binding.provider; });
    std::erase_if(mPropagate, [](const ZUtils::Ptr<Overlappable>& member) { return !member; });
    mNodes.onLoaded();
    if (!mNodes.records().empty())
        mRoot.query(mNodes.records().front()->node.get());
    return ZUtils::kSuccess;
}

} // namespace ZScene
