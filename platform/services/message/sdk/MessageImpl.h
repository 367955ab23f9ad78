// The message object: a type code, a source interface id and its fields in order.
#pragma once

#include <vector>

#include "zmessage/Message.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace ZMessage {

class MessageImpl : public ZUtils::Implement<Message> {
public:
    uint32_t getType() override { return mType; }
    ZUtils::Result setType(uint32_t type) override { return ZUtils::setMember(mType, type); }
    ZUtils::UUID getInterfaceId() override { return mInterfaceId; }
    ZUtils::Result setInterfaceId(const ZUtils::UUID& interfaceId) override
    {
        return ZUtils::setMember(mInterfaceId, interfaceId);
    }
    ZUtils::Result addField(Field* field) override;
    ZUtils::Result removeField(uint32_t id) override;
    ZUtils::Result getField(uint32_t id, Field** out) override;

private:
    uint32_t mType = 0;
    ZUtils::UUID mInterfaceId{};
    std::vector<ZUtils::Ptr<Field>> mFields;
};

} // namespace ZMessage
