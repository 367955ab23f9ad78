// Fixtures of the animation tests: a target object with typed attributes, a listener
// that records animator events, the engine's tick driven by the test's own clock, a
// track's playout on a clock of its own, and codec round trips over memory streams.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "zanimation/Animation.h"
#include "zanimation/KeyTrack.h"
#include "zanimation/Machine.h"
#include "zanimation/ZAM.h"
#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace AnimationTest {

// Attribute symbols of the puppet.
inline constexpr uint32_t kHeight = 0x7A001;
inline constexpr uint32_t kPlace = 0x7A002;
inline constexpr uint32_t kTurn = 0x7A003;
inline constexpr uint32_t kCount = 0x7A004;

// An object with a float "height", a Vec3f "place", a Quat4f "turn" and an int32
// "count"; values bound to generators are pulled by read().
class Puppet final : public ZShell::AttributeProviderBase<
                         ZUtils::ImplementAggregatable<ZShell::AttributeProvider, ZShell::AttributeOwner>> {
public:
    Puppet() : AttributeProviderBase(nullptr) {}

    // Pulls every bound generator, then gives the height.
    float readHeight();

    float height = 0.0f;
    ZMath::Vec3<float> place{0.0f, 0.0f, 0.0f};
    ZMath::Quat4f turn{0.0f, 0.0f, 0.0f, 1.0f};
    int32_t count = 0;

protected:
    void declareAttributes() override;
};

ZUtils::Ptr<Puppet> makePuppet();
// The attribute of the puppet with its generator (null when none is bound).
ZUtils::Ptr<ZShell::ValueGenerator> generatorOf(Puppet* puppet, uint32_t id);

// Records the events it is told; `react` (when set) runs after each is recorded.
class Recorder final : public ZUtils::Implement<ZAnimation::AnimatorListener> {
public:
    void animatorStateChanged(ZAnimation::Animator* animator, uint32_t event) override;

    std::vector<uint32_t> events;
    std::function<void(ZAnimation::Animator*, uint32_t)> react;
};

// One engine tick of `seconds`.
void tick(float seconds);

// A float track with (type, time, value) keys, and a track animation of the segment
// from start to end of a track set holding it under kHeight.
ZUtils::Ptr<ZAnimation::FloatKeyTrack> floatTrack(const std::vector<std::tuple<uint8_t, float, float>>& keys);
ZUtils::Ptr<ZAnimation::TrackAnimation> heightAnimation(ZAnimation::Track* track, float start, float end);
// The height rising linearly from `from` to `to` over `seconds`.
ZUtils::Ptr<ZAnimation::TrackAnimation> ramp(float from, float to, float seconds);

// A float attribute over `*time`, as a playout's time source.
ZUtils::Ptr<ZShell::ValueGenerator> clock(float* time);

// A playout of a track or of an animation's attribute, with its own clock.
struct Sampler {
    float time = 0.0f;
    ZUtils::Ptr<ZAnimation::Playout> playout;

    Sampler(ZAnimation::Track* track, float start, float end)
    {
        track->createPlayout(start, end, playout.put());
        playout->setTimeSource(clock(&time).get());
    }
    // The playout of an animation's attribute.
    Sampler(ZAnimation::Animation* animation, uint32_t id, uint32_t slot)
    {
        EXPECT_EQ(animation->createPlayout(id, slot, playout.put()), ZUtils::kSuccess);
        if (playout)
            playout->setTimeSource(clock(&time).get());
    }
    // The clock reads this sampler's own time.
    Sampler(const Sampler&) = delete;
    Sampler& operator=(const Sampler&) = delete;
    float at(float t)
    {
        time = t;
        return playout->getFloat();
    }
    ZMath::Vec4f vecAt(float t)
    {
        time = t;
        ZMath::Vec4f v(0.0f);
        playout->getVec4f(v);
        return v;
    }
};

// Writes the object as the root of a binary stream and reads it back (null when
// anything failed).
ZUtils::Ptr<ZIO::Persistent> roundTrip(ZIO::Persistent* object);
// The copy that roundTrip reads back, as its interface T (null when the round trip
// failed or the copy lacks T).
template <class T>
ZUtils::Ptr<T> roundTripAs(ZIO::Persistent* object)
{
    ZUtils::Ptr<ZIO::Persistent> copy = roundTrip(object);
    ZUtils::Ptr<T> read;
    if (copy)
        read.query(copy.get());
    return read;
}
// The object written as the root of an XML stream.
std::string xmlOf(ZIO::Persistent* object);
// Runs `write` on a binary codec and then `read` on a codec over the bytes written;
// the reading result.
ZUtils::Result rewrite(const std::function<ZUtils::Result(ZIO::Codec*)>& write,
                       const std::function<ZUtils::Result(ZIO::Codec*)>& read);

// Records the messages about a ZAM text and the markup names it uses.
class ZAMMessages final : public ZUtils::Implement<ZAnimation::ZAMReporter> {
public:
    ZUtils::Result error(const char* message, uint32_t line) override;
    ZUtils::Result markupUsed(const char* name) override;

    std::vector<std::pair<std::string, uint32_t>> errors;
    std::vector<std::string> markups;
};

// Reads the text into the machine; readZAM's result.
ZUtils::Result readZAM(ZAnimation::Machine* machine, const std::string& text, ZAnimation::ZAMReporter* reporter);
// The machine written as ZAM text.
std::string zamOf(ZAnimation::Machine* machine);

} // namespace AnimationTest
