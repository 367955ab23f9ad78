#include "WatchList.h"

#include <algorithm>

#include "ValueImpl.h"

namespace ZScripting {

WatchList* WatchList::sInstance = nullptr;

Watch::Watch(int32_t id, Function* watched, Function* callback)
    : mId(id), mWatched(watched), mCallback(callback), mLast(ZUtils::make<ValueImpl>()),
      mCurrent(ZUtils::make<ValueImpl>())
{
    mWatched->call(0, 0, nullptr, mLast.get());
}

ZUtils::Result Watch::tick(ZMessage::TickBroadcaster*, uint32_t, float)
{
    mWatched->call(0, 0, nullptr, mCurrent.get());
    ZUtils::Ptr<Class> type;
    mLast->getClass(type.put());
    if (type && !type->equals(mLast.get(), mCurrent.get())) {
        Value::assign(mLast.get(), mCurrent.get());
        mCallback->call(0, 0, nullptr, nullptr);
    }
    mCurrent->setNull();
    return ZUtils::kSuccess;
}

WatchList::WatchList() : mBroadcaster(ZMessage::CTickBroadcaster()), mLastPoll(ZUtils::Time::now())
{
    // Advancing makes the broadcaster private: the engine's frame ticks never reach the
    // watches, only the polls do.
    if (mBroadcaster)
        mBroadcaster->advance(0.0f);
}

WatchList& WatchList::instance()
{
    // The watches may hold script values until the process ends: the list outlives them.
    if (!sInstance)
        sInstance = new WatchList;
    return *sInstance;
}

void WatchList::pollAny()
{
    // Without watches nothing can be due: the line instruction stays cheap.
    if (anyWatched())
        sInstance->poll();
}

int32_t WatchList::add(Function* watched, Function* callback, float interval)
{
    if (!watched || !callback || !mBroadcaster)
        return 0;
    if (mWatches.empty())
        mLastPoll = ZUtils::Time::now(); // no poll counted the time while there was no watch
    auto watch = ZUtils::make<Watch>(++mLastId, watched, callback);
    mBroadcaster->addListener(watch.get(), 0, interval, 0, ZMessage::TickBroadcaster::kPeriodic);
    mWatches.push_back(watch);
    return watch->id();
}

ZUtils::Result WatchList::remove(int32_t id)
{
    auto found = std::find_if(mWatches.begin(), mWatches.end(),
                              [id](const ZUtils::Ptr<Watch>& watch) { return watch->id() == id; });
    if (found == mWatches.end())
        return ZUtils::kFailure;
    ZUtils::Ptr<Watch> watch = *found;
    mWatches.erase(found);
    mBroadcaster->removeListener(watch.get());
    return ZUtils::kSuccess;
}

void WatchList::poll()
{
    if (mBusy || !mBroadcaster)
        return;
    mBusy = true;
    const ZUtils::Time now = ZUtils::Time::now();
    const float elapsed = static_cast<float>(static_cast<double>((now - mLastPoll).units()) * (1.0 / 65536.0));

    mBroadcaster->advance(elapsed);
    mLastPoll = now;
    mBusy = false;
}

} // namespace ZScripting
