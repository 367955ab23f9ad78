// What plan objects tell the rest of the engine: the database that they changed, and
// the engine message service what changed (messages are only built when someone
// listens to them).
#pragma once

#include <stdint.h>

#include <functional>

#include "zmessage/Message.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZShowPlan {

// Tells the object's database that it changed; objects in no database are left alone.
void markModified(ZUtils::Unknown* object);

// Posts a message of the type about the interface, from the sender, with the fields
// `fill` adds. Nothing is posted (or built) when no receiver would get it; a failing
// post never fails the caller.
void postNotice(ZUtils::Unknown* sender, uint32_t type, const ZUtils::UUID& interfaceId,
                const std::function<void(ZMessage::Message*)>& fill);

// Message types and field ids of the plan runtime's notices.
inline constexpr uint32_t kChildNotice = 0x2000;
inline constexpr uint32_t kConnectionNotice = 0x200A;
inline constexpr uint32_t kConnectorNotice = 0x200B;
inline constexpr uint32_t kRenamedNotice = 0x2014;
// The renamed notice's new name: an editor-host text value (ZStudio::TextValue).
inline constexpr uint32_t kNewNameField = 0x6002D;
inline constexpr uint32_t kTimeChangedNotice = 0x201E;
inline constexpr uint32_t kLimitsChangedNotice = 0x201F;

inline constexpr uint32_t kAddedField = 0x60002;
inline constexpr uint32_t kConnectionField = 0x60009;
inline constexpr uint32_t kChildField = 0x60015;
inline constexpr uint32_t kPointIdField = 0x6001F;
inline constexpr uint32_t kMinField = 0x60025;
inline constexpr uint32_t kEndField = 0x60037;
inline constexpr uint32_t kMaxField = 0x6004D;
inline constexpr uint32_t kTimeField = 0x60050;

} // namespace ZShowPlan
