// On/off commands over a bool preference of the editor host (a Value the host's
// preference manager changes):
// - BoolPrefWrapCmdImpl follows the preference only while connected (setConnected):
//   then its state is the preference's, checking it changes the preference, and a
//   change of the preference from elsewhere is told as the command's executed message
//   (kEnabledField: the new state) and a change of its state as the enabled message;
//   unconnected it keeps a state of its own.
// - BoolPrefWrapCtxtCmdImpl is bound from construction: its text is the preference's
//   label, its tip and help the preference's, its state the preference's.
#pragma once

#include "zmessage/Receiver.h"
#include "zsdescriptions/Controls.h"
#include "zsframework/CommandBases.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class BoolPrefWrapCmdImpl : public ToggleCommandBase<Connectable, ZMessage::Receiver> {
public:
    explicit BoolPrefWrapCmdImpl(Value* preference) : mSource(preference) {}
    ~BoolPrefWrapCmdImpl() override;

    // Subscribes to the preference's messages (or leaves them); 0.
    ZUtils::Result setConnected(bool connected) override;
    bool isConnected() const { return static_cast<bool>(mPreference); }
    bool isChecked() override;
    void setChecked(bool checked) override;
    bool isEnabled() override;
    // Connected: the preference's setEnabled; else the command's own flag.
    ZUtils::Result setEnabled(bool enabled) override;
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

private:
    ZUtils::Ptr<Value> mSource;
    ZUtils::Ptr<Value> mPreference;
};

class BoolPrefWrapCtxtCmdImpl : public ToggleCommandBase<> {
public:
    explicit BoolPrefWrapCtxtCmdImpl(Value* preference);

    bool isChecked() override;
    // Changes the preference through the host's preference manager (nothing without one).
    void setChecked(bool checked) override;
    bool isEnabled() override;

private:
    ZUtils::Ptr<Value> mPreference;
};

} // namespace ZStudio
