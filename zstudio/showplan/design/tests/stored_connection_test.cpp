// A time connection's stored form: its delay, times and point names come back, and a
// damaged point record is dropped while the other record is kept; a hostile count in a
// group, an element or a time connector sizes nothing and drives no loop of reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlanTestSupport.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/DamagedCount.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "ztest/LogRecorder.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"

namespace PlanTest {
namespace {

std::vector<uint32_t> pointIdsOf(ZShowPlan::Connection* connection)
{
    ZUtils::Ptr<ZUtils::UInt32Collector> ids;
    connection->getPointIds(ids.put());
    return ZUtils::itemsOf(ids.get());
}

TEST(PlanStoredConnection, ReadsBackAndDropsADamagedPointRecord)
{
    ZShowPlan::CTimeConnection connection;
    connection->setFromTime(seconds(2));
    connection->setDuration(seconds(0.5));
    ZUtils::Ptr<ZIO::Persistent> stored;
    stored.query(connection.get());
    std::string bytes;
    auto copy = ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &bytes);
    ASSERT_TRUE(copy);
    ZUtils::Ptr<ZShowPlan::TimeConnection> read;
    ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
    Time time;
    read->getDuration(&time);
    EXPECT_EQ(time.value(), 500000);
    read->getFromTime(&time);
    EXPECT_EQ(time.value(), 2000000);
    read->getToTime(&time);
    EXPECT_EQ(time.value(), 2500000);
    EXPECT_STREQ(read->getPointName(0), "from");
    EXPECT_STREQ(read->getPointName(1), "to");
    EXPECT_EQ(pointIdsOf(read.get()), (std::vector<uint32_t>{0, 1}));

    const std::string field = "<uint32 name=\"pointId\">0</uint32>";
    size_t at = bytes.find(field);
    ASSERT_NE(at, std::string::npos);
    std::string damaged = bytes;
    damaged.replace(at, field.size(), "<uint32 name=\"pointId\">zero</uint32>");
    auto kept = ZIOTest::readBack(damaged, ZIO::CXMLCodec::kCLSID);
    ASSERT_TRUE(kept);
    ZUtils::Ptr<ZShowPlan::TimeConnection> partial;
    ASSERT_EQ(partial.query(kept.get()), ZUtils::kSuccess);
    EXPECT_EQ(pointIdsOf(partial.get()), (std::vector<uint32_t>{1}));
    partial->getDuration(&time);
    EXPECT_EQ(time.value(), 500000);
}

// A damaged file's count of a group's children or a time connector's connections is
// refused before it sizes a list.
TEST(PlanStoredCounts, AHostileCountIsRefusedBeforeItSizesAnything)
{
    const struct {
        ZUtils::UUID classId;
        const char* group;
    } cases[] = {{ZShowPlan::CTimelineGroup::kCLSID, "children"}, {ZShowPlan::CTimeConnector::kCLSID, "connections"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        ZUtils::Ptr<ZIO::Persistent> stored(c.classId);
        ASSERT_TRUE(stored);
        std::string written;
        ASSERT_TRUE(ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &written));
        ZIOTest::expectCountOutOfRangeRefused(written, c.group);
    }
}

// An element's count of connectors drives no loop of reads: the junction, which answers
// success whatever its base read, comes back at once.
TEST(PlanStoredCounts, AHostileConnectorCountEndsTheElementsRead)
{
    ZShowPlan::CJunctionElement junction;
    ZUtils::Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(junction.get()), ZUtils::kSuccess);
    std::string written;
    ASSERT_TRUE(ZIOTest::roundTrip(stored.get(), ZIO::CXMLCodec::kCLSID, &written));
    ZTest::LogRecorder log;
    auto read = ZIOTest::readBack(ZIOTest::withGroupCount(written, "connectors", 4000000000u), ZIO::CXMLCodec::kCLSID);
    EXPECT_EQ(log.count("Stored count out of range"), 1u) << log.matching("");
    ZUtils::Ptr<ZShowPlan::Element> element;
    EXPECT_EQ(element.query(read.get()), ZUtils::kSuccess);
}

} // namespace
} // namespace PlanTest
