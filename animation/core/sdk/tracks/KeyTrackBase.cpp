#include "KeyTrackBase.h"

#include <algorithm>
#include <cmath>

#include "zio/Persistent.h"
#include "zio/StoredCount.h"

namespace ZAnimation {

float KeyTrackBase::getStartTime()
{
    ensureTimeCache();
    return mStartTime;
}

float KeyTrackBase::getEndTime()
{
    ensureTimeCache();
    return mEndTime;
}

void KeyTrackBase::ensureTimeCache()
{
    if (mCacheValid)
        return;
    mStartTime = mKeys.empty() ? 0.0f : mKeys.front().time;
    mEndTime = mKeys.empty() ? 0.0f : mKeys.back().time;
    mTimes.resize(mKeys.size());
    for (size_t i = 0; i < mKeys.size(); ++i)
        mTimes[i] = mKeys[i].time;
    mCacheValid = true;
}

uint32_t KeyTrackBase::insertKey(uint8_t type, float time, const ZMath::Vec4f& value)
{
    // Binary search with the bounds -1 and the count: an equal time met on the way
    // takes the new key in front of it.
    int64_t lo = -1;
    int64_t hi = static_cast<int64_t>(mKeys.size());
    int64_t position = -1;
    while (hi - lo > 1) {
        int64_t mid = lo + (hi - lo) / 2;
        float midTime = mKeys[static_cast<size_t>(mid)].time;
        if (time == midTime) {
            position = mid;
            break;
        }
        if (time < midTime)
            hi = mid;
        else
            lo = mid;
    }
    if (position < 0)
        position = hi;
    Key key;
    key.type = type;
    key.time = time;
    key.value = value;
    mKeys.insert(mKeys.begin() + position, key);
    touch();
    return static_cast<uint32_t>(position);
}

ZUtils::Result KeyTrackBase::eraseKey(uint32_t index)
{
    if (index >= mKeys.size())
        return ZUtils::kFailure;
    mKeys.erase(mKeys.begin() + index);
    touch();
    return ZUtils::kSuccess;
}

void KeyTrackBase::touch()
{
    ++mStamp;
    mCacheValid = false;
    changed();
}

ZUtils::Result KeyTrackBase::persistKeys(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    size_t count = mKeys.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "keyTrack", count);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        std::vector<Key> read;
        read.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            Key key;
            // A key that fails to read leaves the stream out of step: the keys end there.
            if (ZUtils::failed(codec->codeUInt8("type", &key.type)) ||
                ZUtils::failed(codec->codeFloat("time", &key.time)) ||
                ZUtils::failed(codec->codeVec4f("value", &key.value)))
                break;
            if (!std::isnan(key.time))
                read.push_back(key);
        }
        // Stored keys may come in any order: the searches rely on time order.
        std::stable_sort(read.begin(), read.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
        mKeys.swap(read);
        // A track read in place over another must not keep the other's times.
        ++mStamp;
        mCacheValid = false;
    } else {
        for (Key& key : mKeys) {
            if (ZUtils::failed(result = codec->codeUInt8("type", &key.type)) ||
                ZUtils::failed(result = codec->codeFloat("time", &key.time)) ||
                ZUtils::failed(result = codec->codeVec4f("value", &key.value)))
                return result;
        }
    }
    return codec->endGroup("keyTrack");
}

} // namespace ZAnimation
