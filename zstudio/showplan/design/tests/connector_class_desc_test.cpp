// The editing tools' description of the time connector class: made by its own class id
// as one shared object, describing the connector class as creatable from the tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TimeConnectorClassDesc.h"
#include "zio/Persistent.h"
#include "zsdescriptions/Descriptions.h"
#include "zsshowplanbase/Connector.h"
#include "zutils/Ptr.h"

namespace {

using ZShowPlan::TimeConnectorClassDesc;

TEST(PlanConnectorDescription, IsMadeByClassIdAndDescribesTheTimeConnector)
{
    ZUtils::Ptr<ZStudio::ClassDesc> description;
    ASSERT_EQ(description.create(TimeConnectorClassDesc::classId()), ZUtils::kSuccess);
    ASSERT_TRUE(description);
    ZUtils::UUID described{};
    EXPECT_EQ(description->getUUID(&described), ZUtils::kSuccess);
    EXPECT_EQ(described, ZShowPlan::CTimeConnector::kCLSID);
    EXPECT_STREQ(description->getName(), "TimeConnector");
    EXPECT_STREQ(description->getDescription(), "");
    EXPECT_STREQ(description->getCategory(), "");
    EXPECT_EQ(description->getFlags(), 0x40000u);
    // Creatable from the tools without asking the host.
    EXPECT_TRUE(description->isCreatable());
    // The interfaces are those the connector's factory lists.
    std::vector<ZUtils::UUID> interfaces(description->getInterfaceCount());
    for (uint32_t i = 0; i < interfaces.size(); ++i)
        EXPECT_EQ(description->getInterfaceId(i, &interfaces[i]), ZUtils::kSuccess);
    for (const ZUtils::UUID& expected :
         {ZShowPlan::TimeConnector::kIID, ZShowPlan::Connector::kIID, ZIO::Persistent::kIID})
        EXPECT_NE(std::find(interfaces.begin(), interfaces.end(), expected), interfaces.end());
    EXPECT_EQ(description->getInterfaceDescCount(), 0u);
}

TEST(PlanConnectorDescription, IsOneSharedObjectThatRefusesAnOuterObject)
{
    ZUtils::Ptr<ZStudio::ClassDesc> first(TimeConnectorClassDesc::classId());
    ZUtils::Ptr<ZStudio::UUIDDesc> second(TimeConnectorClassDesc::classId());
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(static_cast<ZStudio::UUIDDesc*>(first.get()), second.get());
    ZShowPlan::CTimeConnector outer;
    ZUtils::Ptr<ZUtils::Unknown> refused;
    EXPECT_EQ(ZUtils::PtrBase::createInstance(TimeConnectorClassDesc::classId(), outer.get(), ZUtils::Unknown::kIID,
                                              refused.putVoid()),
              ZUtils::kNoAggregation);
    EXPECT_FALSE(refused);
}

TEST(PlanConnectorDescription, ClassIdIsNameBasedOnTheConnectorClass)
{
    ZUtils::UUID expected{};
    expected.createNameBased(ZShowPlan::CTimeConnector::kCLSID, "ZShowPlan::CTimeConnector");
    EXPECT_EQ(TimeConnectorClassDesc::classId(), expected);
    // The same in every run: the version 3 id of that name in that namespace.
    EXPECT_EQ(TimeConnectorClassDesc::classId(), ZUtils::UUID::literal("{12581DFA-2100-3F58-A08B-A194523ABB3E}"));
}

} // namespace
