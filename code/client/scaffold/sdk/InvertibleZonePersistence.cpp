// The stored form of the invertible zone: "attrs", "parent", "simulationRadius",
// "overlaps", the node list's group "nodes", then the keyed attributes, the attribute
// mappings and the overlap propagation list.
#include "InvertibleZoneImpl.h"
#include "zio/StoredCount.h"
#include "zscenehelp/CodedReference.h"

namespace HV {

namespace {

constexpr uint32_t kZoneVersion = 2;

} // namespace

ZUtils::Result InvertibleZoneImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CInvertibleZone::kCLSID;
    info->version = kZoneVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleZoneImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kZoneVersion)
        return ZUtils::kFailure;
    if (!codec->isReading())
        mNodes.relink();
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
        result = mNodes.persist(codec, version);
    if (ZUtils::succeeded(result))
        result = persistKeyed(codec);
    if (ZUtils::succeeded(result))
        result = persistMappings(codec);
    if (ZUtils::succeeded(result))
        result = persistPropagated(codec);
    return result;
}

ZUtils::Result InvertibleZoneImpl::persistKeyed(ZIO::Codec* codec)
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
            if (ZUtils::failed(codec->codeUInt32("key", &key)))
                continue;
            // The map's entry stays put: an attribute stored on its own is delivered
            // there by its loader.
            if (ZUtils::failed(ZScene::codeHeldObject(codec, "value", mKeyed[key], 0)))
                mKeyed.erase(key);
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

ZUtils::Result InvertibleZoneImpl::persistMappings(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("mappings");
    size_t size = mMappings.size();
    if (ZUtils::succeeded(result))
        result = ZIO::codeStoredCount(codec, "size", size);
    if (ZUtils::failed(result))
        return result;
    const bool reading = codec->isReading();
    if (reading) {
        for (Mapping& mapping : mMappings) {
            if (mapping.mapped)
                mapping.mapped->setOwner(nullptr);
        }
        mMappings.assign(size, Mapping{});
    }
    for (Mapping& mapping : mMappings) {
        // Read into the record itself (it stays put); records left without a source
        // are dropped by onLoaded.
        ZShell::AttributeProvider* source = mapping.source.get();
        void** slot = reading ? mapping.source.putVoid() : reinterpret_cast<void**>(&source);
        ZUtils::Result stored = codec->codeObject("ap", nullptr, ZShell::AttributeProvider::kIID, slot, 0);
        result = codec->codeUInt32("fromName", &mapping.fromName);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("fromSlot", &mapping.fromSlot);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("toName", &mapping.toName);
        if (ZUtils::succeeded(result))
            result = codec->codeUInt32("toSlot", &mapping.toSlot);
        if (ZUtils::failed(result) && !reading)
            return result;
        if (ZUtils::failed(stored) && !reading)
            return stored;
        if (ZUtils::failed(result) || ZUtils::failed(stored))
            mapping.source = nullptr;
    }
    return codec->endGroup("mappings");
}

ZUtils::Result InvertibleZoneImpl::persistPropagated(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("propagate");
    size_t size = mPropagate.size();
    if (ZUtils::succeeded(result))
        result = ZIO::codeStoredCount(codec, "size", size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        mPropagate.assign(size, nullptr);
        for (ZUtils::Ptr<ZScene::Overlappable>& member : mPropagate)
            codec->codeObject("element", nullptr, ZScene::Overlappable::kIID, member.putVoid(), 0);
    } else {
        for (const ZUtils::Ptr<ZScene::Overlappable>& member : mPropagate) {
            ZScene::Overlappable* element = member.get();
            result = codec->codeObject("element", nullptr, ZScene::Overlappable::kIID,
                                       reinterpret_cast<void**>(&element), 0);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("propagate");
}

ZUtils::Result InvertibleZoneImpl::onLoaded()
{
    applyPendingGenerators();
    std::erase_if(mMappings, [](const Mapping& mapping) { return !mapping.source; });
    std::erase_if(mPropagate, [](const ZUtils::Ptr<ZScene::Overlappable>& member) { return !member; });
    mNodes.loaded();
    mRoot = mNodes.entries().empty() ? nullptr : mNodes.entries().front()->node;
    mActivations = 0;
    return ZUtils::kSuccess;
}

} // namespace HV
