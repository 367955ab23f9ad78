// Key tracks, track sets and track animations.
//
//     ZAnimation::CFloatKeyTrack height;
//     height->addKey(ZAnimation::kKeyLinear, 0.0f, 0.0f, nullptr);
//     height->addKey(ZAnimation::kKeySmooth, 2.0f, 5.0f, nullptr);
//     ZAnimation::CTrackSet tracks;
//     tracks->setTrack(kHeightSymbol, 0, height.get());
//     ZAnimation::CTrackAnimation rise;
//     rise->setTrackSet(tracks.get());
//     rise->setStart(0.0f);
//     rise->setEnd(2.0f);                             // an animation of 2 seconds
//
// A key holds a time, a type (how the value moves on to the next key) and a value
// kept as four floats whatever the track's type. Keys stay in time order; keys of
// equal time are allowed.
#pragma once

#include <stdint.h>

#include "zanimation/Animation.h"

namespace ZAnimation {

// Key types: held until the next key, linear, and (any other value) Catmull-Rom.
inline constexpr uint8_t kKeyHeld = 0;
inline constexpr uint8_t kKeyLinear = 1;
inline constexpr uint8_t kKeySmooth = 2;

class Track : public ZUtils::Unknown {
public:
    Z_INTERFACE(Track, ZUtils::Unknown, "{0027853A-C0C5-11DA-8CCC-000A3A67CB55}");

    // A new playout of the track time from start to end (backwards when end < start).
    // 0; the playout is null when it could not be made.
    virtual ZUtils::Result createPlayout(float start, float end, Playout** out) = 0;
};

class KeyTrack : public Track {
public:
    Z_INTERFACE(KeyTrack, Track, "{00278538-C0C5-11DA-8CCC-000A3A67CB55}");

    virtual uint32_t getKeyCount() = 0;
    // Any out argument may be null; the value comes as a new free-standing attribute of
    // the track's type. kFailure for an index past the keys.
    virtual ZUtils::Result getKey(uint32_t index, int32_t* type, float* time, ZShell::Attribute** value) = 0;
    virtual ZUtils::Result removeKey(uint32_t index) = 0;
    // Inserts a key with the source's current value.
    virtual ZUtils::Result addKeyFromGenerator(uint8_t type, float time, ZShell::ValueGenerator* source,
                                               uint32_t* index) = 0;
};

template <class T>
class TypedKeyTrack : public KeyTrack {
public:
    Z_INTERFACE_WITHOUT_ID(TypedKeyTrack, KeyTrack);

    // Inserts the key in time order (in front of a key of equal time the search meets);
    // `index` (may be null) receives its position. 0.
    virtual ZUtils::Result addKey(uint8_t type, float time, const T& value, uint32_t* index) = 0;
};

class IntKeyTrack : public TypedKeyTrack<int32_t> {
public:
    Z_INTERFACE(IntKeyTrack, TypedKeyTrack<int32_t>, "{D5F7F1BA-C570-11DA-8CCC-000A3A67CB55}");
};
class FloatKeyTrack : public TypedKeyTrack<float> {
public:
    Z_INTERFACE(FloatKeyTrack, TypedKeyTrack<float>, "{D5F7F1BB-C570-11DA-8CCC-000A3A67CB55}");
};
class Vec2fKeyTrack : public TypedKeyTrack<ZMath::Vec2<float>> {
public:
    Z_INTERFACE(Vec2fKeyTrack, TypedKeyTrack<ZMath::Vec2<float>>, "{D5F7F1BC-C570-11DA-8CCC-000A3A67CB55}");
};
class Vec3fKeyTrack : public TypedKeyTrack<ZMath::Vec3<float>> {
public:
    Z_INTERFACE(Vec3fKeyTrack, TypedKeyTrack<ZMath::Vec3<float>>, "{D5F7F1BD-C570-11DA-8CCC-000A3A67CB55}");
};
class Vec4fKeyTrack : public TypedKeyTrack<ZMath::Vec4f> {
public:
    Z_INTERFACE(Vec4fKeyTrack, TypedKeyTrack<ZMath::Vec4f>, "{51B72A86-C0D6-11DA-8CCC-000A3A67CB55}");
};
class Quat4fKeyTrack : public TypedKeyTrack<ZMath::Quat4f> {
public:
    Z_INTERFACE(Quat4fKeyTrack, TypedKeyTrack<ZMath::Quat4f>, "{D5F7F1BE-C570-11DA-8CCC-000A3A67CB55}");
};
class Color4bKeyTrack : public TypedKeyTrack<ZMath::Color4b> {
public:
    Z_INTERFACE(Color4bKeyTrack, TypedKeyTrack<ZMath::Color4b>, "{D5F7F1BF-C570-11DA-8CCC-000A3A67CB55}");
};

// Key tracks filed under the (symbol, slot) of the attributes they drive.
class TrackSet : public ZUtils::Unknown {
public:
    Z_INTERFACE(TrackSet, ZUtils::Unknown, "{0027853B-C0C5-11DA-8CCC-000A3A67CB55}");

    // A new collector of the keys, ordered by symbol, then slot.
    virtual ZUtils::Result getAnimatedAttributes(ZUtils::SymbolPlusSlotCollector** out) = 0;
    // kFailure when no track is filed under the key.
    virtual ZUtils::Result getTrack(uint32_t id, uint32_t slot, Track** out) = 0;
    virtual ZUtils::Result setTrack(uint32_t id, uint32_t slot, Track* track) = 0;
    virtual ZUtils::Result removeTrack(uint32_t id, uint32_t slot) = 0;
};

// One time segment of a track set, played as an animation.
class TrackAnimation : public Animation {
public:
    Z_INTERFACE(TrackAnimation, Animation, "{0027853C-C0C5-11DA-8CCC-000A3A67CB55}");

    virtual float getStart() = 0;
    virtual float getEnd() = 0;
    // kFailure when there is none.
    virtual ZUtils::Result getTrackSet(TrackSet** out) = 0;
    virtual ZUtils::Result setStart(float start) = 0;
    virtual ZUtils::Result setEnd(float end) = 0;
    virtual ZUtils::Result setTrackSet(TrackSet* set) = 0;
};

template <class I, const ZUtils::UUID& Id>
class KeyTrackHandle : public ZUtils::Ptr<I> {
public:
    static constexpr const ZUtils::UUID& kCLSID = Id;
    KeyTrackHandle() : ZUtils::Ptr<I>(Id) {}
};

inline constexpr ZUtils::UUID kIntKeyTrackClass = ZUtils::UUID::literal("{D5F7F1C0-C570-11DA-8CCC-000A3A67CB55}");
inline constexpr ZUtils::UUID kFloatKeyTrackClass = ZUtils::UUID::literal("{D5F7F1C1-C570-11DA-8CCC-000A3A67CB55}");
inline constexpr ZUtils::UUID kVec2fKeyTrackClass = ZUtils::UUID::literal("{D5F7F1C2-C570-11DA-8CCC-000A3A67CB55}");
inline constexpr ZUtils::UUID kVec3fKeyTrackClass = ZUtils::UUID::literal("{D5F7F1C3-C570-11DA-8CCC-000A3A67CB55}");
inline constexpr ZUtils::UUID kVec4fKeyTrackClass = ZUtils::UUID::literal("{95003005-C0CB-11DA-8CCC-000A3A67CB55}");
inline constexpr ZUtils::UUID kQuat4fKeyTrackClass = ZUtils::UUID::literal("{D5F7F1C4-C570-11DA-8CCC-000A3A67CB55}");
inline constexpr ZUtils::UUID kColor4bKeyTrackClass = ZUtils::UUID::literal("{D5F7F1C5-C570-11DA-8CCC-000A3A67CB55}");

using CIntKeyTrack = KeyTrackHandle<IntKeyTrack, kIntKeyTrackClass>;
using CFloatKeyTrack = KeyTrackHandle<FloatKeyTrack, kFloatKeyTrackClass>;
using CVec2fKeyTrack = KeyTrackHandle<Vec2fKeyTrack, kVec2fKeyTrackClass>;
using CVec3fKeyTrack = KeyTrackHandle<Vec3fKeyTrack, kVec3fKeyTrackClass>;
using CVec4fKeyTrack = KeyTrackHandle<Vec4fKeyTrack, kVec4fKeyTrackClass>;
using CQuat4fKeyTrack = KeyTrackHandle<Quat4fKeyTrack, kQuat4fKeyTrackClass>;
using CColor4bKeyTrack = KeyTrackHandle<Color4bKeyTrack, kColor4bKeyTrackClass>;

class CTrackSet : public ZUtils::Ptr<TrackSet> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{0027853D-C0C5-11DA-8CCC-000A3A67CB55}");
    CTrackSet() : Ptr(kCLSID) {}
};

class CTrackAnimation : public ZUtils::Ptr<TrackAnimation> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{95003004-C0CB-11DA-8CCC-000A3A67CB55}");
    CTrackAnimation() : Ptr(kCLSID) {}
};

} // namespace ZAnimation
