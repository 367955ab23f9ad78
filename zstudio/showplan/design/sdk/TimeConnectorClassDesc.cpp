/*
 * Names the time connector for the editing tools, marks it as creatable there, and derives the
 * description's own class id from the connector's by name.
 */
#include "TimeConnectorClassDesc.h"

#include "zsshowplanbase/Connector.h"

namespace ZShowPlan {

const ZUtils::UUID& TimeConnectorClassDesc::classId()
{
    static const ZUtils::UUID sId = [] {
        ZUtils::UUID id{};
        id.createNameBased(CTimeConnector::kCLSID, "ZShowPlan::CTimeConnector");
        return id;
    }();
    return sId;
}

TimeConnectorClassDesc::TimeConnectorClassDesc()
{
    setClassId(CTimeConnector::kCLSID);
    setName("TimeConnector");
    setDescription("");
    setFlags(kAlwaysCreatable);
}

} // namespace ZShowPlan
