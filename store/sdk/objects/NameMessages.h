// The message that a name was bound or unbound in a database's name index.
#pragma once

#include <stdint.h>

#include "zstore/Database.h"
#include "zstore/StoreMessages.h"

namespace ZStore {

// Sends message 4 (field 0 the database, field 1 the object id) with the database as
// sender; nothing when the message service is not installed.
inline void sendNameChanged(Database* database, uint32_t oid)
{
    ZUtils::Ptr<ZMessage::MessageManager> service;
    ZUtils::Ptr<ZMessage::Message> message;
    if (!makeStoreMessage(kNameChangedMessage, Database::kIID, service, message))
        return;
    message->addObjectField(kDatabaseField, database);
    message->addIntField(kObjectIdField, static_cast<int32_t>(oid));
    service->send(database, nullptr, message.get());
}

} // namespace ZStore
