/*
 * Drives the statistics manager with a provider and a consumer that write down what reaches them.
 * Each update() adds a frame and some time; once the interval is reached, the provider gets the
 * totals and refreshes its text, and the consumer then receives the collected statistics. Other
 * tests ask the provider directly which statistics it hands out, or check how registrations and
 * filters are counted. The fixture's TearDown puts the manager's consumers, filters and interval
 * back.
 */
#include "zutils/Statistics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zutils/Allocator.h"
#include "zutils/EnumWalk.h"
#include "zutils/Log.h"
#include "zutils/String.h"

using ZUtils::kFailure;
using ZUtils::kInvalidData;
using ZUtils::kSuccess;
using ZUtils::make;
using ZUtils::Ptr;

namespace {

struct Report {
    uint32_t frames;
    float seconds;
};

// A provider with two statistics: "shown" and "hidden" (hidden while its text is empty).
class TestProvider : public ZUtils::StatsProviderBase {
public:
    TestProvider()
    {
        // The statistic gets the address of the text, so a later change to shownText or hiddenText
        // counts at once, without another call.
        shown = new (ZUtils::CAllocator::theAllocator()) ZUtils::StatisticImpl("shown", 0, 0, &shownText);
        hidden = new (ZUtils::CAllocator::theAllocator()) ZUtils::StatisticImpl("hidden", 0, 0, &hiddenText);
        hidden->setHideWhenEmpty(true);
        addStatistic(shown);
        addStatistic(hidden);
    }

    ZUtils::Result updateStatistics(uint32_t frames, float seconds) override
    {
        reports.push_back({frames, seconds});
        shownText.printf("%u frames", frames);
        return kSuccess;
    }

    std::vector<Report> reports;
    ZUtils::String shownText;
    ZUtils::String hiddenText;
    ZUtils::StatisticImpl* shown;
    ZUtils::StatisticImpl* hidden;
};

class TestConsumer : public ZUtils::Implement<ZUtils::StatsConsumer> {
public:
    ZUtils::Result consume(ZUtils::UnknownCollector* statistics) override
    {
        std::vector<std::string> names;
        // Goes back to the first entry, so that the walk below sees the whole collection.
        statistics->reset();
        ZUtils::forEachOffering<ZUtils::Statistic>(statistics, [&](ZUtils::Statistic* statistic) {
            // Name and text are copied into a std::string, so a stored report stays as it was when
            // the provider changes its text later.
            names.push_back(std::string(statistic->getName()) + "=" + statistic->getText());
        });
        reports.push_back(names);
        return kSuccess;
    }

    std::vector<std::vector<std::string>> reports;
};

// Gives each test a one-second interval, a fresh provider and a consumer that the test has to add
// itself.
class Statistics : public ::testing::Test {
protected:
    void SetUp() override { manager->setInterval(1.0f); }
    void TearDown() override
    {
        // Tests that never added the consumer come through here too; the manager answers such a
        // removal with kFailure, which is ignored.
        manager->removeConsumer(consumer.get());
        manager->clearFilters();
        manager->setInterval(1.0f);
    }

    // The reports that the test provider made (others may be registered too).
    ZUtils::CStatsManager manager;
    Ptr<TestConsumer> consumer = make<TestConsumer>();
    // Creating the provider also registers it: nothing here adds it, yet update() reaches it, and
    // a single addProvider() makes it count twice.
    Ptr<TestProvider> provider = make<TestProvider>();
};

TEST_F(Statistics, ReportsOncePerIntervalAndOnlyToConsumers)
{
    // Five calls add up to 2.0 seconds, twice the interval, and still make no report.
    for (int i = 0; i < 5; ++i)
        manager->update(0.4f);
    EXPECT_TRUE(provider->reports.empty()); // nothing counted without a consumer

    ASSERT_EQ(kSuccess, manager->addConsumer(consumer.get()));
    // The sums are 0.4, 0.8 and 1.2, so only the third call passes 1.0. The three frames reported
    // also show that the five calls before the consumer came were left out.
    manager->update(0.4f);
    manager->update(0.4f);
    EXPECT_TRUE(provider->reports.empty());
    manager->update(0.4f);
    ASSERT_EQ(1u, provider->reports.size());
    EXPECT_EQ(3u, provider->reports[0].frames);
    EXPECT_FLOAT_EQ(0.4f + 0.4f + 0.4f, provider->reports[0].seconds);
    ASSERT_EQ(1u, consumer->reports.size());
    // Entries of other providers are sifted out by name. "hidden" is missing because its text is
    // empty, and the "shown" text is the one made while shownText was still empty.
    const std::vector<std::string> expected = {"shown=3 frames"};
    std::vector<std::string> ours;
    for (const std::string& entry : consumer->reports[0])
        if (entry.rfind("shown", 0) == 0 || entry.rfind("hidden", 0) == 0)
            ours.push_back(entry);
    EXPECT_EQ(expected, ours);

    // Half a second is too little for a new report, even with the 0.2 by which the last one
    // overshot; the second half completes the interval.
    manager->update(0.5f);
    EXPECT_EQ(1u, provider->reports.size());
    manager->update(0.5f);
    EXPECT_EQ(2u, provider->reports.size());
}

TEST_F(Statistics, IntervalZeroReportsEveryCallAndNegativeIsRefused)
{
    ASSERT_EQ(kSuccess, manager->addConsumer(consumer.get()));
    ASSERT_EQ(kSuccess, manager->setInterval(0.0f));
    EXPECT_EQ(kInvalidData, manager->setInterval(-1.0f));
    // The refused value leaves the interval of 0 in place.
    EXPECT_EQ(0.0f, manager->getInterval());
    manager->update(0.0f);
    manager->update(0.0f);
    EXPECT_EQ(2u, provider->reports.size());
    // The frame count starts again after each report, so the second one holds a single frame.
    EXPECT_EQ(1u, provider->reports[1].frames);
}

TEST_F(Statistics, HiddenAndSwitchedOffStatisticsAreNotCollected)
{
    Ptr<ZUtils::UnknownCollector> collector(ZUtils::CUnknownCollector::kCLSID);
    ASSERT_TRUE(collector);
    auto count = [&] {
        // Empties the collector first; otherwise the counts of successive calls would add up.
        collector->reserve(0);
        EXPECT_EQ(kSuccess, provider->getStatistics(collector.get()));
        return collector->remaining();
    };
    EXPECT_EQ(1u, count());
    provider->hiddenText = "now shown";
    EXPECT_EQ(2u, count());
    provider->shown->setEnabled(false);
    EXPECT_EQ(1u, count());

    uint8_t shared = 0;
    // The switch is read through its address at each collection. "shown" is still off here, so the
    // count follows this byte alone: 0, then 1.
    provider->hidden->setEnabledSwitch(&shared);
    EXPECT_EQ(0u, count());
    shared = 1;
    EXPECT_EQ(1u, count());
    EXPECT_EQ(kFailure, provider->getStatistics(nullptr));
}

TEST_F(Statistics, RegistrationsAreCountedEachTime)
{
    EXPECT_EQ(kInvalidData, manager->addProvider(nullptr));
    EXPECT_EQ(kInvalidData, manager->addConsumer(nullptr));
    ASSERT_EQ(kSuccess, manager->addProvider(provider.get())); // now registered twice
    ASSERT_EQ(kSuccess, manager->addConsumer(consumer.get()));
    ASSERT_EQ(kSuccess, manager->setInterval(0.0f));
    manager->update(1.0f);
    EXPECT_EQ(2u, provider->reports.size());
    // Takes away one of the two registrations, so the next update adds one report: 2 + 1 = 3.
    ASSERT_EQ(kSuccess, manager->removeProvider(provider.get()));
    manager->update(1.0f);
    EXPECT_EQ(3u, provider->reports.size());

    Ptr<TestConsumer> stranger = make<TestConsumer>();
    EXPECT_EQ(kFailure, manager->removeConsumer(stranger.get()));

    Ptr<ZUtils::Unknown> providers;
    ASSERT_EQ(kSuccess, manager->getProviders(providers.put()));
    Ptr<ZUtils::BoundedEnumUnknown> list;
    ASSERT_EQ(kSuccess, list.query(providers.get()));
    // Only a lower bound, as other providers may be registered besides this one.
    EXPECT_GE(list->remaining(), 1u);
}

TEST_F(Statistics, LoggingFilterFollowsTheCategoryLevel)
{
    ZUtils::Log* log = ZUtils::CLog::theLog();
    const uint32_t category = log->getCategory("statstest");
    ZUtils::String text("x");
    auto statistic = make<ZUtils::StatisticImpl>("s", category, 0, &text);
    ZUtils::CStatsLogFilter filter;
    ASSERT_TRUE(filter);

    // The boundary lies between these levels: at 3 the statistic is filtered out, at 4 it passes.
    ASSERT_EQ(kSuccess, log->setCategoryLevel(category, 3));
    EXPECT_TRUE(filter->isFiltered(statistic.get()));
    ASSERT_EQ(kSuccess, log->setCategoryLevel(category, 4));
    EXPECT_FALSE(filter->isFiltered(statistic.get()));

    // The manager holds a reference to each filter it keeps.
    ASSERT_EQ(kSuccess, manager->addFilter(filter.get()));
    // release() returns the count that is left, so adding and releasing reads it without changing
    // it: one reference here plus the manager's makes 2, and 1 after the removal.
    filter->addRef();
    EXPECT_EQ(2u, filter->release());
    EXPECT_EQ(kSuccess, manager->removeFilter(filter.get()));
    EXPECT_EQ(kFailure, manager->removeFilter(filter.get()));
    filter->addRef();
    EXPECT_EQ(1u, filter->release());
}

} // namespace
