// The kinds of command the editor host shows beside plain commands (Command, in
// HostServices.h): on/off commands, push commands with an icon, commands that choose
// one of several choices, and the context face of a command that acts on the object
// under a context menu. Commands tell the host of their state through the host's
// message service, with the command (its Command interface) as the source:
//
//     executed         kCommandStateMessage: kCommandContextField (the context it ran with)
//     enabled changed  kCommandEnabledMessage: kEnabledField (the new state)
//     choice state     kChoiceStateMessage: kChoiceField (the index), kEnabledField
//     choices changed  kChoicesChangedMessage (radio commands), kTextChoicesMessage
#pragma once

#include <stdint.h>

#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostServices.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZMessage {
class Message;
class Receiver;
} // namespace ZMessage

namespace ZStudio {

class Entry;

inline constexpr uint32_t kCommandEnabledMessage = 0x50022;
inline constexpr uint32_t kChoiceStateMessage = 0x50025;
inline constexpr uint32_t kChoicesChangedMessage = 0x50026;
inline constexpr uint32_t kTextChoicesMessage = 0x50027;
// The index of a choice (an int field of radio commands' contexts and messages).
inline constexpr uint32_t kChoiceField = 0x60020;
// The interface id of kTextChoicesMessage.
inline constexpr ZUtils::UUID kTextChoicesInterface = ZUtils::UUID::literal("{161C9BBA-4745-11D8-80D0-000D6104A52E}");

// A command that acts on the object its context names (kEntryField) and tells whether
// it applies to that object: the host's Commands menu enables it only while it applies
// to the selected object.
class ObjectCommand : public ZUtils::Unknown {
public:
    Z_INTERFACE(ObjectCommand, ZUtils::Unknown, "{60F52079-47AD-475B-BBDA-7E5E645098C1}");
    virtual bool appliesTo(ZMessage::Message* context) = 0;
};

// An on/off command; a context field kEnabledField (a bool) sets the state it runs to.
class ToggleCommand : public Command {
public:
    Z_INTERFACE(ToggleCommand, Command, "{CEEE8B80-3AB1-11D8-9096-000272401E4F}");
    virtual bool isChecked() = 0;
    // 1: a plain on/off entry; 0: a viewport tool.
    virtual int32_t getToggleStyle() = 0;
    // The icon with a reference (null when there is none); 0.
    virtual ZUtils::Result getIcon(ZUtils::Unknown** out) = 0;
    virtual const char* getShortcut() = 0;
};

// A push command with an icon and a shortcut.
class ImmediateCommand : public Command {
public:
    Z_INTERFACE(ImmediateCommand, Command, "{CEEE8B7F-3AB1-11D8-9096-000272401E4F}");
    virtual ZUtils::Result getIcon(ZUtils::Unknown** out) = 0;
    virtual const char* getShortcut() = 0;
};

// A command that selects one of its choices (host variants, or plain texts); a
// context field kChoiceField selects by index.
class RadioCommand : public Command {
public:
    Z_INTERFACE(RadioCommand, Command, "{CEEE8B81-3AB1-11D8-9096-000272401E4F}");
    virtual bool getBoolOption() = 0;
    virtual int32_t getIntOption() = 0;
    virtual int32_t getChoiceStyle() = 0;
    virtual uint32_t getChoiceCount() = 0;
    // The selected index, -1 when none is.
    virtual int32_t getSelected() = 0;
    // The choice with a reference; 0x80000003 (raised) at or beyond the count.
    virtual ZUtils::Result getChoice(uint32_t index, ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result setChoiceState(uint32_t index, bool state) = 0;
};

// How a context command finds what it acts on in a command context: under the field
// id `code`, the database entry (kContextEntry), the engine object (kContextObject),
// or the entry when there is one, else the object (kContextEntryOrObject).
class ContextCommand : public ZUtils::Unknown {
public:
    Z_INTERFACE(ContextCommand, ZUtils::Unknown, "{F63AA789-B0B4-11D9-8001-000EA6B57523}");
    static constexpr int32_t kContextEntry = 0;
    static constexpr int32_t kContextObject = 1;
    static constexpr int32_t kContextEntryOrObject = 2;

    virtual int32_t getCode() = 0;
    virtual int32_t getContextMode() = 0;
    virtual ZUtils::Result setCode(int32_t code) = 0;
    virtual ZUtils::Result setContextMode(int32_t mode) = 0;
    // Adds the context for an entry or an engine object to the message under the code;
    // 0x80000003 when the mode needs what the object does not give.
    virtual ZUtils::Result addObjectContext(ZMessage::Message* message, ZUtils::Unknown* object) = 0;
    virtual ZUtils::Result addEntryContext(ZMessage::Message* message, Entry* entry) = 0;
};

// The host's builder of a plug-in window's menu bar (kMenuBarBuilderClass, one per
// menu bar): menus found or made by title, each item a host command that shows its
// key and runs with the item's context (else the selection's).
class MenuBarBuilder : public ZUtils::Unknown {
public:
    Z_INTERFACE(MenuBarBuilder, ZUtils::Unknown, "{5E73905F-7823-11D8-80D0-000D6104A52E}");
    // The Qt menu bar (a QMenuBar) to fill; kInvalidData for none.
    virtual ZUtils::Result attach(void* menuBar) = 0;
    // The menu titled `menu`, made (empty) when missing; kInvalidData without a menu bar.
    virtual ZUtils::Result addMenu(const char* menu) = 0;
    // Appends the command to the menu titled `menu` (made when missing) under `text`
    // (null: the command's own); kInvalidData without a command or a menu bar.
    virtual ZUtils::Result addCommand(const char* menu, Command* command, ZMessage::Message* context,
                                      const char* text) = 0;
};
inline constexpr ZUtils::UUID kMenuBarBuilderClass = ZUtils::UUID::literal("{5E739060-7823-11D8-80D0-000D6104A52E}");

// A command that follows a source (a preference) only while connected.
class Connectable : public ZUtils::Unknown {
public:
    Z_INTERFACE(Connectable, ZUtils::Unknown, "{FEC99E5F-4C21-11D8-80D0-000D6104A52E}");
    virtual ZUtils::Result setConnected(bool connected) = 0;
};

// The texts of an object's popup help (what PopupHelp was given).
class PopupHelpSource : public ZUtils::Unknown {
public:
    Z_INTERFACE(PopupHelpSource, ZUtils::Unknown, "{0C2A6C1E-5B8E-4B0F-9E7D-3F27D1A4C612}");
    virtual const char* getTip() = 0;
    virtual const char* getHelpText() = 0;
};

} // namespace ZStudio
