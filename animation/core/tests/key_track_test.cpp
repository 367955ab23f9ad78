// Key tracks: key order, the value encoding of the seven types, change stamps and the
// stored form.
#include <gtest/gtest.h>

#include <string>

#include "AnimationTestSupport.h"
#include "zio/StoredCount.h"
#include "ziotest/CodecRoundTrip.h"
#include "ziotest/DamagedCount.h"
#include "ztest/TestSupport.h"

using namespace AnimationTest;
using ZAnimation::kKeyLinear;

// Each index is the key's position at the moment it goes in: 2 lands at 0, 1 goes in front of it
// at 0, and 3 goes behind both at 2. A later key in front shifts it, so an index is not a lasting
// handle.
TEST(KeyTrack, KeysStayInTimeOrder)
{
    ZAnimation::CFloatKeyTrack track;
    std::vector<uint32_t> positions;
    for (float time : {2.0f, 1.0f, 3.0f}) {
        uint32_t index = 99;
        ASSERT_EQ(track->addKey(kKeyLinear, time, time * 10.0f, &index), ZUtils::kSuccess);
        positions.push_back(index);
    }
    EXPECT_EQ(positions, (std::vector<uint32_t>{0, 0, 2}));
    // Two keys at 2 now: the third goes in front of the one the search meets; none
    // is replaced.
    track->addKey(kKeyLinear, 2.0f, 21.0f, nullptr);
    uint32_t index = 0;
    track->addKey(kKeyLinear, 2.0f, 22.0f, &index);
    EXPECT_EQ(track->getKeyCount(), 5u);
    std::vector<float> times;
    for (uint32_t i = 0; i < track->getKeyCount(); ++i) {
        float time = 0.0f;
        ASSERT_EQ(track->getKey(i, nullptr, &time, nullptr), ZUtils::kSuccess);
        times.push_back(time);
    }
    EXPECT_EQ(times, (std::vector<float>{1, 2, 2, 2, 3}));
    // Which of the equal keys the search meets is left open, so each position among the three keys
    // at 2 is accepted.
    EXPECT_GE(index, 1u);
    EXPECT_LE(index, 3u);
    EXPECT_EQ(track->getKey(4, nullptr, nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(track->getKey(5, nullptr, nullptr, nullptr), ZUtils::kFailure);
    EXPECT_EQ(track->removeKey(5), ZUtils::kFailure);
}

// The attribute a key hands out has the type of its track, and the key type comes back as it was
// given. The colour's four bytes differ, so a swapped or rounded channel would show in the packed
// value.
TEST(KeyTrack, ValuesReadBackThroughAttributes)
{
    ZAnimation::CVec3fKeyTrack place;
    place->addKey(2, 1.0f, ZMath::Vec3<float>(1, 2, 3), nullptr);
    int32_t type = 0;
    ZUtils::Ptr<ZShell::Attribute> value;
    ASSERT_EQ(place->getKey(0, &type, nullptr, value.put()), ZUtils::kSuccess);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(value->getType(), ZShell::kAttributeVec3f);
    ZMath::Vec3<float> v;
    value->getVec3f(v);
    EXPECT_EQ(v, ZMath::Vec3<float>(1, 2, 3));

    ZAnimation::CIntKeyTrack count;
    count->addKey(kKeyLinear, 0.0f, -7, nullptr);
    count->getKey(0, nullptr, nullptr, value.put());
    EXPECT_EQ(value->getType(), ZShell::kAttributeInt);
    EXPECT_EQ(value->getInt(), -7);

    ZAnimation::CColor4bKeyTrack colour;
    ZMath::Color4b shade(12u, 200u, 255u, 7u);
    colour->addKey(kKeyLinear, 0.0f, shade, nullptr);
    colour->getKey(0, nullptr, nullptr, value.put());
    ZMath::Color4b back;
    value->getColor4b(back);
    EXPECT_EQ(back.value(), shade.value());
}

TEST(KeyTrack, KeysFromGeneratorsAreEncodedPerType)
{
    ZShell::CAttribute source;
    // Adds the source's current value as a key and reads it back through a playout. The vector
    // starts at -1 so that components the track does not have must be filled in too: 0 for y and
    // z, and for w 0 in the scalar tracks but 1 in the two- and three-component ones.
    auto stored = [&](ZAnimation::KeyTrack* track) {
        EXPECT_EQ(track->addKeyFromGenerator(kKeyLinear, 0.0f, source.get(), nullptr), ZUtils::kSuccess);
        Sampler sampler(track, 0.0f, 1.0f);
        ZMath::Vec4f v(-1.0f);
        sampler.playout->getVec4f(v);
        return std::vector<float>{v.x, v.y, v.z, v.w};
    };
    source->setInt(-7);
    EXPECT_EQ(stored(ZAnimation::CIntKeyTrack().get()), (std::vector<float>{-7, 0, 0, 0}));
    source->setFloat(2.5f);
    EXPECT_EQ(stored(ZAnimation::CFloatKeyTrack().get()), (std::vector<float>{2.5f, 0, 0, 0}));
    source->setVec4f(ZMath::Vec4f(1.0f, 2.0f, 3.0f, 4.0f));
    // From (1, 2, 3, 4) a two-component track keeps 1 and 2 and drops the rest; its w of 1 is the
    // fill, not the source's 4.
    EXPECT_EQ(stored(ZAnimation::CVec2fKeyTrack().get()), (std::vector<float>{1, 2, 0, 1}));
    EXPECT_EQ(stored(ZAnimation::CVec3fKeyTrack().get()), (std::vector<float>{1, 2, 3, 1}));
    EXPECT_EQ(stored(ZAnimation::CVec4fKeyTrack().get()), (std::vector<float>{1, 2, 3, 4}));
    source->setColor4b(ZMath::Color4b(255u, 0u, 0u, 255u));
    EXPECT_EQ(stored(ZAnimation::CColor4bKeyTrack().get()), (std::vector<float>{1, 0, 0, 1}));
    source->setQuat4f(ZMath::Quat4f(0.0f, 0.6f, 0.0f, 0.8f));
    std::vector<float> q = stored(ZAnimation::CQuat4fKeyTrack().get());
    EXPECT_NEAR(q[1], 0.6f, 1e-3f);
    EXPECT_NEAR(q[3], 0.8f, 1e-3f);
}

// Playout time counts from the first key, so time 0 is the key at 1. Once that key is gone, only
// the 8 at 4 is left, and the same clock time must give 8: the playout has to notice a change of
// the track, not just of the time.
TEST(KeyTrack, RemovingAKeyChangesTheStartTime)
{
    auto track = floatTrack({{kKeyLinear, 1.0f, 0.0f}, {kKeyLinear, 4.0f, 8.0f}});
    Sampler first(track.get(), 0.0f, 10.0f);
    EXPECT_FLOAT_EQ(first.at(0.0f), 0.0f);
    ASSERT_EQ(track->removeKey(0), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(first.playout->getFloat(), 8.0f) << "a changed track is sampled again at the same time";
    Sampler later(track.get(), 0.0f, 10.0f);
    EXPECT_FLOAT_EQ(later.at(1.0f), 8.0f) << "the new playout starts at the remaining key";
}

TEST(KeyTrack, StoredKeysRoundTrip)
{
    auto track = floatTrack({{0, 0.0f, 1.0f}, {kKeyLinear, 1.0f, 2.0f}, {2, 3.0f, -4.5f}});
    ZUtils::Ptr<ZIO::Persistent> stored;
    stored.query(track.get());
    auto read = roundTripAs<ZAnimation::FloatKeyTrack>(stored.get());
    ASSERT_TRUE(read);
    ASSERT_EQ(read->getKeyCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        int32_t a = 0, b = 0;
        float ta = 0, tb = 0;
        ZUtils::Ptr<ZShell::Attribute> va, vb;
        track->getKey(i, &a, &ta, va.put());
        read->getKey(i, &b, &tb, vb.put());
        EXPECT_EQ(a, b);
        EXPECT_EQ(ta, tb);
        EXPECT_EQ(va->getFloat(), vb->getFloat());
    }
    EXPECT_EQ(stored->persist(nullptr, 2), ZUtils::kFailure) << "unknown versions are refused";
}

TEST(KeyTrack, StoredIntValuesTruncate)
{
    // A float track's stored form read into an int track: -7.5 reads back as -7.
    auto floats = floatTrack({{kKeyLinear, 0.0f, -7.5f}});
    ZUtils::Ptr<ZIO::Persistent> from;
    from.query(floats.get());
    ZAnimation::CIntKeyTrack ints;
    ZUtils::Ptr<ZIO::Persistent> into;
    into.query(ints.get());
    // This works because the stored form is the same for both tracks: a type, a time and a vector
    // of four floats per key. Truncation goes towards zero; rounding down would give -8.
    ASSERT_EQ(rewrite([&](ZIO::Codec* codec) { return from->persist(codec, 1); },
                      [&](ZIO::Codec* codec) { return into->persist(codec, 1); }),
              ZUtils::kSuccess);
    into->onLoaded();
    ZUtils::Ptr<ZShell::Attribute> value;
    ints->getKey(0, nullptr, nullptr, value.put());
    EXPECT_EQ(value->getInt(), -7);
}

// Stored data may come from anywhere: keys out of order are put in order, so that the
// searches stay inside the keys, and a count beyond any track is refused.
TEST(KeyTrack, StoredKeysAreOrderedAndCounted)
{
    // Writes a track's stored form by hand, with the count apart from the keys so that the two can
    // disagree. Group, field names and order have to match what a key track reads. The inner
    // lambda captures by value because it runs after `write` has returned.
    auto write = [](size_t count, std::vector<float> times) {
        return [count, times](ZIO::Codec* codec) {
            size_t size = count;
            codec->beginGroup("keyTrack");
            codec->codeSizeT("size", &size);
            for (float time : times) {
                uint8_t type = kKeyLinear;
                // The codec's calls take pointers they can also read into, so the constant loop
                // value is copied first.
                float t = time;
                ZMath::Vec4f value(time * 10.0f, 0.0f, 0.0f, 0.0f);
                codec->codeUInt8("type", &type);
                codec->codeFloat("time", &t);
                codec->codeVec4f("value", &value);
            }
            return codec->endGroup("keyTrack");
        };
    };
    ZAnimation::CFloatKeyTrack track;
    ZUtils::Ptr<ZIO::Persistent> stored;
    stored.query(track.get());
    auto read = [&](ZIO::Codec* codec) { return stored->persist(codec, 1); };
    ASSERT_EQ(rewrite(write(3, {5.0f, 1.0f, 3.0f}), read), ZUtils::kSuccess);
    stored->onLoaded();
    Sampler sampler(track.get(), 0.0f, 10.0f);
    // In order the keys are 1, 3 and 5 with values of ten times their time. The playout starts at
    // the key at 1, so 2.5 means track time 3.5 and gives 35.
    for (float at : {0.0f, 1.0f, 2.5f, 4.0f})
        EXPECT_FLOAT_EQ(sampler.at(at), 10.0f + at * 10.0f) << at;
    EXPECT_EQ(rewrite(write(ZIO::kMaxStoredCount + 1, {}), read), ZUtils::kInvalidData);
}

// A stored track whose count claims a million keys with one behind it keeps that key
// and ends at the first key that fails to read, with one failure, not a million.
TEST(KeyTrack, ADamagedCountEndsTheKeysAtTheFirstFailure)
{
    auto track = floatTrack({{kKeyLinear, 1.0f, 2.0f}});
    ZUtils::Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(track.get()), ZUtils::kSuccess);
    ZIOTest::expectDamagedCountEndsGroup(stored.get(), "keyTrack");
}

// Reading keys into a track that playouts already sample: they sample the new keys.
TEST(KeyTrack, ReadInPlaceIsSampledAgain)
{
    auto track = floatTrack({{kKeyLinear, 0.0f, 1.0f}, {kKeyLinear, 2.0f, 1.0f}});
    Sampler sampler(track.get(), 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(sampler.at(1.0f), 1.0f);
    auto other = floatTrack({{kKeyLinear, 0.0f, 0.0f}, {kKeyLinear, 4.0f, 8.0f}});
    ASSERT_EQ(ZIOTest::persistInto(other.get(), track.get(), 1), ZUtils::kSuccess);
    // The clock still stands at 1, where the old keys gave 1; the new ones rise by 2 per second
    // and give 2. The keys are replaced inside the same track object, so the sampler needs no new
    // playout.
    EXPECT_FLOAT_EQ(sampler.playout->getFloat(), 2.0f);
}
