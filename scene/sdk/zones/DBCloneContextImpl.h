// The clone context of the scene library (see zscene/CloneContext.h): two maps, source
// to copy and copy to source, each holding a reference to both objects.
#pragma once

#include <map>
#include <string>

#include "zscene/CloneContext.h"
#include "zstore/Database.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace ZScene {

class DBCloneContextImpl final : public ZUtils::Implement<DBCloneContext> {
public:
    ZUtils::Result getClone(ZUtils::Unknown* source, ZUtils::Unknown** out) override;
    ZUtils::Result getSource(ZUtils::Unknown* copy, ZUtils::Unknown** out) override;
    ZUtils::Result addMapping(ZUtils::Unknown* source, ZUtils::Unknown* copy) override;
    ZUtils::Result createClone(const ZUtils::UUID& classId, const ZUtils::UUID& interfaceId, ZUtils::Unknown* source,
                               void** out) override;
    bool getFlag() override { return mFlag; }
    ZUtils::Result setFlag(bool flag) override { return ZUtils::setMember(mFlag, flag); }

    ZUtils::Result getDatabase(ZStore::Database** out) override;
    ZUtils::Result setDatabase(ZStore::Database* database) override { return ZUtils::setMember(mDatabase, database); }
    bool getNaming() override { return mNaming; }
    ZUtils::Result setNaming(bool naming) override { return ZUtils::setMember(mNaming, naming); }
    const char* getNamePrefix() override { return mPrefix.c_str(); }
    ZUtils::Result setNamePrefix(const char* prefix) override;
    const char* getNameSuffix() override { return mSuffix.c_str(); }
    ZUtils::Result setNameSuffix(const char* suffix) override;

private:
    using Map = std::map<ZUtils::Unknown*, std::pair<ZUtils::Ptr<ZUtils::Unknown>, ZUtils::Ptr<ZUtils::Unknown>>>;

    // The name of the copy of `source`: empty without naming or without a source name.
    std::string copyName(ZUtils::Unknown* source);
    ZUtils::Ptr<ZUtils::Unknown> makeCopy(const ZUtils::UUID& classId, ZUtils::Unknown* source);
    static void put(Map& map, ZUtils::Unknown* key, ZUtils::Unknown* value);

    ZUtils::Ptr<ZStore::Database> mDatabase;
    bool mNaming = false;
    std::string mPrefix;
    std::string mSuffix;
    // Keyed by the object's identity (its Unknown interface); the pair holds the key
    // object as given and the value.
    Map mCopies;
    Map mSources;
    bool mFlag = true;
};

} // namespace ZScene
