/*
 * Ties the commands that open an object's editor to the editor's real state. A ShowEditorCtxt
 * knows its entry and whether its editor is shown; the toggle commands read their check mark from
 * it and pass execution on to a shared edit command. News travels back as a kCommandStateMessage
 * whose inner context names the object, and each toggle picks out the messages about its own
 * context. Opening and closing are also reported to the entry manager.
 */
#include "zsframework/ShowEditor.h"

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/EditorHost.h"
#include "zsframework/Subscriptions.h"

namespace ZStudio {

namespace {

void tellEntryManager(ShowEditorCtxt* context, bool open)
{
    ZUtils::Ptr<EntryManager> manager = createHostService<EntryManager>(kEntryManagerClass);
    ZUtils::Ptr<Entry> entry;
    if (manager && context && ZUtils::succeeded(context->getObject(entry.put())) && entry)
        manager->editorShown(entry.get(), open);
}

// The show-editor context an object names: an entry's attached one, or its own.
ZUtils::Ptr<ShowEditorCtxt> contextOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ShowEditorCtxt> context;
    ZUtils::Ptr<Entry> entry;
    if (!object)
        return context;
    // An entry is judged by its attached contexts alone, the first match winning; only an object
    // that is no entry is asked for the interface itself.
    if (ZUtils::failed(entry.query(object)))
        return ZUtils::succeeded(context.query(object)) ? context : ZUtils::Ptr<ShowEditorCtxt>();
    const uint32_t count = entry->getContextCount();
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<ZUtils::Unknown> attached;
        if (ZUtils::succeeded(entry->getContext(i, attached.put())) && attached &&
            ZUtils::succeeded(context.query(attached.get())))
            return context;
    }
    return {};
}

} // namespace

bool namesObjectOf(ZMessage::Message* context, const ZUtils::UUID& edited)
{
    // A default-constructed id switches the test off, so even a null context passes.
    if (edited == ZUtils::UUID{})
        return true;
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<ZUtils::Unknown> object;
    if (!context || ZUtils::failed(context->getField(kEntryField, field.put())) || !field ||
        ZUtils::failed(field->getObject(ZUtils::Unknown::kIID, object.putVoid())) || !object)
        return false;
    // An editor context names its own editor, whichever command is given it.
    ZUtils::Ptr<ShowEditorCtxt> shown;
    if (ZUtils::succeeded(shown.query(object.get())))
        return true;
    ZUtils::Ptr<Entry> entry;
    if (ZUtils::failed(entry.query(object.get())))
        entry = findEntry(object.get());
    ZUtils::Ptr<ZUtils::Unknown> edits;
    // Once an entry is known its answer is final: the object itself is not asked when the entry's
    // object lacks the interface.
    if (entry)
        return ZUtils::succeeded(entry->getObject(edited, edits.putVoid())) && edits;
    // An engine object without an entry is asked itself.
    return ZUtils::succeeded(object->queryInterface(edited, edits.putVoid())) && edits;
}

void notifyEditorOpened(ShowEditorCtxt* context)
{
    tellEntryManager(context, true);
}

void notifyEditorClosed(ShowEditorCtxt* context, const ZUtils::UUID& editCommand)
{
    ZUtils::Ptr<Command> command;
    // A command in the middle of executing is left out, since one built on SimpleCommandImplBase
    // sends this message itself when its run succeeds.
    if (ZUtils::succeeded(command.create(editCommand)) && command && command->getExecuteDepth() == 0) {
        // The editor context is stored under kEntryField, the field ShowEditorCtxtCmdImpl uses as
        // its code, so that its receive finds the context there and can compare it with its own.
        ZUtils::Ptr<ZMessage::Message> inner = makeCommandContextWithObject(kEntryField, context);
        ZMessage::CMessage state;
        ZUtils::Ptr<MessageService> messages = getMessageService();
        if (inner && state && messages) {
            state->setType(kCommandStateMessage);
            state->addObjectField(kCommandContextField, inner.get());
            messages->send(command.get(), nullptr, state.get());
        }
    }
    // Reached whether or not the message could be sent, so the entry manager's record does not
    // depend on the command.
    tellEntryManager(context, false);
}

ZUtils::Result addEditContextCommands(ZUtils::Unknown* object, ContextMenu* menu)
{
    if (!object || !menu)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContext(kEntryField, object);
    ZUtils::Ptr<CommandItem> edit = createClassCommandMenuItem(
        kEditVerb, static_cast<int32_t>(kEntryField), ContextCommand::kContextEntry, context.get(), "Edit", 0, 0);
    // The null item goes in ahead of the edit item, and also when that item could not be made.
    menu->addItem(nullptr, 1, 0);
    return edit ? menu->addItem(edit.get(), 1, 0) : ZUtils::kFailure;
}

ZUtils::Result executeEditAction(ZUtils::Unknown* object, const ZUtils::UUID& action, const ZUtils::UUID& editCommand)
{
    // An action other than kEditVerb is no error, just nothing to do here.
    if (!object || action != kEditVerb)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZMessage::Message> context = makeCommandContextEnabled(kEnabledField, true, kEntryField, object);
    return executeCommandByClassId(createCommandExecutor().get(), editCommand, context.get());
}

ContextToggleCmdImpl::ContextToggleCmdImpl(Command* source, StateReader reader, int32_t code, int32_t mode)
    : mSource(source), mReader(reader)
{
    setCode(code);
    setContextMode(mode);
    // Text, enabled state, name and help are copied from the source once, at construction. The
    // subscription made last is what lets receive hear of the source's executions, and the
    // destructor ends it with the same receiver and source.
    if (mSource) {
        setText(mSource->getText());
        ToggleCommandBase::setEnabled(mSource->isEnabled());
        NamedImplBase::setName(mSource->getName());
        ZUtils::Ptr<PopupHelpSource> help;
        if (ZUtils::succeeded(help.query(mSource.get()))) {
            PopupHelpImplBase::setTip(help->getTip());
            setHelpText(help->getHelpText());
        }
        subscribeToSource(this, mSource.get(), true);
    }
    setToggleStyle(1);
}

ContextToggleCmdImpl::~ContextToggleCmdImpl()
{
    if (mSource)
        subscribeToSource(this, mSource.get(), false);
}

bool ContextToggleCmdImpl::isChecked()
{
    ShowEditorCtxt* context = getContext();
    // The state is asked of the context on every call through the member pointer given at
    // construction, so no copy of it can go stale.
    return context && (context->*mReader)();
}

ZUtils::Result ContextToggleCmdImpl::onExecute(ZMessage::Message* context)
{
    // A message given by the caller is used itself, not copied, so the field added below shows up
    // in the caller's context too.
    ZUtils::Ptr<ZMessage::Message> message(context);
    if (!message)
        message = makeCommandContext();
    if (!message)
        return ZUtils::kFailure;
    ZUtils::Ptr<Entry> entry;
    // The result is not looked at: a null entry is what counts, and the modes below decide whether
    // it is acceptable.
    getObject(entry.put());
    ShowEditorCtxt* shown = getContext();
    ZUtils::Result added = ZUtils::kSuccess;
    switch (getContextMode()) {
    case ContextCommand::kContextEntry:
        added = entry ? addEntryContext(message.get(), entry.get()) : ZUtils::raiseError(ZUtils::kInvalidData);
        break;
    case ContextCommand::kContextObject:
        // The editor context itself is the object named here; contextOf recognises it on the way
        // back by asking it for its own interface.
        added = shown ? addObjectContext(message.get(), shown) : ZUtils::raiseError(ZUtils::kInvalidData);
        break;
    case ContextCommand::kContextEntryOrObject:
        if (entry)
            added = addEntryContext(message.get(), entry.get());
        else
            added = shown ? addObjectContext(message.get(), shown) : ZUtils::raiseError(ZUtils::kInvalidData);
        break;
    default:
        // For any other mode the message goes to the source without an added field.
        break;
    }
    if (ZUtils::failed(added))
        return added;
    ZUtils::Ptr<CommandExecutor> executor = createCommandExecutor();
    return executor ? executor->execute(mSource.get(), message.get()) : ZUtils::kFailure;
}

ZUtils::Result ContextToggleCmdImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (!message || message->getType() != kCommandStateMessage)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<ZMessage::Message> inner;
    ZUtils::Ptr<ZMessage::Field> named;
    ZUtils::Ptr<ZUtils::Unknown> object;
    // The object lies two messages deep: the state message holds the executed context, which holds
    // the object under this command's code. If any part is missing, the message does not concern
    // this command, and success is returned.
    if (ZUtils::failed(message->getField(kCommandContextField, field.put())) || !field ||
        ZUtils::failed(field->getObject(ZMessage::Message::kIID, inner.putVoid())) || !inner ||
        ZUtils::failed(inner->getField(static_cast<uint32_t>(getCode()), named.put())) || !named ||
        ZUtils::failed(named->getObject(ZUtils::Unknown::kIID, object.putVoid())))
        return ZUtils::kSuccess;
    ZUtils::Ptr<ShowEditorCtxt> context = contextOf(object.get());
    // The source is shared by the toggles of many objects, so only a message naming this very
    // context is passed on. During this command's own execution it is dropped, as the run itself
    // notifies listeners afterwards; passing it on here would tell them twice.
    if (context && context.get() == getContext() && getExecuteDepth() == 0)
        notifyExecuted(inner.get());
    return ZUtils::kSuccess;
}

// The edit command is made by class id in a temporary that ends with the base's initialisation, so
// the base must take its own hold of it. The base is also built before mContext, so its
// constructor cannot ask for the context or entry.
ShowEditorCtxtCmdImpl::ShowEditorCtxtCmdImpl(ShowEditorCtxt* context, const ZUtils::UUID& editCommand)
    : ContextToggleCmdImpl(ZUtils::Ptr<Command>(editCommand).get(), &ShowEditorCtxt::isEditorShown, kEntryField,
                           ContextCommand::kContextEntryOrObject),
      mContext(context), mEditCommand(editCommand)
{}

ZUtils::Result ShowEditorCtxtCmdImpl::getObject(Entry** out)
{
    *out = nullptr;
    // Without a context this succeeds with a null entry, so callers test the entry and not just
    // the result.
    return mContext ? mContext->getObject(out) : ZUtils::kSuccess;
}

ZUtils::Result ShowEditorCtxtCmdImpl::getValueDesc(ControlDesc** out)
{
    // The copy is a new command on the same context and edit command, with a subscription of its
    // own. detach passes the reference to the caller, who has to release it.
    ZUtils::Ptr<ShowEditorCtxtCmdImpl> copy = ZUtils::make<ShowEditorCtxtCmdImpl>(mContext.get(), mEditCommand);
    *out = copy.detach();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
