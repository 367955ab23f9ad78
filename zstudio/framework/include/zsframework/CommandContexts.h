// Building command contexts (kCommandContextMessage) and context-menu items for the
// commands that act on an object, and finding the entry of an engine object.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmath/Vector.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio {

// A new command context with the object in the object field `field` (null when the
// engine message service is missing).
ZUtils::Ptr<ZMessage::Message> makeCommandContext(uint32_t field, ZUtils::Unknown* object);
ZUtils::Ptr<ZMessage::Message> makeCommandContextWithObject(uint32_t field, ZUtils::Unknown* object);
// A command context with, in this order, a UUID field, an object field and a Vec3f
// field (null when the engine message service is missing).
ZUtils::Ptr<ZMessage::Message> makeCommandContextExt(uint32_t uuidField, const ZUtils::UUID& id, uint32_t objectField,
                                                     ZUtils::Unknown* object, uint32_t pointField,
                                                     const ZMath::Vec3<float>& point);
// A command context with the bool field first and the object field second.
ZUtils::Ptr<ZMessage::Message> makeCommandContextEnabled(uint32_t flagField, bool flag, uint32_t objectField,
                                                         ZUtils::Unknown* object);

// A context-menu item of the host that runs the command of the class on the context:
// given, in this order, the context, the text, the two options and the command class;
// then, when the item is a context command, the field id and the mode. Null when the
// host makes no items.
ZUtils::Ptr<CommandItem> createClassCommandMenuItem(const ZUtils::UUID& commandClass, int32_t code, int32_t mode,
                                                    ZMessage::Message* context, const char* text, int32_t optionA,
                                                    int32_t optionB);

// The host's entry of the engine object; null when it has none.
ZUtils::Ptr<Entry> findEntry(ZUtils::Unknown* object);
// The same, and in *icon the icon of the entry's class (null without an entry, or
// when its class shows none).
ZUtils::Ptr<Entry> findEntryAndIcon(ZUtils::Unknown* object, ZUtils::Ptr<Icon>* icon);

// Looks the pointer up by identity: false with its index when it is there, else
// appends it and answers true with the new index.
bool findOrAdd(std::vector<ZUtils::Unknown*>& list, ZUtils::Unknown* pointer, uint32_t* index);

} // namespace ZStudio
