/*
 * Keeps a breakpoint on a line of a scripted object, decides when a running thread has reached it,
 * and brings its source into view. A breakpoint holds the entry's key and looks the entry up anew
 * on each use, so every operation must cope with the entry being gone. The way to the source runs
 * from the menu command through goToSource() to the script handlers registered for that entry. The
 * list of those handlers holds plain pointers, so a handler must unregister before it is
 * destroyed.
 */
#include "ScriptBreakpoint.h"

#include <stdio.h>

#include <algorithm>
#include <utility>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "zio/Persistent.h"
#include "zmessage/Message.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/Actions.h"
#include "zsframework/CommandBases.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/PluginRegistration.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

struct ShownScript {
    Entry* entry;
    ScriptHandler* handler;
};

std::vector<ShownScript>& shownScripts()
{
    // A local static is built at its first use, so the list exists whenever the first handler
    // registers, whatever the order of static construction.
    static std::vector<ShownScript> shown;
    return shown;
}

// A frame without code of its own (no method, or an empty one) is passed over.
bool runsCode(ZScripting::Frame* frame)
{
    ZUtils::Ptr<ZScripting::Function> method;
    return ZUtils::succeeded(frame->method(method.put())) && method;
}

// Null for a null value as well as for a failed lookup, so callers test a single result.
ZUtils::Ptr<ZScripting::Class> programOf(ZScripting::Value* value)
{
    ZUtils::Ptr<ZScripting::Class> program;
    if (value && ZUtils::failed(value->getClass(program.put())))
        program.reset();
    return program;
}

// "Go to source" of the breakpoint its context names.
class GoToSourceCmd final : public ImmediateCommandBase<> {
public:
    GoToSourceCmd()
    {
        setName("Go to source");
        setText("Go to source");
    }
    ZUtils::Result onExecute(ZMessage::Message* context) override
    {
        // The breakpoint comes from the context message, where addContextCommands() stores it
        // under the same field; the type put in there and the one asked for here must stay the
        // same.
        ZUtils::Ptr<Breakpoint> breakpoint = messageObject<Breakpoint>(context, kEntryField);
        if (!breakpoint)
            return ZUtils::kInvalidData;
        return breakpoint->goToSource();
    }
};

// Each breakpoint has its own line and flag, so each request makes a new one, under the class id
// that getPersistInfo() reports. The command has no state and is shared.
const PluginNewEachTime<BreakpointImpl> sBreakpoint(kScriptableBreakpointClass,
                                                    "ZStudio::ScriptableHelpers::BreakpointImpl",
                                                    "Scriptable breakpoint", "zsscene");
const PluginSingleton<GoToSourceCmd> sGoToSource(kGoToSourceCommandClass, "ZStudio::ScriptableHelpers::GoToSourceCmd",
                                                 "Go to source", "zsscene");

} // namespace

ZUtils::Ptr<ZScripting::Scriptable> scriptableOf(Entry* entry)
{
    return entryObject<ZScripting::Scriptable>(entry);
}

ZUtils::Result scriptSourceOf(ZScripting::Scriptable* scriptable, ZIO::MediaObject** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZScripting::Value> instance;
    if (!scriptable || ZUtils::failed(scriptable->getScriptInstance(instance.put())) || !instance)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScripting::Class> program = programOf(instance.get());
    return program ? program->getSource(out) : ZUtils::kFailure;
}

bool findScriptFrameLine(ZUtils::Unknown* frame, ZScripting::Scriptable* scriptable, int32_t* line)
{
    ZUtils::Ptr<ZScripting::Value> instance;
    if (!scriptable || ZUtils::failed(scriptable->getScriptInstance(instance.put())) || !instance)
        return false;
    ZUtils::Ptr<ZScripting::Class> script = programOf(instance.get());
    ZUtils::Ptr<ZScripting::Frame> current;
    if (!script || !frame || ZUtils::failed(current.query(frame)))
        return false;
    while (current) {
        if (runsCode(current.get())) {
            ZUtils::Ptr<ZScripting::Class> program;
            current->program(program.put());
            if (program.get() == script.get()) {
                *line = current->line();
                return true;
            }
            ZUtils::Ptr<ZIO::MediaObject> source;
            if (program && ZUtils::succeeded(program->getSource(source.put())) && source)
                return false;
        }
        ZUtils::Ptr<ZScripting::Frame> caller;
        if (ZUtils::failed(current->caller(caller.put())))
            caller.reset();
        current = std::move(caller);
    }
    return false;
}

ZUtils::Ptr<Entry> BreakpointImpl::findEntry()
{
    ZUtils::Ptr<Entry> entry;
    if (ZUtils::failed(mEntry.getEntry(0, entry.put())))
        entry.reset();
    return entry;
}

// The text is kept in a member, so the pointer holds until the next call or the breakpoint's end.
// The longest int32_t takes 11 characters, which with ", line " and the final null makes 19 of the
// 32 bytes.
const char* BreakpointImpl::getDescription()
{
    char line[32];
    snprintf(line, sizeof line, ", line %d", mLine);
    mDescription = std::string(mEntry.nameText()) + line;
    return mDescription.c_str();
}

const char* BreakpointImpl::getEntryInfo()
{
    ZUtils::Ptr<Entry> entry = findEntry();
    if (!entry)
        return nullptr;
    // An entry without a name gives "", which keeps it apart from the null of an entry that was
    // not found.
    mEntryName = entry->getName() ? entry->getName() : "";
    return mEntryName.c_str();
}

ZUtils::Result BreakpointImpl::addContextCommands(const ZUtils::UUID& id, ContextMenu* menu)
{
    if (id == kScriptEditorServiceClass || !menu)
        return ZUtils::kSuccess;
    menu->addItem(nullptr, 1, 0);
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext();
    if (context)
        context->addObjectField(kEntryField, static_cast<Breakpoint*>(this));
    ZUtils::Ptr<CommandItem> item =
        createCommandMenuItem(kGoToSourceCommandClass, context.get(), "Go to source", nullptr, nullptr);
    return item ? menu->addItem(item.get(), 0, 0) : ZUtils::kSuccess;
}

ZUtils::Result BreakpointImpl::goToSource()
{
    ZUtils::Ptr<Entry> entry = findEntry();
    if (!entry)
        return ZUtils::kFailure;
    // Showing the entry replaces the page, whose controls may have asked for this: it
    // waits until their event is over, then the editors of the page shown go to the line.
    ZUtils::Ptr<Breakpoint> self(static_cast<Breakpoint*>(this));
    // Both captured pointers keep their objects alive until the event loop runs the lambda. The
    // caller therefore gets kSuccess before anything is shown.
    QTimer::singleShot(0, qApp, [self, entry] {
        if (ZUtils::Ptr<SelectionService> selection(kSelectionServiceClass); selection)
            selection->select(entry.get());
        // Collected after the selection, so that handlers registered by the newly shown page are
        // found. The matches are copied first because a request may register or unregister
        // handlers, which would change the list under the loop.
        std::vector<ZUtils::Ptr<ScriptHandler>> editors;
        for (const ShownScript& shown : shownScripts()) {
            if (shown.entry == entry.get())
                editors.emplace_back(shown.handler);
        }
        for (const ZUtils::Ptr<ScriptHandler>& editor : editors)
            editor->editorRequestB(self.get());
    });
    return ZUtils::kSuccess;
}

bool BreakpointImpl::isHit(ZUtils::Unknown* thread, int32_t fromLine)
{
    ZUtils::Ptr<ZScripting::Thread> running;
    if (!mActive || mLine < fromLine || !thread || ZUtils::failed(running.query(thread)) ||
        running->currentLine() < mLine)
        return false;
    ZUtils::Ptr<Entry> entry = findEntry();
    ZUtils::Ptr<ZScripting::Scriptable> scriptable = scriptableOf(entry.get());
    ZUtils::Ptr<ZScripting::Frame> frame;
    int32_t line = 0;
    return scriptable && ZUtils::succeeded(running->currentFrame(frame.put())) && frame &&
           findScriptFrameLine(frame.get(), scriptable.get(), &line);
}

ZUtils::Result BreakpointImpl::getPersistInfo(ZUtils::UUID* classId, uint32_t* version)
{
    *classId = kScriptableBreakpointClass;
    *version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result BreakpointImpl::persist(ZIO::Codec* archive, uint32_t version)
{
    // Lowest and highest accepted version are both kVersion, so a new field needs a wider range
    // here as well as a higher kVersion.
    ZUtils::Result result = checkPersistVersion(archive, version, kVersion, kVersion);
    if (ZUtils::failed(result))
        return result;
    if (ZUtils::failed(result = archive->codeInt32("line", &mLine)) ||
        ZUtils::failed(result = archive->codeBool("active", &mActive)))
        return result;
    return mEntry.persist("entry", archive);
}

void registerScriptHandler(Entry* entry, ScriptHandler* handler)
{
    // Nothing checks for duplicates: a handler registered twice would get each request twice, and
    // a single unregistering removes both records.
    shownScripts().push_back({entry, handler});
}

void unregisterScriptHandler(ScriptHandler* handler)
{
    std::erase_if(shownScripts(), [handler](const ShownScript& shown) { return shown.handler == handler; });
}

} // namespace ZStudio
