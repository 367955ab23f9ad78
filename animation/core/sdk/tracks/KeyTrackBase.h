// What every key track shares whatever its value type: the keys (four floats each),
// the change stamp that playouts compare, the time cache, and the stored form.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmath/Vec4f.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"

namespace ZIO {
class Codec;
}

namespace ZAnimation {

struct Key {
    uint8_t type = 0;
    float time = 0.0f;
    ZMath::Vec4f value{0.0f, 0.0f, 0.0f, 0.0f};
};

class KeyTrackBase {
public:
    explicit KeyTrackBase(bool quaternion) : mQuaternion(quaternion) {}
    KeyTrackBase(const KeyTrackBase&) = delete;
    KeyTrackBase& operator=(const KeyTrackBase&) = delete;
    virtual ~KeyTrackBase() = default;

    // The value type code of the track and the class id of the concrete track.
    virtual uint32_t getValueType() = 0;
    virtual const ZUtils::UUID& getClassId() = 0;

    // The first and the last key's time (0 for a track without keys).
    float getStartTime();
    float getEndTime();

    uint32_t keyCount() const { return static_cast<uint32_t>(mKeys.size()); }
    const Key& key(uint32_t index) const { return mKeys[index]; }
    const Key* keys() const { return mKeys.data(); }
    uint32_t stamp() const { return mStamp; }
    bool isQuaternion() const { return mQuaternion; }
    // The keys' times, valid once ensureTimeCache has run.
    const float* times() const { return mTimes.data(); }
    void ensureTimeCache();

protected:
    // Inserts in time order; the new key's position.
    uint32_t insertKey(uint8_t type, float time, const ZMath::Vec4f& value);
    // kFailure for an index past the keys.
    ZUtils::Result eraseKey(uint32_t index);
    // Version 1: the group "keyTrack" with "size", then per key "type", "time", "value".
    ZUtils::Result persistKeys(ZIO::Codec* codec, uint32_t version);
    // Tells the object's database that it changed (the track's own object).
    virtual void changed() = 0;

private:
    void touch();

    std::vector<Key> mKeys;
    uint32_t mStamp = 1;
    float mStartTime = 0.0f;
    float mEndTime = 0.0f;
    std::vector<float> mTimes;
    bool mQuaternion;
    bool mCacheValid = false;
};

} // namespace ZAnimation
