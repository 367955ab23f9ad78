// The free functions through which the editors talk to the editor host: running host
// commands by class id or by key, context-menu items that run a command, the command
// contexts (kCommandContextMessage) that carry a command's arguments, value variants
// and value descriptions. Each makes the host's objects by class id.
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// The host's state value description.
inline constexpr ZUtils::UUID kStateValueDescClass = ZUtils::UUID::literal("{C2A378B7-E171-11D9-8001-000EA6B57523}");

// Runs the command of the class; 0x80000003 (raised, nothing run) when the class
// gives no Command, else the executor's result.
ZUtils::Result executeCommandByClassId(CommandExecutor* executor, const ZUtils::UUID& commandClass,
                                       ZMessage::Message* context);
// Runs the registered command whose key is `key`; 0x80000003 (raised, nothing run)
// when no command has that key.
ZUtils::Result executeCommandByName(CommandExecutor* executor, const char* key, ZMessage::Message* context);

// A menu item running the command with the context; icon and option may be null.
ZUtils::Ptr<CommandItem> createCommandMenuItem(const ZUtils::UUID& commandClass, ZMessage::Message* context,
                                               const char* text, ZUtils::Unknown* icon, const int32_t* option);

// A menu item running the command object (held) with the context; null when the
// host's items run command classes only.
ZUtils::Ptr<CommandItem> createCommandMenuItem(Command* command, ZMessage::Message* context, const char* text,
                                               ZUtils::Unknown* icon);

// A new submenu with the text and icon (may be null) at the end of the menu; null when
// the menu holds no submenus.
ZUtils::Ptr<ContextMenu> addSubMenu(ContextMenu* menu, const char* text, ZUtils::Unknown* icon);

// The host's popup menu with its first setting on, the context and the object set;
// null when the host has none.
ZUtils::Ptr<PopupMenu> createPopupMenu(ZMessage::Message* context, ZUtils::Unknown* object);

// New command contexts (null when the engine message service is missing).
ZUtils::Ptr<ZMessage::Message> makeCommandContext();
ZUtils::Ptr<ZMessage::Message> makeCommandContextValue(uint32_t objectField, ZUtils::Unknown* object,
                                                       uint32_t valueField, ZUtils::Unknown* value);
ZUtils::Ptr<ZMessage::Message> makeCommandContextFlagged(uint32_t objectField, ZUtils::Unknown* object,
                                                         uint32_t flagField, bool flag);
ZUtils::Ptr<ZMessage::Message> makeCreateContext(uint32_t idField, const ZUtils::UUID& id, uint32_t objectField,
                                                 ZUtils::Unknown* object, uint32_t valueField, int32_t value);

// New host variants holding the value (null when the host has none).
ZUtils::Ptr<Variant> createBoolVariant(bool value);
ZUtils::Ptr<Variant> createIntVariant(int32_t value);
ZUtils::Ptr<Variant> createUIntVariant(uint32_t value);
ZUtils::Ptr<Variant> createFloatVariant(float value);
ZUtils::Ptr<Variant> createVec4fVariant(const ZMath::Vec4f& value);
// The bool the value holds; false without a value or when it gives no variant.
bool valueBool(Value* value);

// Value descriptions, named and helped (setNameAndHelp), labelled with the title.
ZUtils::Ptr<ValueDesc> createValueDesc(const char* key, const char* title, const char* tip, const char* help,
                                       int32_t option);
// Limits of floats; the step is the increment of the widget.
ZUtils::Ptr<ValueRangeDesc> createRangeValueDesc(const char* key, const char* title, const char* tip, const char* help,
                                                 int32_t option, float minimum, float maximum, float step);
// A reference to another object of the database, offering the objects that answer
// `interfaceId`: named and helped, labelled with the title, then given the options as
// its settings (the number and whether the second option is set) and a filter of the
// interface (filter option 0); `extra` (null: none), when given, is asked of every
// entry offered beside the interface.
ZUtils::Ptr<ObjectValueDesc> createObjectValueDesc(const char* key, const char* title, const char* tip,
                                                   const char* help, const ZUtils::UUID& interfaceId,
                                                   int32_t firstOption, int32_t secondOption,
                                                   ObjectValueFilter* extra = nullptr);
ZUtils::Ptr<ValueDesc> createStateValueDesc(const char* key, const char* title, const char* tip, const char* help);

} // namespace ZStudio
