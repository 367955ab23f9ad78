// A new object in a database, held through the interface I: the database gives it a
// new id and the name `name` (null for none).
//
//     ZUtils::Ptr<ZScene::Transform> camera =
//         ZStore::createStoredObject<ZScene::Transform>(database, "Camera", ZScene::CTransform::kCLSID);
#pragma once

#include "zstore/Database.h"
#include "zutils/Ptr.h"

namespace ZStore {

// Null when the database refuses the object or its class lacks I.
template <class I>
ZUtils::Ptr<I> createStoredObject(Database* database, const char* name, const ZUtils::UUID& classId)
{
    ZUtils::Ptr<I> object;
    if (ZUtils::failed(database->createObject(0, name, classId, I::kIID, object.putVoid())))
        return nullptr;
    return object;
}

} // namespace ZStore
