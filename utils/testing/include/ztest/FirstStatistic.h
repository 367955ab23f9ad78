// The first statistic a stats provider gives after an update, for the tests of
// providers that give one:
//
//     ZUtils::Ptr<ZUtils::Statistic> statistic = ZTest::firstStatistic(cache.get());
//     EXPECT_STREQ(statistic->getText(), "Used: 3072 kB, Max: 8192 kB");
#pragma once

#include <stdint.h>

#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Statistics.h"

namespace ZTest {

// Null when the update or the collection fails or no statistic is given.
inline ZUtils::Ptr<ZUtils::Statistic> firstStatistic(ZUtils::StatsProvider* provider, uint32_t frames = 1)
{
    ZUtils::Ptr<ZUtils::Statistic> statistic;
    ZUtils::CUnknownCollector statistics;
    if (!provider || !statistics || ZUtils::failed(provider->updateStatistics(frames, 1.0f)) ||
        ZUtils::failed(provider->getStatistics(statistics.get())))
        return statistic;
    ZUtils::Unknown* item = nullptr;
    if (statistics->next(1, &item, nullptr) == ZUtils::kSuccess && item) {
        statistic.query(item);
        item->release();
    }
    return statistic;
}

} // namespace ZTest
