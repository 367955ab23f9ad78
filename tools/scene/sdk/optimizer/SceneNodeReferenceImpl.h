// "ZScene::CSceneNodeReference": a stored object that refers to a modelled node, by
// object id and database id, resolved when its database is open.
#pragma once

#include "zscenetools/SceneOptimizer.h"
#include "zutils/Implement.h"

namespace ZScene {

class SceneNodeReferenceImpl final : public ZUtils::Implement<SceneNodeReference> {
public:
    ZUtils::Result setReference(uint32_t oid, const ZUtils::UUID& databaseId) override;
    ZUtils::Result getObjectId(uint32_t* out) override;
    ZUtils::Result getDatabaseId(ZUtils::UUID* out) override;
    ZUtils::Result getObject(ZUtils::Unknown** out) override;

private:
    // Loads the object from its database when that is open.
    void resolve();

    uint32_t mOid = 0;
    ZUtils::UUID mDatabaseId{};
    ZUtils::Ptr<ZUtils::Unknown> mObject;
};

} // namespace ZScene
