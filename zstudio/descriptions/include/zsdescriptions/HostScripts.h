// The editor host's script editor. An editor object that shows a script (a plug-in's
// control handler) answers ScriptHandler: the text of its object's script, which it
// reads from and writes to the script's source, the MIME type, the stub script and the
// breakpoints. The host's script editor service (kScriptEditorServiceClass) makes an
// editor control for such a handler: a Control whose handler widget edits the text
// (Save writes it through the handler), lists the breakpoints the user toggles on the
// cursor's line (made by the handler, kept by the service) and goes to a breakpoint's
// line when asked (ScriptHandler::editorRequestB with the breakpoint). The editor
// control answers ScriptHandler too, for the requests handed on to it.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class ContextMenu;
class Control;
class Entry;

class Breakpoint : public ZUtils::Unknown {
public:
    Z_INTERFACE(Breakpoint, ZUtils::Unknown, "{FEFCCE71-45B9-11DD-A3EA-00FFF7E4FA55}");
    virtual int32_t getKind() = 0;
    // UTF-8, owned by the breakpoint ("<entry>, line <n>").
    virtual const char* getDescription() = 0;
    // The name of the entry whose script the breakpoint is in; null when it is gone.
    virtual const char* getEntryInfo() = 0;
    virtual ZUtils::Result setCondition(const char* condition) = 0;
    virtual int32_t getLine() = 0;
    virtual ZUtils::Result setLine(int32_t line) = 0;
    virtual bool isActive() = 0;
    virtual ZUtils::Result setActive(bool active) = 0;
    // The breakpoint's entries of a context menu shown by the service of that class id.
    virtual ZUtils::Result addContextCommands(const ZUtils::UUID& id, ContextMenu* menu) = 0;
    virtual ZUtils::Result goToSource() = 0;
    // Whether a script thread (a ZScripting::Thread) that ran from `fromLine` stops here.
    virtual bool isHit(ZUtils::Unknown* thread, int32_t fromLine) = 0;
    virtual ZUtils::Result showSource(ZUtils::Unknown* argument) = 0;
};

class ScriptHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(ScriptHandler, ZUtils::Unknown, "{911561D0-4382-11DD-A3EA-00FFF7E4FA55}");
    // UTF-8 texts owned by the handler; null when there is no script.
    virtual const char* getScriptText() = 0;
    virtual ZUtils::Result setScriptText(const char* text) = 0;
    virtual const char* getStubScript() = 0;
    // The name of the entry whose script it is.
    virtual const char* getEntryInfo() = 0;
    virtual const char* getMimeType() = 0;
    // The entry, with a reference.
    virtual ZUtils::Result getEntry(Entry** out) = 0;
    // A new breakpoint at the line (counted, inactive).
    virtual ZUtils::Result createBreakpoint(int32_t line, Breakpoint** out) = 0;
    // The line of the script's code that the frame (a ZScripting::Frame) or one of its
    // callers runs.
    virtual bool findRunningLine(ZUtils::Unknown* frame, int32_t* line) = 0;
    virtual bool isDebugging() = 0;
    // Options of the editor (0: a plain editor).
    virtual ZUtils::Result setOptions(uint32_t options) = 0;
    virtual bool isReadOnly() = 0;
    virtual ZUtils::Result goToLine(int32_t line) = 0;
    virtual ZUtils::Result reload() = 0;
    virtual uint32_t getBreakpointCount() = 0;
    // Requests for the host's script editor: A reads the script again, B (with a
    // Breakpoint) goes to the breakpoint's line.
    virtual ZUtils::Result editorRequestA(ZUtils::Unknown* argument) = 0;
    virtual ZUtils::Result editorRequestB(ZUtils::Unknown* argument) = 0;
};
// The MIME type of the scripts.
inline constexpr const char* kScriptMimeType = "text/x-script.zscript";

class ScriptEditorService : public ZUtils::Unknown {
public:
    Z_INTERFACE(ScriptEditorService, ZUtils::Unknown, "{9099F040-4382-11DD-A3EA-00FFF7E4FA55}");
    // A new editor control (a Control that answers ScriptHandler) for the handler's
    // script; kInvalidData without a handler.
    virtual ZUtils::Result createEditorControl(ScriptHandler* handler, Control** out) = 0;
    // The breakpoints the editors keep, in the order they were set.
    virtual uint32_t getBreakpointCount() = 0;
    virtual ZUtils::Result getBreakpoint(uint32_t index, Breakpoint** out) = 0;
};
inline constexpr ZUtils::UUID kScriptEditorServiceClass =
    ZUtils::UUID::literal("{DB8CAED0-1132-11DD-A3E9-00FFF7E4FA55}");

} // namespace ZStudio
