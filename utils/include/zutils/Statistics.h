// Run-time statistics: short texts (memory in use, frames per second ...) kept up
// to date by the objects they describe and shown by consumers such as an on-screen
// layer.
//
// A provider owns its statistics and registers with the process-wide manager; once
// per reporting interval the manager asks every provider to refresh its texts and
// hand its statistics over, and gives the collection to every consumer:
//
//     class FrameStats : public ZUtils::StatsProviderBase {
//     public:
//         FrameStats() { addStatistic(new (ZUtils::CAllocator::theAllocator())
//                            ZUtils::StatisticImpl("Frames", sScene.id(), 0, &mText)); }
//         ZUtils::Result updateStatistics(uint32_t frames, float seconds) override
//         {
//             mText.printf("%.1f fps", frames / seconds);
//             return ZUtils::kSuccess;
//         }
//     private:
//         ZUtils::String mText;
//     };
//
// A statistic's level counts from the log's debug level: a statistic of level 0 is
// wanted when its category logs at level 4 or more ("ZUtils::CStatsLogFilter").
#pragma once

#include <stdint.h>

#include "zutils/Collectors.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Vector.h"

namespace ZUtils {

class String;

class Statistic : public Unknown {
public:
    Z_INTERFACE(Statistic, Unknown, "{A7427344-28A3-11DC-9900-0019D1030FFD}");

    // The log category identifier the statistic belongs to.
    virtual uint32_t getCategory() = 0;
    virtual uint32_t getLevel() = 0;
    virtual const char* getName() = 0;
    // "" when the statistic has no text.
    virtual const char* getText() = 0;
};

class StatsProvider : public Unknown {
public:
    Z_INTERFACE(StatsProvider, Unknown, "{A7427346-28A3-11DC-9900-0019D1030FFD}");

    // Refreshes the texts; frames and seconds are those since the previous report.
    virtual Result updateStatistics(uint32_t frames, float seconds) = 0;
    // Adds the provider's statistics to the collector.
    virtual Result getStatistics(UnknownCollector* collector) = 0;
};

class StatsFilter : public Unknown {
public:
    Z_INTERFACE(StatsFilter, Unknown, "{A7427345-28A3-11DC-9900-0019D1030FFD}");

    // true when the statistic is to be left out.
    virtual bool isFiltered(Statistic* statistic) = 0;
};

class StatsConsumer : public Unknown {
public:
    Z_INTERFACE(StatsConsumer, Unknown, "{A7427347-28A3-11DC-9900-0019D1030FFD}");

    // Takes one report (null when no collector could be made).
    virtual Result consume(UnknownCollector* statistics) = 0;
};

class StatsManager : public Unknown {
public:
    Z_INTERFACE(StatsManager, Unknown, "{A7427348-28A3-11DC-9900-0019D1030FFD}");

    // A new object collector of every registered provider.
    virtual Result getProviders(Unknown** out) = 0;
    // Providers and consumers are not counted: each removes itself before it goes
    // away. Adding: kInvalidData for null; removing: kFailure when not registered.
    virtual Result addProvider(StatsProvider* provider) = 0;
    virtual Result removeProvider(StatsProvider* provider) = 0;
    virtual Result addConsumer(StatsConsumer* consumer) = 0;
    virtual Result removeConsumer(StatsConsumer* consumer) = 0;
    // Filters are held with a reference.
    virtual Result addFilter(StatsFilter* filter) = 0;
    virtual Result removeFilter(StatsFilter* filter) = 0;
    virtual Result clearFilters() = 0;
    // The reporting interval in seconds (initially 1); kInvalidData for a negative one.
    virtual Result setInterval(float seconds) = 0;
    virtual float getInterval() = 0;
    // Counts a frame of `seconds`; reports when the interval has passed and at least
    // one consumer is registered.
    virtual Result update(float seconds) = 0;
};

// A reference to the process-wide statistics manager.
class CStatsManager : public Ptr<StatsManager> {
public:
    static constexpr UUID kCLSID = UUID::literal("{D6B9A5AE-28A1-11DC-9900-0019D1030FFD}");
    CStatsManager() : Ptr(kCLSID) {}
};

// A filter that leaves out the statistics whose category does not log at the
// statistic's level + 4.
class CStatsLogFilter : public Ptr<StatsFilter> {
public:
    static constexpr UUID kCLSID = UUID::literal("{BDE576A8-28B9-11DC-9900-0019D1030FFD}");
    CStatsLogFilter() : Ptr(kCLSID) {}
};

// A statistic whose text is a string owned by its provider (the name too is kept,
// not copied). It is collected while its enabled switch is set, unless it hides
// when empty and its text is empty.
class StatisticImpl : public Implement<Statistic> {
public:
    StatisticImpl(const char* name, uint32_t category, uint32_t level, const String* text);

    uint32_t getCategory() override { return mCategory; }
    uint32_t getLevel() override { return mLevel; }
    const char* getName() override { return mName; }
    const char* getText() override;

    void setHideWhenEmpty(bool hide) { mHideWhenEmpty = hide ? 1 : 0; }
    // Points the statistic at a switch shared with others (null: its own switch).
    void setEnabledSwitch(uint8_t* enabled) { mEnabledSwitch = enabled ? enabled : &mEnabled; }
    void setEnabled(bool enabled) { *mEnabledSwitch = enabled ? 1 : 0; }
    // Whether a report is to hold the statistic now.
    bool isReported();

private:
    uint8_t mEnabled = 1;
    uint8_t mHideWhenEmpty = 0;
    uint32_t mCategory;
    uint32_t mLevel;
    const char* mName;
    const String* mText;
    uint8_t* mEnabledSwitch = &mEnabled;
};

// A provider's answer to getStatistics for one statistic: kFailure for a null collector;
// otherwise 0, the statistic added when there is one and it is to be reported.
Result collectStatistic(UnknownCollector* collector, StatisticImpl* statistic);

// The base of providers: registers with the manager while it lives and hands over
// its statistics. A derived provider supplies updateStatistics.
class StatsProviderBase : public Implement<StatsProvider> {
public:
    StatsProviderBase();
    ~StatsProviderBase() override;
    StatsProviderBase(const StatsProviderBase&) = delete;
    StatsProviderBase& operator=(const StatsProviderBase&) = delete;

    // kFailure for a null collector; otherwise adds every statistic that is to be
    // reported, in order.
    Result getStatistics(UnknownCollector* collector) override;

protected:
    // Takes over the caller's reference to the statistic.
    void addStatistic(StatisticImpl* statistic);

private:
    Vector<Ptr<StatisticImpl>> mStatistics;
    Ptr<StatsManager> mManager;
};

} // namespace ZUtils
