// The read-only, in-memory record the manager gives for an object: the merge of every
// registered attachment's record of it. Every changing operation fails.
#pragma once

#include <vector>

#include "ztoolmeta/ToolMeta.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZToolMeta {

// Built in two stages: the constructor sets identity and flags, then merge is called for each
// source record. The entries are copies, so later changes to a source record do not show here. The
// operations that add or remove entries return kFailure without touching the lists.
class AggrObjMeta final : public ZUtils::Implement<ObjectMeta> {
public:
    // Both lists start empty, so until the first merge the object appears to have no users and to
    // use nothing.
    AggrObjMeta(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags)
        : mDatabaseId(databaseId), mOid(oid), mFlags(flags)
    {}

    // Appends the record's users and used entries not listed yet.
    void merge(ObjectMeta* record);

    ZUtils::Result getIdentity(ZUtils::UUID* databaseId, uint32_t* oid) override;
    ZUtils::Result getObject(ZUtils::Unknown** out) override;
    ZUtils::Result setIdentity(const ZUtils::UUID& databaseId, uint32_t oid) override;
    // Succeeds, like setIdentity, but changes only this in-memory record; no source record is
    // updated.
    ZUtils::Result setFlags(uint32_t flags) override { return ZUtils::setMember(mFlags, flags); }
    // The flags are those given to the constructor or to setFlags; merge does not combine in the
    // flags of the records it reads.
    uint32_t getFlags() override { return mFlags; }
    ZUtils::Result getOwner(DatabaseMeta** out) override;
    ZUtils::Result setOwner(DatabaseMeta*) override { return ZUtils::kFailure; }
    int32_t findUser(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags) override;
    // Counts distinct objects: a user listed by two merged records counts once. Valid indexes for
    // getUser run from 0 to this count minus 1.
    uint32_t getUserCount() override { return static_cast<uint32_t>(mUsers.size()); }
    ZUtils::Result getUser(uint32_t index, ZUtils::UUID* databaseId, uint32_t* oid, uint32_t* flags) override;
    ZUtils::Result addUserMeta(ObjectMeta*, uint32_t, bool) override { return ZUtils::kFailure; }
    ZUtils::Result addUserObject(ZUtils::Unknown*, uint32_t, bool) override { return ZUtils::kFailure; }
    ZUtils::Result addUserOid(uint32_t, uint32_t, bool) override { return ZUtils::kFailure; }
    ZUtils::Result addUser(const ZUtils::UUID&, uint32_t, uint32_t, bool) override { return ZUtils::kFailure; }
    ZUtils::Result removeUserMeta(ObjectMeta*, bool) override { return ZUtils::kFailure; }
    ZUtils::Result removeUser(const ZUtils::UUID&, uint32_t, bool) override { return ZUtils::kFailure; }
    // The direct form looks only at this record's own list. The other form also fetches a merged
    // record for each user in turn, so it costs far more.
    bool isUsedBy(uint32_t oid, bool direct) override;
    int32_t findUsed(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags) override;
    uint32_t getUsedCount() override { return static_cast<uint32_t>(mUsed.size()); }
    ZUtils::Result getUsed(uint32_t index, ZUtils::UUID* databaseId, uint32_t* oid, uint32_t* flags) override;
    ZUtils::Result addUsedMeta(ObjectMeta*, uint32_t, bool) override { return ZUtils::kFailure; }
    ZUtils::Result addUsedObject(ZUtils::Unknown*, uint32_t, bool) override { return ZUtils::kFailure; }
    ZUtils::Result addUsedOid(uint32_t, uint32_t, bool) override { return ZUtils::kFailure; }
    ZUtils::Result addUsed(const ZUtils::UUID&, uint32_t, uint32_t, bool) override { return ZUtils::kFailure; }
    ZUtils::Result removeUsedMeta(ObjectMeta*, bool) override { return ZUtils::kFailure; }
    ZUtils::Result removeUsed(const ZUtils::UUID&, uint32_t, bool) override { return ZUtils::kFailure; }
    // The used list comes only from merged records, so it cannot be computed again here.
    ZUtils::Result updateUsed() override { return ZUtils::kFailure; }

private:
    // The first two fields together identify an object, because an object id is unique only within
    // its database. The flags describe the reference, not the object.
    struct Entry {
        ZUtils::UUID databaseId;
        uint32_t oid;
        uint32_t flags;
    };
    // Static and given the list as an argument, as are the next two, so that users and used
    // entries follow the same rules.
    static int32_t find(const std::vector<Entry>& list, const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags);
    static void append(std::vector<Entry>& list, const Entry& entry);
    static ZUtils::Result get(const std::vector<Entry>& list, uint32_t index, ZUtils::UUID* databaseId, uint32_t* oid,
                              uint32_t* flags);

    ZUtils::UUID mDatabaseId;
    uint32_t mOid;
    uint32_t mFlags;
    // Kept in the order of merging, and entries are only ever appended, so an index stays valid
    // across later merges.
    std::vector<Entry> mUsers;
    std::vector<Entry> mUsed;
};

} // namespace ZToolMeta
