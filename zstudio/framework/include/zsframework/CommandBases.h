// The bases of the editing tools' commands. Each is a component (count 1 at
// construction) answering its command interface, then the interfaces listed after it
// (Extra), and keeps its state in the command state of CommandImplBase.h; a concrete
// command gives its name, text and onExecute:
//
//     class RebuildCmd final : public ZStudio::ImmediateCommandBase<> {
//     public:
//         RebuildCmd() { setName("zstudio:scene:shaderProfile.rebuild"); setText("Rebuild"); }
//         ZUtils::Result onExecute(ZMessage::Message* context) override;
//     };
//
// - CommandBase: a plain command (Command).
// - ToggleCommandBase: an on/off command (ToggleCommand), also a control of a page
//   (Control, ControlDesc) with popup help; running it flips the state, or sets the
//   state a context's kEnabledField gives.
// - ToolCommandBase: an on/off command that is also a tool of the host's tool service
//   (one of Extra derives from Tool): it is checked while the tool service has it on.
// - ImmediateCommandBase: a push command with an icon and a shortcut.
// - RadioCommandBase: a choice among host objects (RadioCommand); running it selects
//   the choice a context's kChoiceField names (an index, or a variant equal to the
//   choice), -1 without one. TextRadioCommandBase: the same among plain texts.
// - ContextCommandImplBase: the state of a command's ContextCommand face.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandImplBase.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStudio {

// Whether the context has a bool field `id`, and its value.
bool contextFlag(ZMessage::Message* context, uint32_t id, bool* value);

// The Command operations of a command component: Faces is the Implement of its
// interfaces (Command or one derived from it first), State the command state that
// keeps them (SimpleCommandImplBase or one derived from it).
template <class Faces, class State>
class CommandFaceBase : public Faces, public State {
public:
    const char* getName() override { return NamedImplBase::getName(); }
    ZUtils::Result setName(const char* name) override { return NamedImplBase::setName(name); }
    const char* getText() override { return SimpleCommandImplBase::getText(); }
    bool isEnabled() override { return SimpleCommandImplBase::isEnabled(); }
    ZUtils::Result setEnabled(bool enabled) override { return SimpleCommandImplBase::setEnabled(enabled); }
    ZUtils::Result execute(ZMessage::Message* context) override { return SimpleCommandImplBase::run(context); }
    int32_t getExecuteDepth() override { return SimpleCommandImplBase::getExecuteDepth(); }
    uint8_t getCommandFlag() override { return SimpleCommandImplBase::getCommandFlag(); }
    Command* getCommand() override { return this; }
};

template <class... Extra>
class CommandBase : public CommandFaceBase<ZUtils::Implement<Command, Extra...>, SimpleCommandImplBase> {};

// The Command, Control, ControlDesc and popup-help faces of a command that is also a
// control of a page. The control's description is the command itself; its handler is
// the one the host's command executor makes for the command (a button that runs it).
template <class Primary, class... Extra>
class ControlCommandBase
    : public CommandFaceBase<ZUtils::Implement<Primary, Control, ControlDesc, PopupHelp, PopupHelpSource, Extra...>,
                             CommandImplBase> {
public:
    ZUtils::Result getIcon(ZUtils::Unknown** out)
    {
        *out = ZUtils::Ptr<ZUtils::Unknown>(mIcon).detach();
        return ZUtils::kSuccess;
    }
    void setIcon(ZUtils::Unknown* icon) { mIcon = icon; }
    const char* getShortcut() { return mShortcut.utf8(); }
    void setShortcut(const char* shortcut) { mShortcut = shortcut ? shortcut : ""; }

    // Control: the command is its own description.
    ZUtils::Result getDesc(ControlDesc** out) override
    {
        *out = this;
        this->addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setDesc(ControlDesc*) override { return ZUtils::kInvalidData; }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out) override
    {
        return createHandler(parent, out, static_cast<Control*>(this));
    }
    ZUtils::Result updateHandlers() override { return ZUtils::kSuccess; }
    ZUtils::Result removeHandler(ControlHandler*) override { return ZUtils::kSuccess; }

    // ControlDesc.
    const char* getLabel() override { return CommandImplBase::getLabel(); }
    ZUtils::Result setLabel(const char* label) override { return CommandImplBase::setLabel(label); }
    ZUtils::Result setOption(int32_t option) override { return CommandImplBase::setOptions(option); }
    ZUtils::Result createHandler(ZUtils::Unknown* parent, ControlHandler** out, Control* control) override
    {
        *out = nullptr;
        ZUtils::Ptr<CommandExecutor> executor(kCommandExecutorClass);
        return executor ? executor->createCommandHandler(static_cast<Primary*>(this), parent, out, control)
                        : ZUtils::kNotImplemented;
    }
    // What a command answers for the value description of its control.
    virtual ZUtils::Result getValueDesc(ControlDesc** out)
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }

    // PopupHelp and its texts.
    ZUtils::Result setTip(const char* tip) override { return PopupHelpImplBase::setTip(tip); }
    ZUtils::Result setHelp(const char* help) override { return PopupHelpImplBase::setHelpText(help); }
    const char* getTip() override { return PopupHelpImplBase::getTip(); }
    const char* getHelpText() override { return PopupHelpImplBase::getHelpText(); }

private:
    ZUtils::Ptr<ZUtils::Unknown> mIcon;
    ZUtils::String mShortcut;
};

template <class... Extra>
class ToggleCommandBase : public ControlCommandBase<ToggleCommand, Extra...> {
public:
    bool isChecked() override { return mChecked; }
    virtual void setChecked(bool checked) { mChecked = checked; }
    int32_t getToggleStyle() override { return mToggleStyle; }
    void setToggleStyle(int32_t style) { mToggleStyle = style; }
    ZUtils::Result getIcon(ZUtils::Unknown** out) override
    {
        return ControlCommandBase<ToggleCommand, Extra...>::getIcon(out);
    }
    const char* getShortcut() override { return ControlCommandBase<ToggleCommand, Extra...>::getShortcut(); }

    // Flips the state, or sets the one the context's kEnabledField gives; 0.
    ZUtils::Result onExecute(ZMessage::Message* context) override
    {
        bool state = !isChecked();
        contextFlag(context, kEnabledField, &state);
        setChecked(state);
        return ZUtils::kSuccess;
    }

private:
    bool mChecked = false;
    int32_t mToggleStyle = 1;
};

// The tool service switching the tool on or off (activate, deactivate) is the
// command's checked state, told to the host as the command having run.
template <class... Extra>
class ToolCommandBase : public ToggleCommandBase<Extra...> {
public:
    ZUtils::Result activate() override { return switchTo(true); }
    ZUtils::Result deactivate() override { return switchTo(false); }
    bool isActive() override { return mActive; }
    bool isChecked() override { return mActive; }

private:
    ZUtils::Result switchTo(bool active)
    {
        mActive = active;
        this->notifyExecuted(nullptr);
        return ZUtils::kSuccess;
    }

    bool mActive = false;
};

template <class... Extra>
class ImmediateCommandBase : public ControlCommandBase<ImmediateCommand, Extra...> {
public:
    ZUtils::Result getIcon(ZUtils::Unknown** out) override
    {
        return ControlCommandBase<ImmediateCommand, Extra...>::getIcon(out);
    }
    const char* getShortcut() override { return ControlCommandBase<ImmediateCommand, Extra...>::getShortcut(); }
};

// The choices, the selection and the options of a radio command; every change of the
// list sends kChoicesChangedMessage.
class RadioChoices {
public:
    virtual ~RadioChoices() = default;
    uint32_t count() const { return static_cast<uint32_t>(mChoices.size()); }
    int32_t selected() const { return mSelected; }
    void setSelected(int32_t index) { mSelected = index; }
    ZUtils::Unknown* at(uint32_t index) const { return index < count() ? mChoices[index].choice.get() : nullptr; }
    bool stateAt(uint32_t index) const { return index < count() && mChoices[index].state; }
    void setStateAt(uint32_t index, bool state);
    void clear();
    // Beyond the count nothing; removing the selected one selects none, the others
    // keep their indexes as they were stored.
    void remove(uint32_t index);
    void add(ZUtils::Unknown* choice);
    // At or beyond the count: added at the end.
    void insert(uint32_t index, ZUtils::Unknown* choice);
    // The index a context selects: its kChoiceField's integer, or the first choice
    // equal to the variant the field holds; -1 without the field or a match.
    int32_t indexFor(ZMessage::Message* context) const;

protected:
    virtual void choicesChanged() = 0;

private:
    struct Choice {
        ZUtils::Ptr<ZUtils::Unknown> choice;
        bool state = true;
    };
    std::vector<Choice> mChoices;
    int32_t mSelected = -1;
};

template <class... Extra>
class RadioCommandBase : public ControlCommandBase<RadioCommand, Extra...>, public RadioChoices {
public:
    bool getBoolOption() override { return mBoolOption; }
    void setBoolOption(bool option) { mBoolOption = option; }
    int32_t getIntOption() override { return mIntOption; }
    int32_t getChoiceStyle() override { return mChoiceStyle; }
    void setChoiceStyle(int32_t style) { mChoiceStyle = style; }
    uint32_t getChoiceCount() override { return count(); }
    int32_t getSelected() override { return selected(); }
    ZUtils::Result getChoice(uint32_t index, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        if (index >= count())
            return ZUtils::raiseError(ZUtils::kInvalidData);
        *out = ZUtils::Ptr<ZUtils::Unknown>(at(index)).detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result setChoiceState(uint32_t index, bool state) override
    {
        if (index >= count())
            return ZUtils::raiseError(ZUtils::kInvalidData);
        setStateAt(index, state);
        this->notify(kChoiceStateMessage, RadioCommand::kIID, [index, state](ZMessage::Message* message) {
            message->addIntField(kChoiceField, static_cast<int32_t>(index));
            message->addBoolField(kEnabledField, state);
        });
        return ZUtils::kSuccess;
    }
    // Makes the choice at the index the selected one (-1: none).
    virtual ZUtils::Result selectChoice(int32_t index) = 0;
    ZUtils::Result onExecute(ZMessage::Message* context) override { return selectChoice(indexFor(context)); }

protected:
    void choicesChanged() override
    {
        this->notify(kChoicesChangedMessage, RadioCommand::kIID, [](ZMessage::Message*) {});
    }

private:
    int32_t mIntOption = 0;
    int32_t mChoiceStyle = 1;
    bool mBoolOption = false;
};

// The plain-text choices of a radio command and the selected one (-1: none); every
// change of the list sends kTextChoicesMessage.
class TextChoices {
public:
    virtual ~TextChoices() = default;
    uint32_t textCount() const { return static_cast<uint32_t>(mTexts.size()); }
    int32_t selectedText() const { return mSelected; }
    // An index at or beyond the count selects none.
    void setSelectedText(int32_t index);
    // Null beyond the count.
    const char* textAt(uint32_t index) const { return index < textCount() ? mTexts[index].c_str() : nullptr; }
    void clearTexts();
    // Beyond the count nothing; removing the selected one selects none.
    void removeText(uint32_t index);
    void addText(const char* text);
    // At or beyond the count: added at the end.
    void insertText(uint32_t index, const char* text);

protected:
    virtual void textChoicesChanged() = 0;

private:
    std::vector<std::string> mTexts;
    int32_t mSelected = -1;
};

// A radio command whose choices are texts: its choices are text variants of the host
// and running it selects the text the context names.
template <class... Extra>
class TextRadioCommandBase : public RadioCommandBase<Extra...>, public TextChoices {
public:
    uint32_t getChoiceCount() override { return textCount(); }
    int32_t getSelected() override { return selectedText(); }
    ZUtils::Result getChoice(uint32_t index, ZUtils::Unknown** out) override
    {
        *out = nullptr;
        if (index >= textCount())
            return ZUtils::raiseError(ZUtils::kInvalidData);
        ZUtils::Ptr<Variant> text = newVariant();
        if (text)
            text->setText(textAt(index));
        *out = text.detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result selectChoice(int32_t index) override
    {
        setSelectedText(index);
        return ZUtils::kSuccess;
    }

protected:
    void textChoicesChanged() override
    {
        this->notify(kTextChoicesMessage, kTextChoicesInterface, [](ZMessage::Message*) {});
    }
};

// The field id (-1 at first) and the mode (kContextObject at first) of a context
// command, and how it puts its context into a message.
class ContextCommandImplBase {
public:
    virtual ~ContextCommandImplBase() = default;
    int32_t getCode() const { return mCode; }
    ZUtils::Result setCode(int32_t code);
    int32_t getContextMode() const { return mMode; }
    ZUtils::Result setContextMode(int32_t mode);
    // From an entry or an engine object: the entry (mode 0; 0x80000003 without one),
    // the object (1), the entry when there is one, else the object (2).
    ZUtils::Result addObjectContext(ZMessage::Message* message, ZUtils::Unknown* object);
    // From an entry: the entry (modes 0 and 2) or its engine object (1).
    ZUtils::Result addEntryContext(ZMessage::Message* message, Entry* entry);

private:
    int32_t mCode = -1;
    int32_t mMode = ContextCommand::kContextObject;
};

} // namespace ZStudio
