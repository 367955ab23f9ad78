// Key-track playouts: held, linear and Catmull-Rom values on tables of times, spans,
// directions and the walk from one read to the next.
#include <gtest/gtest.h>

#include <cmath>

#include "AnimationTestSupport.h"

using namespace AnimationTest;
using ZAnimation::kKeyHeld;
using ZAnimation::kKeyLinear;
using ZAnimation::kKeySmooth;

namespace {

// Every value type is widened to four floats, so that one reference function and one comparison
// serve them all.
struct RefKey {
    float time;
    ZMath::Vec4f value;
};

// The value at track time t written out from the definitions: the segment holding t
// (the first one before the first key, the last key's value from the last key on);
// held, straight, or the cubic through both keys whose tangents are
// d * (next - previous) / (time span of previous to next), the missing neighbour of
// an end segment being the segment's own key.
ZMath::Vec4f reference(const std::vector<RefKey>& keys, uint8_t type, float t)
{
    // At least two keys in strictly rising time order are needed: with one key and an earlier t,
    // keys[1] below would be out of range, and two equal times could make d zero.
    size_t last = keys.size() - 1;
    // Testing the last key first gives its own value for each key type, held included, and means
    // that no segment after it has to be found.
    if (t >= keys[last].time)
        return keys[last].value;
    size_t i = 1;
    // The comparison is strict, so a time exactly on an inner key belongs to the segment that ends
    // there. With keys at 0, 1 and 3, t = 1 stays at i = 1 with s = 1, and a held key then still
    // gives the value of key 0.
    while (i < last && t > keys[i].time)
        ++i;
    const RefKey& a = keys[i - 1];
    const RefKey& c = keys[i];
    float d = c.time - a.time;
    // s is not clamped: before the first key it is negative and the first segment is extrapolated.
    // With keys at 0 and 1, t = -0.5 gives s = -0.5.
    float s = (t - a.time) / d;
    if (type == kKeyHeld)
        return a.value;
    if (type == kKeyLinear)
        return a.value + (c.value - a.value) * s;
    // An inner tangent is scaled by this segment's share of the time between the neighbours. For x
    // in the uneven-key test, the segment from 1 to 3 gets (-2 - 0) * (2 / 3), about -1.33. The
    // first segment has no earlier key and takes half its own rise, (4 - 0) * 0.5 = 2.
    ZMath::Vec4f m1 =
        i >= 2 ? (c.value - keys[i - 2].value) * (d / (c.time - keys[i - 2].time)) : (c.value - a.value) * 0.5f;
    // The mirror case: the last segment has no following key, so it too takes half its own rise.
    // In the uneven-key test, x goes from 1 to 5 there and m2 is 2.
    ZMath::Vec4f m2 =
        i < last ? (keys[i + 1].value - a.value) * (d / (keys[i + 1].time - a.time)) : (c.value - a.value) * 0.5f;
    float s2 = s * s, s3 = s2 * s;
    // These are the cubic Hermite weights. At s = 0 only a.value has a weight other than zero, and
    // at s = 1 only c.value, so the curve meets both keys whatever the tangents are.
    return a.value * (2 * s3 - 3 * s2 + 1) + m1 * (s3 - 2 * s2 + s) + c.value * (-2 * s3 + 3 * s2) + m2 * (s3 - s2);
}

void expectNear(const ZMath::Vec4f& got, const ZMath::Vec4f& want, const std::string& where)
{
    // The tolerance is absolute and applies to each lane, so lanes that a value type does not use
    // are checked as well and must hold their expected filler.
    for (int lane = 0; lane < 4; ++lane)
        EXPECT_NEAR(got[lane], want[lane], 2e-4f) << where << " lane " << lane;
}

} // namespace

TEST(TrackPlayout, LinearKeys)
{
    auto track = floatTrack({{kKeyLinear, 0.0f, 0.0f}, {kKeyLinear, 10.0f, 10.0f}});
    Sampler s(track.get(), 0.0f, 10.0f);
    // The two ends differ: after the last key the value stays at 10, while before the first key
    // the line goes on, so -2 gives -2.
    for (auto [time, value] : std::vector<std::pair<float, float>>{
             {0.0f, 0.0f}, {2.5f, 2.5f}, {10.0f, 10.0f}, {12.0f, 10.0f}, {-2.0f, -2.0f}})
        EXPECT_FLOAT_EQ(s.at(time), value) << time;
}

TEST(TrackPlayout, HeldKeyAndTheLastKeyOfAWalk)
{
    auto track = floatTrack({{kKeyHeld, 0.0f, 0.0f}, {kKeyLinear, 10.0f, 10.0f}});
    // One sampler serves all the reads that follow, and their rising order matters: the result at
    // 10 depends on the segment the earlier reads left it in.
    Sampler walked(track.get(), 0.0f, 10.0f);
    for (float time : {-1.0f, 0.0f, 5.0f, 9.99f})
        EXPECT_FLOAT_EQ(walked.at(time), 0.0f) << time;
    EXPECT_FLOAT_EQ(walked.at(10.0f), 0.0f) << "the forward walk stays in the held segment";
    EXPECT_FLOAT_EQ(walked.at(12.0f), 10.0f);
    Sampler searched(track.get(), 0.0f, 10.0f);
    EXPECT_FLOAT_EQ(searched.at(10.0f), 10.0f) << "a first read searches and finds the last key";
}

TEST(TrackPlayout, SpansAndDirections)
{
    auto track = floatTrack({{kKeyLinear, 0.0f, 0.0f}, {kKeyLinear, 10.0f, 10.0f}});
    // A span whose start lies after its end plays backward, with track time 10 minus the playout's
    // time: 4 reads the track at 6, and 12 reads it at -2.
    Sampler backward(track.get(), 10.0f, 0.0f);
    EXPECT_FLOAT_EQ(backward.at(0.0f), 10.0f);
    EXPECT_FLOAT_EQ(backward.at(4.0f), 6.0f);
    EXPECT_FLOAT_EQ(backward.at(12.0f), -2.0f) << "past its end a backward playout extrapolates the first segment";

    auto inner = floatTrack({{kKeyLinear, 2.0f, 2.0f}, {kKeyLinear, 8.0f, 8.0f}});
    // The span reaches beyond the keys on both sides and is cut to them, to 2 through 8. Playout
    // time 0 is therefore track time 2, time 3 reads the track at 5, and from time 6 on the last
    // value stays.
    Sampler clamped(inner.get(), -5.0f, 20.0f);
    for (auto [time, value] :
         std::vector<std::pair<float, float>>{{0.0f, 2.0f}, {3.0f, 5.0f}, {6.0f, 8.0f}, {9.0f, 8.0f}})
        EXPECT_FLOAT_EQ(clamped.at(time), value) << time;
}

TEST(TrackPlayout, CatmullRomOnUnevenKeys)
{
    // The gaps between keys are 1, 2, 0.5 and 2.5, so tangents that ignored the key times would
    // give other values than the reference.
    std::vector<RefKey> keys = {{0.0f, ZMath::Vec4f(0, 1, 0, 0)},
                                {1.0f, ZMath::Vec4f(4, -1, 0, 0)},
                                {3.0f, ZMath::Vec4f(-2, 2, 0, 0)},
                                {3.5f, ZMath::Vec4f(1, 0, 0, 0)},
                                {6.0f, ZMath::Vec4f(5, 3, 0, 0)}};
    ZAnimation::CVec2fKeyTrack track;
    for (const RefKey& k : keys)
        track->addKey(kKeySmooth, k.time, ZMath::Vec2<float>(k.value.x, k.value.y), nullptr);
    // The table holds each key's own time, points inside every segment, and one time beyond either
    // end.
    std::vector<float> times = {-0.5f, 0.0f, 0.3f, 1.0f, 2.2f, 3.0f, 3.2f, 3.5f, 4.7f, 5.9f, 6.0f, 7.0f};
    auto expectAt = [&](Sampler& s, float t) {
        ZMath::Vec4f want = reference(keys, kKeySmooth, t);
        // The track holds two floats, and its playout fills the unused w lane with 1, while the
        // reference keys carry 0 there.
        want.w = 1.0f;
        expectNear(s.vecAt(t), want, "t=" + std::to_string(t));
    };
    Sampler forward(track.get(), 0.0f, 6.0f);
    for (float t : times)
        expectAt(forward, t);
    // The span is the same as before and only the order of reads is reversed, so the walk has to
    // step back to earlier segments and still give the same values.
    Sampler backward(track.get(), 0.0f, 6.0f);
    for (auto t = times.rbegin(); t != times.rend(); ++t)
        expectAt(backward, *t);
    for (const RefKey& k : keys) {
        // A new sampler for each key has no earlier read to start from, so finding the segment
        // from nothing is tested here apart from the walks above.
        Sampler fresh(track.get(), 0.0f, 6.0f);
        EXPECT_NEAR(fresh.vecAt(k.time).x, k.value.x, 1e-5f) << "the curve passes through every key";
    }
}

// Every value type on a table of times, for held, linear and smooth keys: the value
// comes out as the key values stored for the type (four floats) interpolated.
TEST(TrackPlayout, EveryTypeOnATableOfTimes)
{
    // The components are multiples of 0.2, which are whole steps of 1/255 (0.2 is 51/255). This is
    // why the colour row can expect its floats back unchanged within the small tolerance.
    const std::vector<ZMath::Vec4f> values = {
        ZMath::Vec4f(0.2f, 0.4f, 0.6f, 1.0f), ZMath::Vec4f(1.0f, 0.2f, 0.0f, 0.8f),
        ZMath::Vec4f(0.4f, 0.8f, 1.0f, 0.6f), ZMath::Vec4f(0.6f, 0.0f, 0.4f, 1.0f)};
    const std::vector<float> keyTimes = {0.0f, 1.0f, 3.0f, 3.5f};
    // Each kind's source value for a key, and the four floats the track keeps of it.
    struct Kind {
        const char* name;
        ZUtils::UUID clsid;
        // Loads the attribute that the key is made from and returns what the reference should use,
        // so that the input and the expectation come from the same place.
        ZMath::Vec4f (*feed)(ZShell::Attribute*, const ZMath::Vec4f&);
    };
    const std::vector<Kind> kinds = {
        {"int", ZAnimation::kIntKeyTrackClass,
         [](ZShell::Attribute* a, const ZMath::Vec4f& v) {
             // Adding a half makes the truncating cast round to the nearest whole number, since
             // the inputs are not negative: 0.2 becomes 2 and 0.6 becomes 6. Reading the integer
             // back bases the expectation on the number really stored.
             a->setInt(static_cast<int32_t>(v.x * 10.0f + 0.5f));
             return ZMath::Vec4f(static_cast<float>(a->getInt()), 0, 0, 0);
         }},
        {"float", ZAnimation::kFloatKeyTrackClass,
         [](ZShell::Attribute* a, const ZMath::Vec4f& v) {
             a->setFloat(v.x);
             return ZMath::Vec4f(v.x, 0, 0, 0);
         }},
        {"Vec2f", ZAnimation::kVec2fKeyTrackClass,
         [](ZShell::Attribute* a, const ZMath::Vec4f& v) {
             a->setVec2f(ZMath::Vec2<float>(v.x, v.y));
             // Two and three float values are expected with w = 1 and any missing z as 0, unlike
             // int and float, whose spare lanes are all 0.
             return ZMath::Vec4f(v.x, v.y, 0, 1);
         }},
        {"Vec3f", ZAnimation::kVec3fKeyTrackClass,
         [](ZShell::Attribute* a, const ZMath::Vec4f& v) {
             a->setVec3f(ZMath::Vec3<float>(v.x, v.y, v.z));
             return ZMath::Vec4f(v.x, v.y, v.z, 1);
         }},
        {"Vec4f", ZAnimation::kVec4fKeyTrackClass,
         [](ZShell::Attribute* a, const ZMath::Vec4f& v) {
             a->setVec4f(v);
             return v;
         }},
        {"Color4b", ZAnimation::kColor4bKeyTrackClass,
         [](ZShell::Attribute* a, const ZMath::Vec4f& v) {
             a->setColor4b(ZMath::Color4b(v));
             return v;
         }},
    };
    // One attribute is the source of every key and is overwritten for the next one, so
    // addKeyFromGenerator has to take the value during the call. A track that read its source
    // later would see the last value in all keys.
    ZShell::CAttribute source;
    for (const Kind& kind : kinds) {
        for (uint8_t type : {kKeyHeld, kKeyLinear, kKeySmooth}) {
            // The track is made from its class id and used only through the untyped KeyTrack
            // interface, which lets one loop body cover all six kinds.
            ZUtils::Ptr<ZAnimation::KeyTrack> track(kind.clsid);
            std::vector<RefKey> keys;
            for (size_t i = 0; i < values.size(); ++i) {
                keys.push_back({keyTimes[i], kind.feed(source.get(), values[i])});
                ASSERT_EQ(track->addKeyFromGenerator(type, keyTimes[i], source.get(), nullptr), ZUtils::kSuccess);
            }
            for (float t : {-0.5f, 0.0f, 0.5f, 1.0f, 2.0f, 3.0f, 3.2f, 3.5f, 4.0f}) {
                // Each time gets a new sampler, so no result depends on the order of the table.
                // That matters for held keys on a key's time: at t = 1 the expected value is that
                // of key 0.
                Sampler fresh(track.get(), 0.0f, 3.5f);
                expectNear(fresh.vecAt(t), reference(keys, type, t),
                           std::string(kind.name) + " type " + std::to_string(type) + " t=" + std::to_string(t));
            }
        }
    }
}

TEST(TrackPlayout, QuaternionsTakeTheShortWayAndStayUnit)
{
    // k and minusK differ only in sign and so stand for the same rotation. Blending the components
    // directly would pass through zero halfway between the keys, whereas the short way does not
    // turn at all.
    ZMath::Quat4f k(0.0f, 0.6f, 0.0f, 0.8f);
    ZMath::Quat4f minusK(0.0f, -0.6f, 0.0f, -0.8f);
    for (uint8_t type : {kKeyLinear, kKeySmooth}) {
        ZAnimation::CQuat4fKeyTrack track;
        track->addKey(type, 0.0f, k, nullptr);
        track->addKey(type, 1.0f, minusK, nullptr);
        track->addKey(type, 2.0f, k, nullptr);
        Sampler s(track.get(), 0.0f, 2.0f);
        for (float t : {0.0f, 0.25f, 0.5f, 1.0f, 1.7f, 2.0f}) {
            ZMath::Vec4f v = s.vecAt(t);
            // Either sign is a right answer for the same rotation, so magnitudes are compared. The
            // length check catches a blend that was not brought back to unit size.
            EXPECT_NEAR(std::fabs(v.y), 0.6f, 1e-4f) << t;
            EXPECT_NEAR(std::fabs(v.w), 0.8f, 1e-4f) << t;
            EXPECT_NEAR(v.length(), 1.0f, 1e-4f) << t;
        }
    }
    ZAnimation::CQuat4fKeyTrack quarter;
    // The keys are no rotation and a half turn about y. Halfway lies a quarter turn, whose y and w
    // are the sine and cosine of 45 degrees, about 0.7071.
    quarter->addKey(kKeyLinear, 0.0f, ZMath::Quat4f(0.0f, 0.0f, 0.0f, 1.0f), nullptr);
    quarter->addKey(kKeyLinear, 1.0f, ZMath::Quat4f(0.0f, 1.0f, 0.0f, 0.0f), nullptr);
    Sampler half(quarter.get(), 0.0f, 1.0f);
    ZMath::Vec4f v = half.vecAt(0.5f);
    EXPECT_NEAR(v.y, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(v.w, std::sqrt(0.5f), 1e-3f);
    EXPECT_EQ(half.playout->getType(), ZShell::kAttributeQuat4f);
}

TEST(TrackPlayout, IntValuesAndConversions)
{
    ZAnimation::CIntKeyTrack track;
    track->addKey(kKeyLinear, 0.0f, 0, nullptr);
    track->addKey(kKeyLinear, 1.0f, 3, nullptr);
    Sampler s(track.get(), 0.0f, 1.0f);
    // The time is set directly, without a read, so that each getter below converts the same
    // moment: 0 to 3 at one half is 1.5, which the integer getters cut to 1 and getFloat returns
    // whole.
    s.time = 0.5f;
    EXPECT_EQ(s.playout->getInt(), 1);
    EXPECT_FLOAT_EQ(s.playout->getFloat(), 1.5f);
    EXPECT_EQ(s.playout->getUInt(), 1u);
    EXPECT_TRUE(s.playout->getBool());
    EXPECT_EQ(s.playout->getType(), ZShell::kAttributeInt);
    // Conversions that make no sense for a number have fixed answers: an empty string, a
    // not-implemented result for an id, and the identity matrix.
    EXPECT_STREQ(s.playout->getString(), "");
    ZUtils::UUID id;
    EXPECT_EQ(s.playout->getUUID(id), ZUtils::kNotImplemented);
    EXPECT_EQ(*s.playout->getMatrix4f(), ZMath::Matrix4f::identity);
}

TEST(TrackPlayout, KeysAddedWhileBoundAreSeen)
{
    auto track = floatTrack({{kKeyLinear, 0.0f, 0.0f}, {kKeyLinear, 10.0f, 10.0f}});
    Sampler s(track.get(), 0.0f, 10.0f);
    EXPECT_FLOAT_EQ(s.at(5.0f), 5.0f);
    // The key is added after the playout has already read at 5, and the time is not moved. The
    // next read must give the new key's 7 instead of the earlier 5, so a playout may not keep old
    // keys or an old result.
    track->addKey(kKeyHeld, 5.0f, 7.0f, nullptr);
    EXPECT_FLOAT_EQ(s.playout->getFloat(), 7.0f);
}

TEST(TrackPlayout, TrackWithoutKeysGivesZero)
{
    // There is no segment to look for here, so the playout must handle an empty key list before
    // any search or division by a key span.
    ZAnimation::CFloatKeyTrack empty;
    Sampler s(empty.get(), 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(s.at(0.5f), 0.0f);
}
