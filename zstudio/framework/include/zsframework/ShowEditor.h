// Show-editor contexts: what ties one modeless editor dialog to one edited object, so
// that any number of menu entries and page buttons open it, close it and show whether
// it is open. Per edited type:
//
//     class AnimationCtxt : public ZStudio::ShowEditorCtxt {   // recognises its contexts
//         Z_INTERFACE(AnimationCtxt, ShowEditorCtxt, "{C509CE01-DC19-11D9-8001-000EA6B57523}");
//     };
//     // the type's edit command, a registered singleton with its own class id
//     class EditAnimationCmd final : public ZStudio::ShowEditorCmdBase<AnimationCtxt, TrackSetDlg> { ... };
//
// The context (ShowEditorCtxtImpl) is attached to the object's entry, which owns it
// (findShowEditorCtxt makes it on first need); it owns the dialog through its manager.
// The dialog class D derives from DialogBase and is pointed at its context (or at
// none) by setContext(ShowEditorCtxt*). Toggle commands made by the context
// (createCommand) borrow the edit command's name, text and help, run the edit command
// on the context and are checked while the dialog is shown; when the dialog goes, a
// command-executed message about the context goes out from the edit command, so every
// toggle of the context refreshes.
#pragma once

#include <stdint.h>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsframework/CommandBases.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorDialogs.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio {

class ShowEditorCtxt : public ZUtils::Unknown {
public:
    Z_INTERFACE(ShowEditorCtxt, ZUtils::Unknown, "{38F7A8EF-342B-11DA-8002-000EA6B57523}");
    // The dialog exists and is not hidden.
    virtual bool isEditorShown() = 0;
    // The entry of the edited object, with a reference; 0.
    virtual ZUtils::Result getObject(Entry** out) = 0;
    // Makes (or raises) the dialog, or closes it; 0.
    virtual ZUtils::Result showEditor(bool show) = 0;
    // A new toggle bound to this context; 0.
    virtual ZUtils::Result createCommand(ToggleCommand** out) = 0;
};

// What the contexts' managers tell: the entry manager that an editor of the entry
// opened or closed, and (closing, unless the edit command is running) every toggle of
// the context through the edit command's executed message.
void notifyEditorOpened(ShowEditorCtxt* context);
void notifyEditorClosed(ShowEditorCtxt* context, const ZUtils::UUID& editCommand);

// An on/off command that acts on a context: it runs its source command on the
// context (put into the command context under its code, by its mode) and is checked
// while the state reader says so of the context.
class ContextToggleCmdImpl : public ToggleCommandBase<ContextCommand, ZMessage::Receiver>,
                             public ContextCommandImplBase {
public:
    using StateReader = bool (ShowEditorCtxt::*)();

    // Borrows the source's name, text, enabled state and help and follows its messages.
    ContextToggleCmdImpl(Command* source, StateReader reader, int32_t code, int32_t mode);
    ~ContextToggleCmdImpl() override;

    virtual ShowEditorCtxt* getContext() = 0;
    virtual ZUtils::Result getObject(Entry** out) = 0;

    bool isChecked() override;
    // 0x80000003 (raised) when the mode needs an entry or context there is none of;
    // else the source command's result.
    ZUtils::Result onExecute(ZMessage::Message* context) override;
    // A command-executed message of the source about this command's context is told
    // again as this command's own.
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

    int32_t getCode() override { return ContextCommandImplBase::getCode(); }
    int32_t getContextMode() override { return ContextCommandImplBase::getContextMode(); }
    ZUtils::Result setCode(int32_t code) override { return ContextCommandImplBase::setCode(code); }
    ZUtils::Result setContextMode(int32_t mode) override { return ContextCommandImplBase::setContextMode(mode); }
    ZUtils::Result addObjectContext(ZMessage::Message* message, ZUtils::Unknown* object) override
    {
        return ContextCommandImplBase::addObjectContext(message, object);
    }
    ZUtils::Result addEntryContext(ZMessage::Message* message, Entry* entry) override
    {
        return ContextCommandImplBase::addEntryContext(message, entry);
    }

private:
    ZUtils::Ptr<Command> mSource;
    StateReader mReader;
};

// The toggle of a show-editor context: the edit command's toggle, checked while the
// context's dialog is shown. It holds its context.
class ShowEditorCtxtCmdImpl final : public ContextToggleCmdImpl {
public:
    ShowEditorCtxtCmdImpl(ShowEditorCtxt* context, const ZUtils::UUID& editCommand);
    ShowEditorCtxt* getContext() override { return mContext.get(); }
    ZUtils::Result getObject(Entry** out) override;
    // A new toggle on the same context.
    ZUtils::Result getValueDesc(ControlDesc** out) override;

private:
    ZUtils::Ptr<ShowEditorCtxt> mContext;
    ZUtils::UUID mEditCommand;
};

// The dialog manager of a context: it points new dialogs at the context and tells
// when its dialog opens and closes.
template <class D>
class ShowEditorDlgMgr final : public DialogManager<D> {
public:
    ShowEditorDlgMgr(ShowEditorCtxt* context, const ZUtils::UUID& editCommand)
        : DialogManager<D>(false, nullptr, ""), mContext(context), mEditCommand(editCommand)
    {}
    D* createDialog() override
    {
        D* dialog = DialogManager<D>::createDialog();
        if (dialog) {
            dialog->setContext(mContext);
            notifyEditorOpened(mContext);
        }
        return dialog;
    }
    void dialogDestroyed(DialogBase* dialog) override
    {
        DialogManager<D>::dialogDestroyed(dialog);
        notifyEditorClosed(mContext, mEditCommand);
    }

private:
    ShowEditorCtxt* mContext;
    ZUtils::UUID mEditCommand;
};

// The context of the type whose context interface is C and whose dialog class is D,
// on an entry (held without a reference: the entry owns the context). When the entry
// goes the dialog is closed and the context names no entry any more.
template <class C, class D>
class ShowEditorCtxtImpl final : public ZUtils::Implement<C, EntryAttachment> {
public:
    ShowEditorCtxtImpl(Entry* entry, const ZUtils::UUID& editCommand)
        : mEntry(entry), mEditCommand(editCommand), mManager(this, editCommand)
    {}
    ~ShowEditorCtxtImpl() override
    {
        if (D* dialog = mManager.dialog())
            dialog->setContext(nullptr);
    }

    bool isEditorShown() override { return mManager.isShown(); }
    ZUtils::Result getObject(Entry** out) override
    {
        *out = ZUtils::Ptr<Entry>(mEntry).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result showEditor(bool show) override
    {
        if (!show && mManager.isShown()) {
            mManager.dialog()->setContext(nullptr);
            return mManager.show(false);
        }
        if (!show)
            return ZUtils::kSuccess;
        if (!mManager.isShown())
            mManager.useMainWindowAsParent();
        return mManager.show(true);
    }
    ZUtils::Result createCommand(ToggleCommand** out) override
    {
        ZUtils::Ptr<ShowEditorCtxtCmdImpl> command = ZUtils::make<ShowEditorCtxtCmdImpl>(this, mEditCommand);
        *out = command.detach();
        return ZUtils::kSuccess;
    }
    void entryGone() override
    {
        showEditor(false);
        mEntry = nullptr;
    }
    D* dialog() const { return mManager.dialog(); }

private:
    Entry* mEntry;
    ZUtils::UUID mEditCommand;
    ShowEditorDlgMgr<D> mManager;
};

// The context of the type C attached to the entry, made and attached on first need;
// null for no entry, or when the host keeps nothing on its entries.
template <class C, class D>
ZUtils::Ptr<C> findShowEditorCtxt(Entry* entry, const ZUtils::UUID& editCommand)
{
    if (!entry)
        return {};
    const uint32_t count = entry->getContextCount();
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<ZUtils::Unknown> attached;
        ZUtils::Ptr<C> context;
        if (ZUtils::succeeded(entry->getContext(i, attached.put())) && attached &&
            ZUtils::succeeded(context.query(attached.get())))
            return context;
    }
    ZUtils::Ptr<C> context = ZUtils::make<ShowEditorCtxtImpl<C, D>>(entry, editCommand);
    return ZUtils::succeeded(entry->attachContext(context.get())) ? context : ZUtils::Ptr<C>();
}

// The context a command context names in kEntryField: a context itself (of any
// editor), the type's context of an entry, or that of the entry of an engine object;
// null without one.
template <class C, class D>
ZUtils::Ptr<ShowEditorCtxt> getShowEditorCtxt(ZMessage::Message* message, const ZUtils::UUID& editCommand)
{
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<ZUtils::Unknown> object;
    if (!message || ZUtils::failed(message->getField(kEntryField, field.put())) || !field ||
        ZUtils::failed(field->getObject(ZUtils::Unknown::kIID, object.putVoid())) || !object)
        return {};
    ZUtils::Ptr<ShowEditorCtxt> context;
    if (ZUtils::succeeded(context.query(object.get())))
        return context;
    ZUtils::Ptr<Entry> entry;
    if (ZUtils::failed(entry.query(object.get())))
        entry = findEntry(object.get());
    return ZUtils::Ptr<ShowEditorCtxt>(findShowEditorCtxt<C, D>(entry.get(), editCommand).get());
}

// What a scene handler of a type with an editor dialog does in its hooks: the context
// menu of an object gets a separator and an "Edit" item running the host's Edit
// command on the object (nothing for no object); the host's Edit action on an object
// runs the type's edit command with the show flag set (0 for another action or no
// object, else the command's result).
ZUtils::Result addEditContextCommands(ZUtils::Unknown* object, ContextMenu* menu);
ZUtils::Result executeEditAction(ZUtils::Unknown* object, const ZUtils::UUID& action, const ZUtils::UUID& editCommand);

// Whether the object the command context names in kEntryField (an editor context, an
// entry or an engine object) answers the interface `edited`; any object does for a
// null id, and an editor context always does.
bool namesObjectOf(ZMessage::Message* context, const ZUtils::UUID& edited);

// The edit command of a type (registered under `ownClass`): shows or hides the dialog
// of the context its command context names, as the context's kEnabledField says, or
// toggles it without one; 0x80000003 (raised) without a context, or for an object that
// does not answer `edited`, the interface of the objects the dialog edits (any object
// for none), which is also what it applies to (ObjectCommand).
template <class C, class D, class... Extra>
class ShowEditorCmdBase : public CommandBase<ObjectCommand, Extra...> {
public:
    explicit ShowEditorCmdBase(const ZUtils::UUID& ownClass, const ZUtils::UUID& edited = ZUtils::UUID{})
        : mOwnClass(ownClass), mEdited(edited)
    {}
    bool appliesTo(ZMessage::Message* context) override { return namesObjectOf(context, mEdited); }
    ZUtils::Result onExecute(ZMessage::Message* context) override
    {
        ZUtils::Ptr<ShowEditorCtxt> shown =
            appliesTo(context) ? getShowEditorCtxt<C, D>(context, mOwnClass) : ZUtils::Ptr<ShowEditorCtxt>();
        if (!shown)
            return ZUtils::raiseError(ZUtils::kInvalidData);
        bool show = !shown->isEditorShown();
        contextFlag(context, kEnabledField, &show);
        return shown->showEditor(show);
    }

private:
    ZUtils::UUID mOwnClass;
    ZUtils::UUID mEdited;
};

// The texts an edit command carries: its name, menu text, tip and help.
struct EditorCommandTexts {
    const char* commandName;
    const char* menuText;
    const char* tip;
    const char* help;
};

// The edit command of a type with its texts (kept by reference: a constant of the
// type's file), for the objects that answer `edited`.
template <class C, class D>
class EditEditorCmd : public ShowEditorCmdBase<C, D, PopupHelpSource> {
public:
    EditEditorCmd(const ZUtils::UUID& ownClass, const EditorCommandTexts& texts, const ZUtils::UUID& edited)
        : ShowEditorCmdBase<C, D, PopupHelpSource>(ownClass, edited), mTexts(texts)
    {
        this->setName(texts.commandName);
        this->setText(texts.menuText);
    }
    const char* getTip() override { return mTexts.tip; }
    const char* getHelpText() override { return mTexts.help; }

private:
    const EditorCommandTexts& mTexts;
};

// A new context of the type on the object's entry (the object itself or the entry of an
// engine object) for the edit command `editCommand`; 0.
template <class C, class D>
ZUtils::Result createEditorCtxt(ZUtils::Unknown* object, const ZUtils::UUID& editCommand, ZUtils::Unknown** out)
{
    ZUtils::Ptr<Entry> entry;
    if (object && ZUtils::failed(entry.query(object)))
        entry = findEntry(object);
    ZUtils::Ptr<C> context = ZUtils::make<ShowEditorCtxtImpl<C, D>>(entry.get(), editCommand);
    *out = context.detach();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
