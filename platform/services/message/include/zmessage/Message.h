// An engine message: a type code, the interface id of what it is about (its source
// interface), and numbered fields.
//
//     ZMessage::CMessage message;
//     message->setType(7);
//     message->setInterfaceId(kDatabaseNeededSource);
//     message->addUUIDField(4, databaseId);
//     manager->send(this, nullptr, message.get());
//     ZUtils::Ptr<ZMessage::Field> opened;
//     if (ZUtils::succeeded(message->getField(5, opened.put())) && opened->getBool()) ...
//
// Fields keep the order in which they were added; several fields may share an id, and
// getField gives the first of them. A message holds one reference to each field.
#pragma once

#include <stdint.h>

#include "zmessage/Field.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZMessage {

class Message : public ZUtils::Unknown {
public:
    Z_INTERFACE(Message, ZUtils::Unknown, "{3D5FDF60-8D55-11D8-9DDC-02004C4F4F50}");

    // The type code (a number or a symbol id); 0 for a new message.
    virtual uint32_t getType() = 0;
    virtual ZUtils::Result setType(uint32_t type) = 0;
    // The source interface id: what the message is about; null for a new message.
    virtual ZUtils::UUID getInterfaceId() = 0;
    virtual ZUtils::Result setInterfaceId(const ZUtils::UUID& interfaceId) = 0;
    // Appends the field, holding a reference; kFailure (raised) for null.
    virtual ZUtils::Result addField(Field* field) = 0;
    // Removes every field with the id; kFailure (not raised) when there is none.
    virtual ZUtils::Result removeField(uint32_t id) = 0;
    // The first field with the id, with a reference for the caller; null and
    // kFailure (not raised) when there is none.
    virtual ZUtils::Result getField(uint32_t id, Field** out) = 0;

    // Helpers: each makes a field object by class id, gives it the id and the value,
    // adds it and returns addField's result (or the creation's failure).
    ZUtils::Result addBoolField(uint32_t id, bool value)
    {
        return addNewField(id, [value](Field* f) { f->setBool(value); });
    }
    ZUtils::Result addIntField(uint32_t id, int32_t value)
    {
        return addNewField(id, [value](Field* f) { f->setInt(value); });
    }
    ZUtils::Result addUIntField(uint32_t id, uint32_t value)
    {
        return addNewField(id, [value](Field* f) { f->setUInt(value); });
    }
    ZUtils::Result addFloatField(uint32_t id, float value)
    {
        return addNewField(id, [value](Field* f) { f->setFloat(value); });
    }
    ZUtils::Result addUUIDField(uint32_t id, const ZUtils::UUID& value)
    {
        return addNewField(id, [&value](Field* f) { f->setUUID(value); });
    }
    // Null is allowed: the field then holds no object.
    ZUtils::Result addObjectField(uint32_t id, ZUtils::Unknown* object)
    {
        return addNewField(id, [object](Field* f) { f->setObject(object); });
    }
    // A 32-bit value stored as given (kind uint), as the editing tools' command
    // contexts carry it.
    ZUtils::Result addInterfaceField(uint32_t id, uint32_t value)
    {
        return addNewField(id, [value](Field* f) { f->setUInt(value); });
    }

private:
    template <class SetValue>
    ZUtils::Result addNewField(uint32_t id, SetValue setValue)
    {
        ZUtils::Ptr<Field> field;
        ZUtils::Result created = field.create(CField::kCLSID);
        if (ZUtils::failed(created))
            return created;
        field->setId(id);
        setValue(field.get());
        return addField(field.get());
    }
};

// A new, empty message (null, with the creation failure raised, when the engine
// message service is not installed).
class CMessage : public ZUtils::Ptr<Message> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{4E25C440-8D55-11D8-9DDC-02004C4F4F50}");
    CMessage() : Ptr(kCLSID) {}
};

} // namespace ZMessage
