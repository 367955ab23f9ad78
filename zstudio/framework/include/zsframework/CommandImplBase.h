// The state every command of the editing tools keeps, and how it runs. A command
// component derives from one of the bases of CommandBases.h, which keep their state
// here and forward their Command operations to it; the command's own action is
// onExecute.
//
// Running (run): a disabled command answers kCommandDisabled and a nested run of a
// command that is not re-entrant kCommandRunning, neither running the action;
// otherwise the depth is raised, the action runs and, when it did not fail, the
// command-executed message goes out with the context while the depth is still raised.
#pragma once

#include <stdint.h>

#include "zmessage/Message.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/HostCommands.h"
#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/String.h"
#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr ZUtils::Result kCommandDisabled = 0x48002;
inline constexpr ZUtils::Result kCommandRunning = 0x48003;

class SimpleCommandImplBase : public NamedImplBase {
public:
    // The owner's Command interface, the source of the command's messages.
    virtual Command* getCommand() = 0;
    virtual bool isEnabled() { return mEnabled; }
    // Stores the flag and sends the enabled-changed message; 0.
    virtual ZUtils::Result setEnabled(bool enabled);
    // The command's own action.
    virtual ZUtils::Result onExecute(ZMessage::Message* context) = 0;

    ZUtils::Result run(ZMessage::Message* context);
    const char* getText() const { return mText.utf8(); }
    void setText(const char* text) { mText = text ? text : ""; }
    int32_t getExecuteDepth() const { return mDepth; }
    uint8_t getCommandFlag() const { return mCommandFlag; }
    ZUtils::Result setCommandFlag(uint8_t flag);
    bool notificationsBlocked() const { return mBlocked; }
    void setNotificationsBlocked(bool blocked) { mBlocked = blocked; }
    bool isReentrant() const { return mReentrant; }
    void setReentrant(bool reentrant) { mReentrant = reentrant; }

    // The command-executed message with the context (null allowed).
    void notifyExecuted(ZMessage::Message* context);
    // The enabled-changed message with the flag.
    void notifyEnabled(bool enabled);
    // Sends a message of the type about the interface, after `fill` added its fields;
    // nothing while notifications are blocked. What sending answers is not looked at.
    template <class Fill>
    void notify(uint32_t type, const ZUtils::UUID& about, Fill fill)
    {
        if (ZUtils::Ptr<ZMessage::Message> message = newNotification(type, about)) {
            fill(message.get());
            sendNotification(message.get());
        }
    }

private:
    ZUtils::Ptr<ZMessage::Message> newNotification(uint32_t type, const ZUtils::UUID& about);
    void sendNotification(ZMessage::Message* message);

    bool mEnabled = true;
    ZUtils::String mText;
    bool mBlocked = false;
    int32_t mDepth = 0;
    bool mReentrant = true;
    uint8_t mCommandFlag = 0;
};

// A command's tip and HTML help.
class PopupHelpImplBase {
public:
    virtual ~PopupHelpImplBase() = default;
    const char* getTip() const { return mTip.utf8(); }
    ZUtils::Result setTip(const char* tip);
    const char* getHelpText() const { return mHelpText.utf8(); }
    ZUtils::Result setHelpText(const char* help);
    // Hands the tip to another popup help; 0.
    ZUtils::Result copyTipTo(PopupHelp* other) const;

private:
    ZUtils::String mTip;
    ZUtils::String mHelpText;
};

// The state of the commands that are also controls of a page: a label and an option
// word besides the texts.
class CommandImplBase : public SimpleCommandImplBase, public PopupHelpImplBase {
public:
    const char* getLabel() const { return mLabel.utf8(); }
    ZUtils::Result setLabel(const char* label);
    int32_t getOptions() const { return mOptions; }
    ZUtils::Result setOptions(int32_t options);

private:
    ZUtils::String mLabel;
    int32_t mOptions = 0;
};

} // namespace ZStudio
