// The seven typed key tracks. One template does the work; a traits class per value
// type converts between the type and the four floats every key keeps:
//
// | track   | code | stored as (x, y, z, w)        | read from a generator with   |
// |---------|------|-------------------------------|------------------------------|
// | int32   | 1    | (v, 0, 0, 0)                  | getInt                       |
// | float   | 3    | (v, 0, 0, 0)                  | getFloat                     |
// | Vec2f   | 4    | (x, y, 0, 1)                  | getVec2f, from (0, 0)        |
// | Vec3f   | 5    | (x, y, z, 1)                  | getVec3f, from (0, 0, 0)     |
// | Vec4f   | 6    | (x, y, z, w)                  | getVec4f, from 0             |
// | Quat4f  | 7    | (x, y, z, w)                  | getQuat4f, from the identity |
// | Color4b | 8    | channels / 255                | getColor4b, from 0           |
#pragma once

#include "FourFloatPlayout.h"
#include "KeyTrackBase.h"
#include "MarkModified.h"
#include "TrackPlayoutImpl.h"
#include "zanimation/KeyTrack.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace ZAnimation {

// Joins a typed track interface to the untyped key store in KeyTrackBase. Values pass through
// Traits::encode on the way in and Traits::set on the way out, so the store handles nothing but
// four floats. A new value type needs a traits struct with the same members as those below:
// Interface, Value, kType, kQuaternion, kClassId, encode, read and set.
template <class Traits>
class KeyTrackImpl final : public ZUtils::ImplementAggregatable<typename Traits::Interface, ZIO::Persistent>,
                           public KeyTrackBase {
    using Base = ZUtils::ImplementAggregatable<typename Traits::Interface, ZIO::Persistent>;
    using Value = typename Traits::Value;

public:
    explicit KeyTrackImpl(ZUtils::Unknown* outer) : Base(outer), KeyTrackBase(Traits::kQuaternion) {}

    // The playout receives the track itself, not a copy of its keys. start and end are passed on
    // as given, even when start is the later one.
    ZUtils::Result createPlayout(float start, float end, Playout** out) override
    {
        *out = new (ZUtils::CAllocator::theAllocator()) TrackPlayoutImpl(this, this, start, end);
        return ZUtils::kSuccess;
    }
    uint32_t getKeyCount() override { return keyCount(); }
    // Each of the three outputs may be null when the caller does not want it. The value comes back
    // in a newly made attribute, so changing that attribute does not change the key.
    ZUtils::Result getKey(uint32_t index, int32_t* type, float* time, ZShell::Attribute** value) override
    {
        // key() indexes the vector without a check, so the range must be tested here.
        if (index >= keyCount())
            return ZUtils::kFailure;
        const Key& k = key(index);
        if (type)
            *type = k.type;
        if (time)
            *time = k.time;
        if (value) {
            // Made only on request. If creation fails, type and time have already been written.
            ZShell::CAttribute attribute;
            if (!attribute)
                return ZUtils::lastError();
            Traits::set(attribute.get(), k.value);
            *value = attribute.detach();
        }
        return ZUtils::kSuccess;
    }
    // Later keys move down by one: after removing index 1 of three keys, the former key 2 is key
    // 1. Indices held by callers must be adjusted.
    ZUtils::Result removeKey(uint32_t index) override { return eraseKey(index); }
    ZUtils::Result addKeyFromGenerator(uint8_t type, float time, ZShell::ValueGenerator* source,
                                       uint32_t* index) override
    {
        if (!source)
            return ZUtils::kFailure;
        // The generator is sampled once, now, and not kept; what it gives later does not affect
        // the key.
        return addKey(type, time, Traits::read(source), index);
    }
    ZUtils::Result addKey(uint8_t type, float time, const Value& value, uint32_t* index) override
    {
        // With keys at 0, 1 and 2, a key at 1.5 gets position 2 and the old key 2 becomes 3. A key
        // at 1 gets position 1, ahead of the one already there.
        uint32_t position = insertKey(type, time, Traits::encode(value));
        if (index)
            *index = position;
        return ZUtils::kSuccess;
    }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        // The version must be one that persistKeys accepts, and it refuses all but 1. Change the
        // two together.
        return ZIO::describePersistent(info, Traits::kClassId, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override { return persistKeys(codec, version); }
    ZUtils::Result onLoaded() override
    {
        // Reading keys invalidates the time cache, so it is rebuilt here, before times() is used.
        ensureTimeCache();
        return ZUtils::kSuccess;
    }

    uint32_t getValueType() override { return Traits::kType; }
    const ZUtils::UUID& getClassId() override { return Traits::kClassId; }

protected:
    // Reached from touch after every insert and erase. Reading stored keys bypasses it, so loading
    // does not mark the track as modified.
    void changed() override { markModified(static_cast<KeyTrack*>(this)); }
};

struct IntTrackTraits {
    using Interface = IntKeyTrack;
    using Value = int32_t;
    static constexpr uint32_t kType = ZShell::kAttributeInt;
    static constexpr bool kQuaternion = false;
    static constexpr const ZUtils::UUID& kClassId = kIntKeyTrackClass;
    // A float holds whole numbers exactly up to 16777216 in magnitude; 16777217 comes back as
    // 16777216.
    static ZMath::Vec4f encode(int32_t v) { return ZMath::Vec4f(static_cast<float>(v), 0.0f, 0.0f, 0.0f); }
    static int32_t read(ZShell::ValueGenerator* source) { return source->getInt(); }
    static void set(ZShell::Attribute* a, const ZMath::Vec4f& v)
    {
        // Goes through 64 bits because casting a float outside the int32 range directly is
        // undefined. The fraction is dropped: 2.9 gives 2 and -2.9 gives -2.
        a->setInt(static_cast<int32_t>(truncateToInt64(v.x)));
    }
};

struct FloatTrackTraits {
    using Interface = FloatKeyTrack;
    using Value = float;
    static constexpr uint32_t kType = ZShell::kAttributeFloat;
    static constexpr bool kQuaternion = false;
    static constexpr const ZUtils::UUID& kClassId = kFloatKeyTrackClass;
    // The value sits in x unchanged, and set reads x alone, so the zeros are just padding.
    static ZMath::Vec4f encode(float v) { return ZMath::Vec4f(v, 0.0f, 0.0f, 0.0f); }
    static float read(ZShell::ValueGenerator* source) { return source->getFloat(); }
    static void set(ZShell::Attribute* a, const ZMath::Vec4f& v) { a->setFloat(v.x); }
};

struct Vec2fTrackTraits {
    using Interface = Vec2fKeyTrack;
    using Value = ZMath::Vec2<float>;
    static constexpr uint32_t kType = ZShell::kAttributeVec2f;
    static constexpr bool kQuaternion = false;
    static constexpr const ZUtils::UUID& kClassId = kVec2fKeyTrackClass;
    // (3, 4) is kept as (3, 4, 0, 1); set takes back x and y and ignores the rest.
    static ZMath::Vec4f encode(const Value& v) { return ZMath::Vec4f(v.x, v.y, 0.0f, 1.0f); }
    static Value read(ZShell::ValueGenerator* source)
    {
        // The result of getVec2f is not checked, so this is the value stored if the generator
        // writes nothing.
        Value v(0.0f, 0.0f);
        source->getVec2f(v);
        return v;
    }
    static void set(ZShell::Attribute* a, const ZMath::Vec4f& v) { a->setVec2f(Value(v.x, v.y)); }
};

struct Vec3fTrackTraits {
    using Interface = Vec3fKeyTrack;
    using Value = ZMath::Vec3<float>;
    static constexpr uint32_t kType = ZShell::kAttributeVec3f;
    static constexpr bool kQuaternion = false;
    static constexpr const ZUtils::UUID& kClassId = kVec3fKeyTrackClass;
    // w is a constant 1 that set drops again, so it carries no data of the key.
    static ZMath::Vec4f encode(const Value& v) { return ZMath::Vec4f(v.x, v.y, v.z, 1.0f); }
    static Value read(ZShell::ValueGenerator* source)
    {
        Value v(0.0f, 0.0f, 0.0f);
        source->getVec3f(v);
        return v;
    }
    static void set(ZShell::Attribute* a, const ZMath::Vec4f& v) { a->setVec3f(Value(v.x, v.y, v.z)); }
};

struct Vec4fTrackTraits {
    using Interface = Vec4fKeyTrack;
    using Value = ZMath::Vec4f;
    static constexpr uint32_t kType = ZShell::kAttributeVec4f;
    static constexpr bool kQuaternion = false;
    static constexpr const ZUtils::UUID& kClassId = kVec4fKeyTrackClass;
    // The one type that already has the stored form, so w here is real data and not padding.
    static ZMath::Vec4f encode(const Value& v) { return v; }
    static Value read(ZShell::ValueGenerator* source)
    {
        Value v(0.0f);
        source->getVec4f(v);
        return v;
    }
    static void set(ZShell::Attribute* a, const ZMath::Vec4f& v) { a->setVec4f(v); }
};

struct Quat4fTrackTraits {
    using Interface = Quat4fKeyTrack;
    using Value = ZMath::Quat4f;
    static constexpr uint32_t kType = ZShell::kAttributeQuat4f;
    // The only track that sets this flag, which KeyTrackBase hands out through isQuaternion.
    static constexpr bool kQuaternion = true;
    static constexpr const ZUtils::UUID& kClassId = kQuat4fKeyTrackClass;
    static ZMath::Vec4f encode(const Value& q) { return ZMath::Vec4f(q.x, q.y, q.z, q.w); }
    static Value read(ZShell::ValueGenerator* source)
    {
        // Starts from the identity, not zeros: four zeros have no length and describe no rotation.
        Value q(0.0f, 0.0f, 0.0f, 1.0f);
        source->getQuat4f(q);
        return q;
    }
    // Neither encode nor set normalises, so a key keeps the length it was given.
    static void set(ZShell::Attribute* a, const ZMath::Vec4f& v) { a->setQuat4f(ZMath::Quat4f(v)); }
};

struct Color4bTrackTraits {
    using Interface = Color4bKeyTrack;
    using Value = ZMath::Color4b;
    static constexpr uint32_t kType = ZShell::kAttributeColor4b;
    static constexpr bool kQuaternion = false;
    static constexpr const ZUtils::UUID& kClassId = kColor4bKeyTrackClass;
    // The conversion scales each channel to the range 0 to 1: 255 becomes 1.0 and 51 becomes 0.2.
    static ZMath::Vec4f encode(const Value& c) { return static_cast<ZMath::Vec4f>(c); }
    static Value read(ZShell::ValueGenerator* source)
    {
        // All channels start at zero, alpha included, in case the generator writes nothing.
        Value c(0u);
        source->getColor4b(c);
        return c;
    }
    static void set(ZShell::Attribute* a, const ZMath::Vec4f& v) { a->setColor4b(ZMath::Color4b(v)); }
};

using IntKeyTrackImpl = KeyTrackImpl<IntTrackTraits>;
using FloatKeyTrackImpl = KeyTrackImpl<FloatTrackTraits>;
using Vec2fKeyTrackImpl = KeyTrackImpl<Vec2fTrackTraits>;
using Vec3fKeyTrackImpl = KeyTrackImpl<Vec3fTrackTraits>;
using Vec4fKeyTrackImpl = KeyTrackImpl<Vec4fTrackTraits>;
using Quat4fKeyTrackImpl = KeyTrackImpl<Quat4fTrackTraits>;
using Color4bKeyTrackImpl = KeyTrackImpl<Color4bTrackTraits>;

} // namespace ZAnimation
