// The foundation's statistic and the base of statistics providers.
#include "zutils/Statistics.h"

#include "zutils/String.h"

namespace ZUtils {

// Keeps named statistics and passes the reportable ones to a collector. A StatsProviderBase adds
// itself to the manager from CStatsManager when built and removes itself when destroyed; in
// between, getStatistics runs each statistic it holds through collectStatistic, which asks
// isReported first. A StatisticImpl keeps only a pointer to its text and reads it at report time,
// so that String must outlive it.
StatisticImpl::StatisticImpl(const char* name, uint32_t category, uint32_t level, const String* text)
    : mCategory(category), mLevel(level), mName(name), mText(text)
{}

const char* StatisticImpl::getText()
{
    return mText ? mText->utf8() : "";
}

bool StatisticImpl::isReported()
{
    if (!*mEnabledSwitch)
        return false;
    return !mHideWhenEmpty || getText()[0] != '\0';
}

Result collectStatistic(UnknownCollector* collector, StatisticImpl* statistic)
{
    // Only a missing collector is a failure; a null statistic, or one that is not reported,
    // succeeds without adding anything.
    if (!collector)
        return kFailure;
    if (statistic && statistic->isReported()) {
        Unknown* item = static_cast<Statistic*>(statistic);
        collector->add(1, &item);
    }
    return kSuccess;
}

StatsProviderBase::StatsProviderBase() : mManager(CStatsManager())
{
    if (mManager)
        mManager->addProvider(this);
}

StatsProviderBase::~StatsProviderBase()
{
    if (mManager)
        mManager->removeProvider(this);
}

Result StatsProviderBase::getStatistics(UnknownCollector* collector)
{
    if (!collector)
        return kFailure;
    for (const Ptr<StatisticImpl>& statistic : mStatistics)
        collectStatistic(collector, statistic.get());
    return kSuccess;
}

void StatsProviderBase::addStatistic(StatisticImpl* statistic)
{
    if (!statistic)
        return;
    Ptr<StatisticImpl> held;
    held.attach(statistic);
    mStatistics.add(held);
}

} // namespace ZUtils
