// The messages the object store sends through the engine message service, and the
// request for a database or an object that any library may post.
//
// Every message of a database is about the interface of ZStore::Database (6 is
// about ZStore::DatabaseManager); fields are numbered:
//
// | type | meaning                          | fields                                      |
// |------|----------------------------------|---------------------------------------------|
// | 1    | object created                   | 0 database, 1 object id, 2 class id         |
// | 2    | object deleted                   | 0 database, 1 object id, 2 class id         |
// | 3    | object modified                  | 0 database, 1 object id, 3 modified         |
// | 4    | name bound or unbound            | 0 database, 1 object id                     |
// | 5    | object or database wanted (post) | 0 database or none, 4 database id, 1 object id |
// | 6    | database connected               | 0 database                                  |
// | 7    | database needed                  | 4 database id; answer 5 opened              |
// | 8    | database closed                  | 4 database id                               |
//
// When the message service is not installed nothing is sent and the caller goes on.
#pragma once

#include <stdint.h>

#include "zmessage/MessageManager.h"
#include "zstore/Database.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"

namespace ZStore {

enum StoreMessageType : uint32_t {
    kObjectCreatedMessage = 1,
    kObjectDeletedMessage = 2,
    kObjectModifiedMessage = 3,
    kNameChangedMessage = 4,
    kObjectWantedMessage = 5,
    kDatabaseConnectedMessage = 6,
    kDatabaseNeededMessage = 7,
    kDatabaseClosedMessage = 8,
};

enum StoreMessageField : uint32_t {
    kDatabaseField = 0,
    kObjectIdField = 1,
    kClassIdField = 2,
    kModifiedField = 3,
    kDatabaseIdField = 4,
    kOpenedField = 5,
};

// The message service and a new message of `type` about `interfaceId`, or false
// when the service is not installed (its absence is expected and not logged).
inline bool makeStoreMessage(uint32_t type, const ZUtils::UUID& interfaceId,
                             ZUtils::Ptr<ZMessage::MessageManager>& service, ZUtils::Ptr<ZMessage::Message>& message)
{
    ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
    if (ZUtils::failed(service.create(ZMessage::CMessageManager::kCLSID)) ||
        ZUtils::failed(message.create(ZMessage::CMessage::kCLSID)))
        return false;
    message->setType(type);
    message->setInterfaceId(interfaceId);
    return true;
}

// Posts the request for an object (or for the database that holds it): fields 0
// (the database, or none), 4 (its id) and 1 (the object id), in this order, with
// no sender and no receiver.
inline void postObjectWanted(Database* database, const ZUtils::UUID& databaseId, uint32_t oid)
{
    ZUtils::Ptr<ZMessage::MessageManager> service;
    ZUtils::Ptr<ZMessage::Message> message;
    if (!makeStoreMessage(kObjectWantedMessage, Database::kIID, service, message))
        return;
    message->addObjectField(kDatabaseField, database);
    message->addUUIDField(kDatabaseIdField, databaseId);
    message->addIntField(kObjectIdField, static_cast<int32_t>(oid));
    service->post(nullptr, nullptr, message.get());
}

} // namespace ZStore
