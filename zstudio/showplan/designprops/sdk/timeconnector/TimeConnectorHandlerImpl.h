// The time connector service, its change action and its command.
#pragma once

#include <string>

#include "zsdescriptions/HostEntries.h"
#include "zsframework/Actions.h"
#include "zsframework/ArgumentCommand.h"
#include "zsframework/CommandBases.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplandesignprops/TimeConnectorHandler.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

class TimeConnectorHandlerImpl final : public ZUtils::Implement<TimeConnectorHandler> {
public:
    ZUtils::Result changeTimeInEntry(ZStudio::Entry* element, TimeConnector* connector, const Time* time) override;
    ZUtils::Result changeTime(TimeConnector* connector, const Time* time) override;
};

// Sets the connector (found through its element's entry and point id) to the old time
// (undo) or the new one (redo); absorbs a following move of the same connector.
class ChangeTimeActionImpl final : public ZStudio::ActionBase<> {
public:
    ChangeTimeActionImpl() : ActionBase("Change Connector time: <unnamed>:") {}
    ChangeTimeActionImpl(ZStudio::Entry* element, TimeConnector* connector, Time oldTime, Time newTime);
    ZUtils::Result undo() override { return apply(mOldTime); }
    ZUtils::Result redo() override { return apply(mNewTime); }
    bool mergeWith(ZStudio::Action* other) override;

private:
    ZUtils::Result apply(Time time);
    ZUtils::Ptr<ZStudio::Entry> mElement;
    uint32_t mPointId = 0;
    Time mOldTime;
    Time mNewTime;
};

class ChangeTimeCmdImpl final : public ZStudio::ArgumentCommand {
public:
    ChangeTimeCmdImpl();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

} // namespace ZShowPlan
