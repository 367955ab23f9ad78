// The editor host's services beyond entries and controls: its periodic refresh, the
// selection, the origin, progress dialogs, commands run by class id, viewport tools, preferences, and tasks stepped
// from the host's idle loop.
// The host makes these objects; plug-ins create them by class id and only call them.
#pragma once

#include <stdint.h>

#include "zmath/Vec4f.h"
#include "zsdescriptions/HostControls.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZMessage {
class Message;
}

namespace ZStudio {

class Entry;

// The central object sends this refresh about every tenth of a second; its float
// field kElapsedSecondsField holds the seconds since the previous one.
inline constexpr uint32_t kPeriodicMessage = 0x50003;
inline constexpr uint32_t kElapsedSecondsField = 0x60011;
// The selection service's message that the selection changed.
inline constexpr uint32_t kSelectionChangedMessage = 0x5002E;
// A command's context: kEntryField holds the object it works on; the host's create
// command takes the class in kClassIdField (a UUID) and leaves the new entry in
// kNewEntryField.
inline constexpr uint32_t kCommandContextMessage = 0x50023;
inline constexpr uint32_t kClassIdField = 0x60007;
inline constexpr uint32_t kNewEntryField = 0x6003E;
// The preference manager's message that a colour preference changed.
inline constexpr uint32_t kPaletteChangedMessage = 0x50040;
// Sent by the host's open-database service (kOpenDatabaseServiceClass) when a database is opened
// (kDatabaseOpenField true) or the open one is closed (false), so that what runs on its
// objects (animation playbacks) stops with it.
inline constexpr uint32_t kDatabaseOpenMessage = 0x5001F;
inline constexpr uint32_t kDatabaseOpenField = 0x60005;

// The entries selected in the host; a message source (kSelectionChangedMessage).
class SelectionService : public ZUtils::Unknown {
public:
    Z_INTERFACE(SelectionService, ZUtils::Unknown, "{C0419244-EB9E-11D8-8001-000EA6B57523}");
    virtual uint32_t getCount() = 0;
    // The selected entry at the index, with a reference; 0x80000003 out of range.
    virtual ZUtils::Result getEntry(uint32_t index, Entry** out) = 0;
    virtual bool contains(Entry* entry) = 0;
    // Selects the entry alone (null clears the selection).
    virtual ZUtils::Result select(Entry* entry) = 0;
    // Selects the entries, in that order (none clears the selection); a host that
    // selects one entry at a time takes the first.
    virtual ZUtils::Result selectEntries(uint32_t count, Entry* const* entries)
    {
        return select(count ? entries[0] : nullptr);
    }
};
inline constexpr ZUtils::UUID kSelectionServiceClass = ZUtils::UUID::literal("{C0419245-EB9E-11D8-8001-000EA6B57523}");

// The origin's message that the origin entry changed (set, cleared, or gone with its
// database).
inline constexpr uint32_t kOriginChangedMessage = 0x50032;

// The origin: the entry whose placement the transform pages measure from ("Origin"
// coordinates), none at first; a message source (kOriginChangedMessage).
class OriginService : public ZUtils::Unknown {
public:
    Z_INTERFACE(OriginService, ZUtils::Unknown, "{59C00679-819A-11D9-8001-000EA6B57523}");
    // The origin entry with a reference, null when there is none; 0.
    virtual ZUtils::Result getOrigin(Entry** out) = 0;
    // Makes the entry the origin (null: none); 0.
    virtual ZUtils::Result setOrigin(Entry* entry) = 0;
};
inline constexpr ZUtils::UUID kOriginServiceClass = ZUtils::UUID::literal("{59C00674-819A-11D9-8001-000EA6B57523}");

// A dialog of the host that shows how far a long job of a plug-in has come: a label,
// the part done and a button that cancels. Made new for each job, gone with its last
// reference.
class ProgressDialog : public ZUtils::Unknown {
public:
    Z_INTERFACE(ProgressDialog, ZUtils::Unknown, "{7228EEF3-9D72-11DA-8CCC-00FFC29517CE}");
    virtual ZUtils::Result setLabel(const char* text) = 0;
    virtual ZUtils::Result setButtonText(const char* text) = 0;
    virtual ZUtils::Result show() = 0;
    // The percent done (0 to 100); the host handles the waiting input meanwhile, so a
    // click on the button counts.
    virtual ZUtils::Result setProgress(float percent) = 0;
    // Whether the button was pressed (or the dialog closed) since it was shown.
    virtual bool wasCancelled() = 0;
};
inline constexpr ZUtils::UUID kProgressDialogClass = ZUtils::UUID::literal("{7228EEF2-9D72-11DA-8CCC-00FFC29517CE}");

// A command the host offers in its menus (plug-ins register their commands as classes
// answering Command, which the host lists in its "Commands" menu). It runs with a
// context message whose kEntryField holds the selected entry, when one is selected.
class Command : public Named {
public:
    Z_INTERFACE(Command, Named, "{CEEE8B7E-3AB1-11D8-9096-000272401E4F}");
    // The command's key.
    virtual const char* getName() = 0;
    // The menu text.
    virtual const char* getText() = 0;
    virtual bool isEnabled() = 0;
    virtual ZUtils::Result setEnabled(bool enabled) = 0;
    virtual ZUtils::Result execute(ZMessage::Message* context) = 0;
    // How many runs of the command are under way (0 when it is idle).
    virtual int32_t getExecuteDepth() { return 0; }
    // 1 marks the viewport tools' commands.
    virtual uint8_t getCommandFlag() { return 0; }
};

// Runs commands with a context message; the command being run is kept meanwhile.
class CommandExecutor : public ZUtils::Unknown {
public:
    Z_INTERFACE(CommandExecutor, ZUtils::Unknown, "{8270BF23-3BA8-11D8-9096-000272401E4F}");
    // The command's result; kFailure for a disabled command.
    virtual ZUtils::Result execute(Command* command, ZMessage::Message* context) = 0;
    // Creates the command by class id and runs it; 0x80000003 raised when it cannot be
    // created.
    virtual ZUtils::Result executeByClassId(const ZUtils::UUID& commandClass, ZMessage::Message* context) = 0;
    // The command being run and its context, with references; null when none runs.
    virtual ZUtils::Result getCurrentCommand(Command** command, ZMessage::Message** context) = 0;
    // The handler of a command placed on a page as a control (the host's button that
    // runs it), made under the parent as a description's handler is; kNotImplemented
    // from a host that shows no commands on pages.
    virtual ZUtils::Result createCommandHandler(Command*, ZUtils::Unknown*, ControlHandler** out, Control*)
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
};
inline constexpr ZUtils::UUID kCommandExecutorClass = ZUtils::UUID::literal("{8270BF24-3BA8-11D8-9096-000272401E4F}");

// The host's open-database service, the source of kDatabaseOpenMessage.
class OpenDatabaseService : public ZUtils::Unknown {
public:
    Z_INTERFACE(OpenDatabaseService, ZUtils::Unknown, "{FEC99E51-4C21-11D8-80D0-000D6104A52E}");
    virtual bool isDatabaseOpen() = 0;
};
inline constexpr ZUtils::UUID kOpenDatabaseServiceClass =
    ZUtils::UUID::literal("{9C2F89D0-2B8E-11DA-8002-000EA6B57523}");

// A viewport tool (a pointer tool, a create tool): made current by the tool service,
// which activates it and deactivates the one it replaces.
class Tool : public ZUtils::Unknown {
public:
    Z_INTERFACE(Tool, ZUtils::Unknown, "{59C00667-819A-11D9-8001-000EA6B57523}");
    virtual const char* getText() = 0;
    virtual ZUtils::Result activate() = 0;
    virtual ZUtils::Result deactivate() = 0;
    virtual bool isActive() = 0;
};

// The tool service's slot of the viewports' tool.
inline constexpr int32_t kViewportToolSlot = 1;

class ToolService : public ZUtils::Unknown {
public:
    Z_INTERFACE(ToolService, ZUtils::Unknown, "{59C00668-819A-11D9-8001-000EA6B57523}");
    // Makes the tool current in the slot (1: the viewports' tool); null clears it.
    // The tool it replaces is deactivated first; making the current tool current
    // again does nothing.
    virtual ZUtils::Result setCurrentTool(int32_t slot, Tool* tool) = 0;
    // The slot's tool with a reference; null when none.
    virtual ZUtils::Result getCurrentTool(int32_t slot, Tool** out) = 0;
};
inline constexpr ZUtils::UUID kToolServiceClass = ZUtils::UUID::literal("{59C00669-819A-11D9-8001-000EA6B57523}");

// The host's standard pointer tool (kPointerToolClass, one per host): what a viewport
// does with the events no current tool is there for, and what a mode tool passes on.
// A click (a press and release of the first button at one place) in a viewport selects
// the entry of the nearest object under the pointer that has one, or nothing; it marks
// no event handled, so the navigator still moves the camera.
class PointerTool : public Tool {
public:
    Z_INTERFACE(PointerTool, Tool, "{59C00675-819A-11D9-8001-000EA6B57523}");
};
inline constexpr ZUtils::UUID kPointerToolClass = ZUtils::UUID::literal("{59C00670-819A-11D9-8001-000EA6B57523}");

// The host's move tool (kMoveToolClass, one per host), chosen as "Move" in the Tools
// menu: while it is current a drag in a timeline diagram moves what is selected; the
// viewport's events go on to the pointer tool, and the second button puts it away.
class MoveTool : public Tool {
public:
    Z_INTERFACE(MoveTool, Tool, "{59C00676-819A-11D9-8001-000EA6B57523}");
};
inline constexpr ZUtils::UUID kMoveToolClass = ZUtils::UUID::literal("{59C00671-819A-11D9-8001-000EA6B57523}");

// The host's save-project command (run without a context): writes the open database and
// its project archive as File > Save does; kFailure, the reason in the status bar, when
// nothing is open or the save fails.
inline constexpr ZUtils::UUID kSaveProjectCommandClass =
    ZUtils::UUID::literal("{8270BF26-3BA8-11D8-9096-000272401E4F}");

// The host's preferences: a preference's change as the user asks it (written through
// the preference's value, no undo step), and colours by key. It also answers
// PreferenceRegistry (HostPreferences.h), the preferences by id.
class PreferenceManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(PreferenceManager, ZUtils::Unknown, "{161C9BAE-4745-11D8-80D0-000D6104A52E}");
    // The preference answers Value (its value part); its result.
    virtual ZUtils::Result changePreference(ZUtils::Unknown* preference, Variant* value) = 0;
    // kFailure for a key without a colour.
    virtual ZUtils::Result getColour(const char* key, ZMath::Vec4f* out) = 0;
    // Sends kPaletteChangedMessage from the manager when the colour changes.
    virtual ZUtils::Result setColour(const char* key, const ZMath::Vec4f& colour) = 0;
};
inline constexpr ZUtils::UUID kPreferenceManagerClass = ZUtils::UUID::literal("{161C9BAF-4745-11D8-80D0-000D6104A52E}");

// Work done in small steps on the host's main task, between its events.
class BackgroundTask : public ZUtils::Unknown {
public:
    Z_INTERFACE(BackgroundTask, ZUtils::Unknown, "{F3942470-AE61-11D8-80D0-000D6104A52E}");
    // One small step; true while there is more to do.
    virtual bool step() = 0;
};

class BackgroundTaskService : public ZUtils::Unknown {
public:
    Z_INTERFACE(BackgroundTaskService, ZUtils::Unknown, "{F394246F-AE61-11D8-80D0-000D6104A52E}");
    // The task is held and stepped until it is done or removed.
    virtual ZUtils::Result addTask(BackgroundTask* task, int32_t option) = 0;
    virtual ZUtils::Result removeTask(BackgroundTask* task) = 0;
    virtual uint32_t getTaskCount() = 0;
};
inline constexpr ZUtils::UUID kBackgroundTaskServiceClass =
    ZUtils::UUID::literal("{F3942472-AE61-11D8-80D0-000D6104A52E}");

// The window-help registry: binds a help file to a widget (a page's group box, a
// dialog); the host opens the help of the focused widget, or of the nearest widget
// above it that has one, when help is asked for (F1).
class WindowHelp : public ZUtils::Unknown {
public:
    Z_INTERFACE(WindowHelp, ZUtils::Unknown, "{548ADE12-4090-11D8-B8B8-000BDB994A6C}");
    // `widget` is a QWidget; a null or empty path takes its help away. kFailure
    // without a widget.
    virtual ZUtils::Result bindHelp(void* widget, const char* path) = 0;
};
inline constexpr ZUtils::UUID kWindowHelpClass = ZUtils::UUID::literal("{548ADE13-4090-11D8-B8B8-000BDB994A6C}");

// The host's help commands (a Command each, made by class id: editor dialogs put them in
// their Help menu): the plug-ins' help contents, the help of the window part that has
// the focus (its context holds kWindowHelpField, true) and what the editor is.
inline constexpr ZUtils::UUID kHelpContentsCommandClass =
    ZUtils::UUID::literal("{5116DB30-729E-11D8-80D0-000D6104A52E}");
inline constexpr ZUtils::UUID kHelpOnWindowCommandClass =
    ZUtils::UUID::literal("{5116DB31-729E-11D8-80D0-000D6104A52E}");
inline constexpr ZUtils::UUID kAboutCommandClass = ZUtils::UUID::literal("{5116DB32-729E-11D8-80D0-000D6104A52E}");
inline constexpr uint32_t kWindowHelpField = 0x6003B;

} // namespace ZStudio
