// The time connection service, its duration action and its two commands.
#pragma once

#include <string>

#include "zsdescriptions/HostEntries.h"
#include "zsframework/ArgumentCommand.h"
#include "zsframework/CommandBases.h"
#include "zsshowplandesignprops/TimeConnectionHandler.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

class TimeConnectionHandlerImpl final : public ZUtils::Implement<TimeConnectionHandler> {
public:
    ZUtils::Result createTimeConnection(TimeConnector* from, TimeConnector* to, ZUtils::Unknown* owner,
                                        ZStudio::Entry** out) override;
    ZUtils::Result changeDuration(ZStudio::Entry* entry, const Time* duration) override;
};

namespace TimeConnectionHelpers {

// Sets the connection (found through its entry) to the old duration (undo) or the new
// one (redo); a connection that is gone makes both do nothing. A later change of the
// same connection folds into it.
class ChangeDurationActionImpl final : public ZUtils::Implement<TimeConnChangeDurationAction> {
public:
    const char* getDescription() override;
    ZUtils::Result undo() override { return apply(mOldDuration); }
    ZUtils::Result redo() override { return apply(mNewDuration); }
    bool mergeWith(ZStudio::Action* other) override;
    int32_t getId() override { return 1; }
    ZUtils::Result setTimeConnection(TimeConnection* connection) override;
    ZUtils::Result getTimeConnection(TimeConnection** out) override;
    ZUtils::Result setOldDuration(const Time* duration) override;
    ZUtils::Result getOldDuration(Time* out) override;
    ZUtils::Result setNewDuration(const Time* duration) override;
    ZUtils::Result getNewDuration(Time* out) override;

private:
    ZUtils::Result apply(Time duration);
    ZUtils::Ptr<ZStudio::Entry> mConnection;
    Time mOldDuration{0};
    Time mNewDuration{0};
    std::string mDescription;
};

class CreateCmdImpl final : public ZStudio::ArgumentCommand {
public:
    CreateCmdImpl();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

class ChangeDurationCmd final : public ZStudio::ArgumentCommand {
public:
    ChangeDurationCmd();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

} // namespace TimeConnectionHelpers

} // namespace ZShowPlan
