// The time-element and grouping services and their commands.
#pragma once

#include "zsframework/ArgumentCommand.h"
#include "zsframework/CommandBases.h"
#include "zsshowplandesignprops/TimeElementHandler.h"
#include "zutils/Implement.h"

namespace ZShowPlan {

// Declares two services without fields, so everything a call works on comes through its arguments,
// and the two commands that unpack a message context into such a call.
class TimeElementHandlerImpl final : public ZUtils::Implement<TimeElementHandler> {
public:
    ZUtils::Result createTimeElement(const ZUtils::UUID& classId, const char* name, ZUtils::Unknown* owner,
                                     ZStudio::Entry* group, uint32_t pointId, const Time* time,
                                     ZStudio::Entry** out) override;
};

class TimeElementGroupHandlerImpl final : public ZUtils::Implement<TimeElementGroupHandler> {
public:
    // The group is optional: without an ElementGroup in it, the common ancestor of the entries
    // becomes the parent.
    ZUtils::Result createGroup(const ZUtils::UUID& classId, ZStudio::ObjectList* entries, ZStudio::Entry* group,
                               const char* name, ZUtils::Unknown* owner, ZStudio::Entry** out) override;
};

namespace TimeElementHelpers {

// Shares its name with the grouping command; only the namespace tells the two apart, so
// registrations must qualify it.
class CreateCmdImpl final : public ZStudio::ArgumentCommand {
public:
    CreateCmdImpl();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

} // namespace TimeElementHelpers

namespace TimeElementGroupHelpers {

class CreateCmdImpl final : public ZStudio::ArgumentCommand {
public:
    CreateCmdImpl();
    ZUtils::Result onExecute(ZMessage::Message* context) override;
};

} // namespace TimeElementGroupHelpers

} // namespace ZShowPlan
