// The process-wide statistics manager and the filter that asks the log.
#include "zutils/Statistics.h"

#include "zutils/Allocator.h"
#include "zutils/Log.h"

#include "FoundationRegistration.h"

namespace ZUtils {

namespace {

// Removes the first occurrence of `item`, keeping the order of the others.
template <class T>
Result removeFirst(Vector<T>& items, const T& item)
{
    // Fails when the item is not in the list. An item added twice needs two removals, as one call
    // takes out only the first match.
    const uint32_t index = items.indexOf(item);
    if (index == VectorBase::kNoIndex)
        return kFailure;
    items.removeAtOrdered(index);
    return kSuccess;
}

} // namespace

// Providers and consumers are held as plain pointers, so each must be removed before it is
// destroyed. Filters and the allocator's provider are held through Ptr.
class StatsManagerImpl final : public Implement<StatsManager> {
public:
    StatsManagerImpl()
    {
        // The allocators' statistics are always reported.
        if (succeeded(mAllocatorProvider.query(CAllocator::theAllocator())))
            mProviders.add(mAllocatorProvider.get());
    }

    ~StatsManagerImpl() override
    {
        if (mAllocatorProvider)
            removeProvider(mAllocatorProvider.get());
    }

    Result getProviders(Unknown** out) override
    {
        *out = nullptr;
        CUnknownCollector providers;
        if (!providers)
            return lastError();
        // Lists the registered providers themselves, not their statistics; the caller's pointer
        // stays null if no collector could be made.
        for (StatsProvider* provider : mProviders) {
            Unknown* item = provider;
            providers->add(1, &item);
        }
        *out = providers.detach();
        return kSuccess;
    }

    Result addProvider(StatsProvider* provider) override { return append(mProviders, provider); }
    Result removeProvider(StatsProvider* provider) override { return removeFirst(mProviders, provider); }
    Result addConsumer(StatsConsumer* consumer) override { return append(mConsumers, consumer); }
    Result removeConsumer(StatsConsumer* consumer) override { return removeFirst(mConsumers, consumer); }

    Result addFilter(StatsFilter* filter) override
    {
        if (!filter)
            return kInvalidData;
        mFilters.add(Ptr<StatsFilter>(filter));
        return kSuccess;
    }

    Result removeFilter(StatsFilter* filter) override
    {
        for (uint32_t i = 0; i < mFilters.count(); ++i) {
            if (mFilters[i].get() == filter) {
                mFilters.removeAtOrdered(i);
                return kSuccess;
            }
        }
        return kFailure;
    }

    Result clearFilters() override
    {
        mFilters.clear();
        return kSuccess;
    }

    Result setInterval(float seconds) override
    {
        // Zero is allowed and makes each update() report, as long as there is a consumer.
        if (seconds < 0)
            return kInvalidData;
        mInterval = seconds;
        return kSuccess;
    }

    float getInterval() override { return mInterval; }

    Result update(float seconds) override
    {
        // Returns before counting, so frames and time that pass without a consumer do not enter
        // the first report after one is added.
        if (mConsumers.empty())
            return kSuccess;
        ++mFrames;
        mElapsed += seconds;
        // With the default interval of 1 second and calls of 0.4, the first two return here at 0.4
        // and 0.8. The third reaches 1.2 and reports 3 frames over 1.2 seconds. Both counters then
        // restart from zero, so the extra 0.2 is not carried over.
        if (mElapsed < mInterval)
            return kSuccess;
        // Without a collector, providers and consumers are still told (with null).
        CUnknownCollector statistics;
        // Each provider is updated before it is asked for statistics, and all providers finish
        // before the first consumer runs, so each consumer gets the complete set. Indexing reads
        // the count afresh on each pass, so the loop tolerates a list that grows during a call.
        for (uint32_t i = 0; i < mProviders.count(); ++i) {
            StatsProvider* provider = mProviders[i];
            provider->updateStatistics(mFrames, mElapsed);
            provider->getStatistics(statistics.get());
        }
        for (uint32_t i = 0; i < mConsumers.count(); ++i)
            mConsumers[i]->consume(statistics.get());
        mFrames = 0;
        mElapsed = 0;
        return kSuccess;
    }

private:
    template <class T>
    static Result append(Vector<T*>& items, T* item)
    {
        if (!item)
            return kInvalidData;
        items.add(item);
        return kSuccess;
    }

    uint32_t mFrames = 0;
    float mElapsed = 0;
    float mInterval = 1.0f;
    Vector<StatsProvider*> mProviders;
    Vector<StatsConsumer*> mConsumers;
    Vector<Ptr<StatsFilter>> mFilters;
    Ptr<StatsProvider> mAllocatorProvider;
};

// Leaves out what the log would not write at the statistic's level + 4.
class LoggingFilterImpl final : public Implement<StatsFilter> {
public:
    bool isFiltered(Statistic* statistic) override
    {
        // True means leave the statistic out. A statistic of level 0 is tested at kLogDebug
        // itself, and higher levels are tested correspondingly further on.
        return !mLog->isEnabled(statistic->getLevel() + kLogDebug, statistic->getCategory());
    }

private:
    Log* mLog = CLog::theLog();
};

static const FoundationRegistration<SingletonFactoryImpl<StatsManagerImpl>> sStatsManager(
    CStatsManager::kCLSID, "ZUtils::CStatsManager", "A singleton implementation of StatsManager");
static const FoundationRegistration<NonAggregatableFactoryImpl<LoggingFilterImpl>> sStatsLogFilter(
    CStatsLogFilter::kCLSID, "ZUtils::CStatsLogFilter",
    "An implementation of StatsFilter that checks with the logging system");

} // namespace ZUtils
