// The host's script editor service (kScriptEditorServiceClass, one per host) and its
// editor controls. A control edits the script of the ScriptHandler it was made for
// (held without a reference: that handler holds the control and outlives it); each of
// its handlers is a widget with the text, a Save button that writes the text through
// the handler, a button that sets or clears a breakpoint on the cursor's line and the
// list of the script's breakpoints. The breakpoints are made by the handler and kept
// by the service (and stored with the project archive, ProjectArchive.h).
#pragma once

#include <stdint.h>

#include <string>
#include <utility>
#include <vector>

#include <QPointer>

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostScripts.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

class QListWidget;
class QPlainTextEdit;
class QWidget;

namespace ZStudioHost {

class ScriptEditorHandler;

class ScriptEditorServiceImpl final : public ZUtils::Implement<ZStudio::ScriptEditorService> {
public:
    ZUtils::Result createEditorControl(ZStudio::ScriptHandler* handler, ZStudio::Control** out) override;
    uint32_t getBreakpointCount() override { return static_cast<uint32_t>(mBreakpoints.size()); }
    ZUtils::Result getBreakpoint(uint32_t index, ZStudio::Breakpoint** out) override;

    // Clears the breakpoint of the handler's script on the line, or sets a new one there.
    ZUtils::Result toggleBreakpoint(ZStudio::ScriptHandler* handler, int32_t line);
    // The breakpoints of the handler's script.
    std::vector<ZUtils::Ptr<ZStudio::Breakpoint>> breakpointsOf(ZStudio::ScriptHandler* handler) const;
    // All of them (the project archive keeps those that can be stored), and replacing
    // them by the ones an archive restored.
    const std::vector<ZUtils::Ptr<ZStudio::Breakpoint>>& breakpoints() const { return mBreakpoints; }
    void restore(std::vector<ZUtils::Ptr<ZStudio::Breakpoint>> breakpoints) { mBreakpoints = std::move(breakpoints); }

private:
    std::vector<ZUtils::Ptr<ZStudio::Breakpoint>> mBreakpoints;
};

class ScriptEditorControl final : public ZUtils::Implement<ZStudio::Control, ZStudio::ScriptHandler> {
public:
    ScriptEditorControl(ZStudio::ScriptHandler* script, ScriptEditorServiceImpl* service);

    ZUtils::Result getDesc(ZStudio::ControlDesc** out) override;
    ZUtils::Result setDesc(ZStudio::ControlDesc* description) override
    {
        return ZUtils::setMember(mDescription, description);
    }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ZStudio::ControlHandler** out) override;
    ZUtils::Result updateHandlers() override;
    ZUtils::Result removeHandler(ZStudio::ControlHandler* handler) override;

    // The edited script's, handed on to its handler.
    const char* getScriptText() override { return mScript->getScriptText(); }
    // Writes the text through the script's handler and shows it in every widget.
    ZUtils::Result setScriptText(const char* text) override;
    const char* getStubScript() override { return mScript->getStubScript(); }
    const char* getEntryInfo() override { return mScript->getEntryInfo(); }
    const char* getMimeType() override { return mScript->getMimeType(); }
    ZUtils::Result getEntry(ZStudio::Entry** out) override { return mScript->getEntry(out); }
    ZUtils::Result createBreakpoint(int32_t line, ZStudio::Breakpoint** out) override
    {
        return mScript->createBreakpoint(line, out);
    }
    bool findRunningLine(ZUtils::Unknown* frame, int32_t* line) override
    {
        return mScript->findRunningLine(frame, line);
    }
    bool isDebugging() override { return false; }
    // Only the plain editor (0) is offered.
    ZUtils::Result setOptions(uint32_t options) override
    {
        return options == 0 ? ZUtils::kSuccess : ZUtils::kNotImplemented;
    }
    bool isReadOnly() override { return false; }
    // Puts the cursor of every widget on the line (from 1).
    ZUtils::Result goToLine(int32_t line) override;
    // Shows the script's text again (what was typed and not saved is dropped).
    ZUtils::Result reload() override;
    uint32_t getBreakpointCount() override;
    ZUtils::Result editorRequestA(ZUtils::Unknown*) override { return reload(); }
    // With a breakpoint: goes to its line; kInvalidData for anything else.
    ZUtils::Result editorRequestB(ZUtils::Unknown* argument) override;

    ScriptEditorServiceImpl* service() const { return mService.get(); }

private:
    ZStudio::ScriptHandler* mScript;
    ZUtils::Ptr<ScriptEditorServiceImpl> mService;
    ZUtils::Ptr<ZStudio::ControlDesc> mDescription;
    std::vector<ScriptEditorHandler*> mHandlers;
};

class ScriptEditorHandler final : public ZUtils::Implement<ZStudio::ControlHandler> {
public:
    ScriptEditorHandler(ScriptEditorControl* control, QWidget* parent);
    ~ScriptEditorHandler() override;

    ZUtils::Result getControl(ZStudio::Control** out) override;
    void* getWidget() override;
    // Shows the script's text and breakpoints.
    ZUtils::Result update() override;
    void goToLine(int32_t line);

private:
    void save();
    void toggleBreakpoint();
    void listBreakpoints();

    ZUtils::Ptr<ScriptEditorControl> mControl;
    QPointer<QWidget> mWidget;
    QPointer<QPlainTextEdit> mText;
    QPointer<QListWidget> mBreakpoints;
};

// The host's script editor service (one per process).
ScriptEditorServiceImpl* hostScripts();

} // namespace ZStudioHost
