// The stored object set ("ZShell::CObjectSet"): members by symbol id, in ascending
// key order, and the interface id of its members.
#pragma once

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zstoreshell/ObjectSet.h"
#include "zutils/AVLTree.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZShell {

class ObjectSetImpl final : public ZUtils::ImplementAggregatable<ObjectSet, ZIO::Persistent> {
public:
    // Version 2 adds the members' interface id ("iid").
    static constexpr uint32_t kVersion = 2;

    explicit ObjectSetImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result getKeys(ZUtils::SymbolIDCollector** out) override;
    ZUtils::Result getObject(uint32_t key, const ZUtils::UUID& iid, void** out) override;
    ZUtils::Result addObject(uint32_t key, ZUtils::Unknown* object) override;
    ZUtils::Result removeObject(uint32_t key) override;
    ZUtils::Result getInterfaceId(ZUtils::UUID* out) override;
    ZUtils::Result setInterfaceId(const ZUtils::UUID& iid) override { return ZUtils::setMember(mMemberInterface, iid); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CObjectSet::kCLSID, kVersion);
    }
    // Versions 1 and 2.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    using Members = ZUtils::AVLMap<uint32_t, ZUtils::Ptr<ZUtils::Unknown>>;

    ZUtils::Result write(ZIO::Codec* codec);
    ZUtils::Result read(ZIO::Codec* codec);

    Members mObjects;
    ZUtils::UUID mMemberInterface = ZUtils::Unknown::kIID;
};

} // namespace ZShell
