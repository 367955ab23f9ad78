// "ZToolMeta::ObjectMetaImpl": the stored record of one object's references, with the
// reciprocal updates that keep the record of the other object in step.
#pragma once

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "ztoolmeta/ToolMeta.h"
#include "zutils/Implement.h"

namespace ZToolMeta {

class ObjectMetaImpl final : public ZUtils::ImplementAggregatable<ObjectMeta, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 3;
    static constexpr uint32_t kOldestVersion = 1;

    explicit ObjectMetaImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // Drops the owner when it is `owner` (which is going away), keeping srcDb.
    void forgetOwner(DatabaseMeta* owner);

    // ObjectMeta
    ZUtils::Result getIdentity(ZUtils::UUID* databaseId, uint32_t* oid) override;
    ZUtils::Result getObject(ZUtils::Unknown** out) override;
    ZUtils::Result setIdentity(const ZUtils::UUID& databaseId, uint32_t oid) override;
    ZUtils::Result setFlags(uint32_t flags) override;
    uint32_t getFlags() override { return mFlags; }
    ZUtils::Result getOwner(DatabaseMeta** out) override;
    ZUtils::Result setOwner(DatabaseMeta* owner) override;
    int32_t findUser(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags) override;
    uint32_t getUserCount() override { return static_cast<uint32_t>(mUsers.size()); }
    ZUtils::Result getUser(uint32_t index, ZUtils::UUID* databaseId, uint32_t* oid, uint32_t* flags) override;
    ZUtils::Result addUserMeta(ObjectMeta* user, uint32_t flags, bool reciprocal) override;
    ZUtils::Result addUserObject(ZUtils::Unknown* object, uint32_t flags, bool reciprocal) override;
    ZUtils::Result addUserOid(uint32_t oid, uint32_t flags, bool reciprocal) override;
    ZUtils::Result addUser(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags, bool reciprocal) override;
    ZUtils::Result removeUserMeta(ObjectMeta* user, bool reciprocal) override;
    ZUtils::Result removeUser(const ZUtils::UUID& databaseId, uint32_t oid, bool reciprocal) override;
    bool isUsedBy(uint32_t oid, bool direct) override;
    int32_t findUsed(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags) override;
    uint32_t getUsedCount() override { return static_cast<uint32_t>(mUsed.size()); }
    ZUtils::Result getUsed(uint32_t index, ZUtils::UUID* databaseId, uint32_t* oid, uint32_t* flags) override;
    ZUtils::Result addUsedMeta(ObjectMeta* used, uint32_t flags, bool reciprocal) override;
    ZUtils::Result addUsedObject(ZUtils::Unknown* object, uint32_t flags, bool reciprocal) override;
    ZUtils::Result addUsedOid(uint32_t oid, uint32_t flags, bool reciprocal) override;
    ZUtils::Result addUsed(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags, bool reciprocal) override;
    ZUtils::Result removeUsedMeta(ObjectMeta* used, bool reciprocal) override;
    ZUtils::Result removeUsed(const ZUtils::UUID& databaseId, uint32_t oid, bool reciprocal) override;
    ZUtils::Result updateUsed() override;

    // Persistent: "displaced", "srcDb", "object", "flags", the users and the used list.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kObjectMetaClass, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    struct User {
        uint32_t oid;
        uint32_t flags;
    };
    struct Used {
        ZUtils::UUID databaseId;
        uint32_t oid;
        uint32_t flags;
    };
    static bool lessUser(const User& a, const User& b);
    static bool lessUsed(const Used& a, const Used& b);

    void markModified();
    // The record of another object through the owner, created when `create` is set.
    ZUtils::Result otherRecord(const ZUtils::UUID& databaseId, uint32_t oid, bool create, ObjectMeta** out);
    // Inserts the users entry when absent.
    void insertUser(uint32_t oid, uint32_t flags);
    // Inserts the used entry when absent, counting a used database.
    void insertUsed(const ZUtils::UUID& databaseId, uint32_t oid, uint32_t flags);
    // Removes the used entry at the position, counting the used database down.
    void eraseUsed(std::vector<Used>::iterator entry);
    ZUtils::Result persistLists(ZIO::Codec* codec, uint32_t version);

    ZUtils::UUID mDatabaseId{};
    uint32_t mOid = 0;
    uint32_t mFlags = 0;
    ZUtils::UUID mSrcDb{};
    std::vector<User> mUsers;       // sorted by object id, then flags
    std::vector<Used> mUsed;        // sorted by database id, object id, then flags
    DatabaseMeta* mOwner = nullptr; // not counted: the attachment forgets itself when it goes
};

} // namespace ZToolMeta
