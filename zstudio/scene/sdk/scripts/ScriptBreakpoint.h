// Breakpoints in the scripts of scriptable objects, as the host's script editor keeps
// them (and the project archive stores them): the entry of the scripted object (by
// its key, so that a breakpoint outlives the object's page and the session), a line
// and an active flag. Going to a breakpoint's source opens the object's page and puts
// the cursor of its script editor on the line.
//
// The pages that show a script register their script handlers here while they live,
// so that a breakpoint finds the editors of its object.
#pragma once

#include <stdint.h>

#include <string>

#include "zscene/Scriptable.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostScripts.h"
#include "zsframework/EntryKey.h"
#include "zsscene/ScriptableEditor.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// The line of the object's script that the frame (a ZScripting::Frame) or one of its
// callers runs: frames without code are passed over; a frame of another script that
// was compiled from a source of its own ends the search. False without a script.
bool findScriptFrameLine(ZUtils::Unknown* frame, ZScripting::Scriptable* scriptable, int32_t* line);

// The entry's object as a scriptable object, or null.
ZUtils::Ptr<ZScripting::Scriptable> scriptableOf(Entry* entry);

// The source the object's running script was compiled from; kFailure (out null) when
// no script runs.
ZUtils::Result scriptSourceOf(ZScripting::Scriptable* scriptable, ZIO::MediaObject** out);

class BreakpointImpl final : public ZUtils::Implement<Breakpoint, Persistable> {
public:
    static constexpr uint32_t kVersion = 1;

    BreakpointImpl() = default;
    explicit BreakpointImpl(Entry* entry) : mEntry(entry) {}

    int32_t getKind() override { return 0; }
    // "<entry>, line <n>".
    const char* getDescription() override;
    // The name of the scripted object's entry; null when the entry cannot be found.
    const char* getEntryInfo() override;
    ZUtils::Result setCondition(const char*) override { return ZUtils::kFailure; }
    int32_t getLine() override { return mLine; }
    ZUtils::Result setLine(int32_t line) override
    {
        mLine = line;
        return ZUtils::kSuccess;
    }
    bool isActive() override { return mActive; }
    ZUtils::Result setActive(bool active) override
    {
        mActive = active;
        return ZUtils::kSuccess;
    }
    // A separator and "Go to source", except in the host's script editor's own menus.
    ZUtils::Result addContextCommands(const ZUtils::UUID& id, ContextMenu* menu) override;
    // kFailure when the entry cannot be found.
    ZUtils::Result goToSource() override;
    // Active, at or after `fromLine`, and the thread runs the object's script at a line
    // at or after the breakpoint's.
    bool isHit(ZUtils::Unknown* thread, int32_t fromLine) override;
    ZUtils::Result showSource(ZUtils::Unknown*) override { return goToSource(); }

    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override;
    // Version 1 only: "line", "active" and the entry key as "entry".
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override;

private:
    ZUtils::Ptr<Entry> findEntry();

    EntryKey mEntry;
    int32_t mLine = 0;
    bool mActive = false;
    std::string mDescription;
    std::string mEntryName;
};

// The script handlers shown now, by their entry (not held: each leaves when it goes).
void registerScriptHandler(Entry* entry, ScriptHandler* handler);
void unregisterScriptHandler(ScriptHandler* handler);

} // namespace ZStudio
