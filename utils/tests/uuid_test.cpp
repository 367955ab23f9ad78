/*
 * Checks how UUIDs are written, read, ordered, put into network order and generated, and how the
 * timestamps and clock sequences of time-based ones advance. Small helpers extract the text,
 * version and variant that the checks compare. The timestamp tests replace the real clock by
 * scriptedClock(), which reads the shared globals gReadings and gNextReading. Each of those tests
 * must therefore set both before it asks for a timestamp.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "../sdk/UUIDClock.h"
#include "zutils/CanonicalUUID.h"
#include "zutils/String.h"
#include "zutils/UUID.h"

using ZUtils::UUID;

namespace {

// The namespaces for DNS names and URLs. literal takes text with or without braces and in either
// case, whereas decode below refuses braces.
constexpr UUID kDnsNamespace = UUID::literal("6ba7b810-9dad-11d1-80b4-00c04fd430c8");
constexpr UUID kUrlNamespace = UUID::literal("{6BA7B811-9DAD-11D1-80B4-00C04FD430C8}");

std::string text(const UUID& id)
{
    // kTextLength does not count the terminating zero, hence the extra byte.
    char buffer[UUID::kTextLength + 1];
    id.encode(buffer);
    return buffer;
}

// The version is the top four bits of data3: 0x11DB gives 1.
int version(const UUID& id)
{
    return id.data3 >> 12;
}
// The variant is the top two bits of data4[0]: 0x8C is binary 10001100 and gives 2, the value
// expected of each generated identifier here.
int variant(const UUID& id)
{
    return id.data4[0] >> 6;
}

// A clock that returns the readings it is given, then keeps returning the last one
// plus one per call.
std::vector<uint64_t> gReadings;
// Keeps counting past the end of the list, so it is also the number of times the clock was read.
size_t gNextReading;
// gReadings must not be empty, because the last reading is the base once the list is used up.
uint64_t scriptedClock()
{
    if (gNextReading < gReadings.size())
        return gReadings[gNextReading++];
    // The increment comes first: after 1002 readings of 7000, call 1003 returns 7000 + (1003 -
    // 1002) = 7001.
    return gReadings.back() + (++gNextReading - gReadings.size());
}

} // namespace

TEST(UUID, TextFormIsLowerCaseWithoutBraces)
{
    UUID id = UUID::literal("{2D831560-3F45-11DB-8C45-000D93B8A9CC}");
    EXPECT_EQ(0x2D831560u, id.data1);
    EXPECT_EQ(0x3F45u, id.data2);
    EXPECT_EQ(0x11DBu, id.data3);
    // data4 holds single bytes in the order of the text, from 8C to CC.
    EXPECT_EQ(0x8C, id.data4[0]);
    EXPECT_EQ(0xCC, id.data4[7]);
    EXPECT_EQ("2d831560-3f45-11db-8c45-000d93b8a9cc", text(id));
    EXPECT_STREQ("2d831560-3f45-11db-8c45-000d93b8a9cc", id.toString().utf8());
    EXPECT_EQ("00000000-0000-0000-0000-000000000000", text(UUID::Null));
    EXPECT_TRUE(UUID::Null.isNull());
}

TEST(UUID, DecodeReadsTheTextFormAndRejectsOthers)
{
    UUID id;
    EXPECT_EQ(ZUtils::kSuccess, id.decode("2D831560-3F45-11DB-8C45-000D93B8A9CC"));
    EXPECT_EQ(UUID::literal("2d831560-3f45-11db-8c45-000d93b8a9cc"), id);
    UUID again;
    EXPECT_EQ(ZUtils::kSuccess, again.decode(text(id).c_str()));
    EXPECT_EQ(id, again);

    for (const char* bad : {"{2d831560-3f45-11db-8c45-000d93b8a9cc}", "2d831560-3f45-11db-8c45", "", "not an id"}) {
        // Starts from a valid identifier, so that a null result shows that decode cleared it
        // rather than left it alone.
        UUID parsed = id;
        EXPECT_EQ(ZUtils::kFailure, parsed.decode(bad)) << bad;
        EXPECT_TRUE(parsed.isNull()) << bad;
    }
    UUID fromNull = id;
    EXPECT_EQ(ZUtils::kFailure, fromNull.decode(nullptr));
    EXPECT_TRUE(fromNull.isNull());
}

// Texts beside the canonical form decode as the format "%x-%x-%x-%02x%02x-%02x..." reads
// them: digits of either case, shorter groups, a short last pair, anything after. The
// canonical reader takes only 8-4-4-4-12 digits (anything after left unread) and leaves
// the identifier alone when it refuses a text.
TEST(UUID, DecodeReadsWhatTheTextFormatReadsAndTheCanonicalReaderLess)
{
    // Short groups are filled with zeros on the left, and a last pair of just "c" is read as 0c,
    // giving "a90c" at the end. A text is refused when a dash is not where the format expects it,
    // as after the "g" or at the space, or when the last byte is missing altogether.
    const struct {
        const char* text;
        const char* expected; // null: refused
        bool canonical;       // read by the canonical reader too
    } cases[] = {
        {"2D831560-3f45-11DB-8c45-000D93B8A9CC", "2d831560-3f45-11db-8c45-000d93b8a9cc", true},
        {"1-2-3-0405-060708090a0b", "00000001-0002-0003-0405-060708090a0b", false},
        {"2d831560-3f45-11db-8c45-000d93b8a9c", "2d831560-3f45-11db-8c45-000d93b8a90c", false},
        {"2d831560-3f45-11db-8c45-000d93b8a9ccff}", "2d831560-3f45-11db-8c45-000d93b8a9cc", true},
        {"2d83156g-3f45-11db-8c45-000d93b8a9cc", nullptr, false},
        {"2d831560-3f45-11db-8c45-000d93b8a9", nullptr, false},
        {"2d831560 3f45-11db-8c45-000d93b8a9cc", nullptr, false},
    };
    // Neither null nor equal to an expected result, so it tells a cleared identifier from an
    // untouched one.
    constexpr UUID kUntouched = UUID::literal("ffffffff-ffff-ffff-ffff-ffffffffffff");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        UUID id = kUntouched;
        if (c.expected) {
            ASSERT_EQ(ZUtils::kSuccess, id.decode(c.text));
            EXPECT_EQ(c.expected, text(id));
        } else {
            EXPECT_EQ(ZUtils::kFailure, id.decode(c.text));
            EXPECT_TRUE(id.isNull());
        }
        UUID read = kUntouched;
        ASSERT_EQ(c.canonical, ZUtils::readCanonicalUUID(c.text, read));
        // On refusal the canonical reader must leave the starting value in place, whereas decode
        // above sets the identifier to null.
        EXPECT_EQ(c.canonical ? c.expected : text(kUntouched), text(read));
    }
}

TEST(UUID, CompareOrdersFieldsAsUnsignedValues)
{
    // Compared as signed numbers, 0x80000000 would be negative and sort first.
    UUID low = UUID::literal("7fffffff-ffff-ffff-ffff-ffffffffffff");
    UUID high = UUID::literal("80000000-0000-0000-0000-000000000000");
    EXPECT_EQ(-1, ZUtils::compare(low, high));
    EXPECT_EQ(1, ZUtils::compare(high, low));
    EXPECT_EQ(0, ZUtils::compare(high, high));
    EXPECT_TRUE(low < high);
    // Later fields decide only when the earlier ones are equal.
    EXPECT_EQ(-1, ZUtils::compare(UUID::literal("00000001-0002-8000-0000-000000000000"),
                                  UUID::literal("00000001-0003-0000-0000-000000000000")));
    // Only the last byte differs; as a signed byte 0xff would be -1 and sort below 0x01.
    EXPECT_EQ(1, ZUtils::compare(UUID::literal("00000001-0002-0003-0000-0000000000ff"),
                                 UUID::literal("00000001-0002-0003-0000-000000000001")));
}

TEST(UUID, NetworkOrderSwapsTheFirstThreeFields)
{
    // The digits are chosen so that in network order byte i has the value i * 0x11. A
    // little-endian machine holds data1 as 33 22 11 00 before the swap.
    UUID id = UUID::literal("00112233-4455-6677-8899-aabbccddeeff");
    id.toNetwork();
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&id);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(i * 0x11, bytes[i]);
    // The swap happens in place, so the fields do not hold their normal values until this call
    // restores them.
    id.fromNetwork();
    EXPECT_EQ(UUID::literal("00112233-4455-6677-8899-aabbccddeeff"), id);
}

TEST(UUID, NameBasedIdentifiersMatchKnownValues)
{
    struct Case {
        UUID space;
        const char* name;
        const char* expected;
    };
    // A name-based identifier depends only on namespace and name, so fixed results can be
    // expected. An empty name is accepted too.
    const Case cases[] = {
        {kDnsNamespace, "python.org", "6fa459ea-ee8a-3ca4-894e-db77e160355e"},
        {kDnsNamespace, "www.widgets.com", "3d813cbb-47fb-32ba-91df-831e1593ac29"},
        {kUrlNamespace, "http://example.com/", "773536a8-4b7b-383d-9106-697d4d366254"},
        {kDnsNamespace, "", "c87ee674-4ddc-3efe-a74e-dfe25da5d7b3"},
    };
    for (const Case& c : cases) {
        UUID id;
        EXPECT_EQ(ZUtils::kSuccess, id.createNameBased(c.space, c.name));
        EXPECT_EQ(c.expected, text(id)) << c.name;
        EXPECT_EQ(3, version(id));
        EXPECT_EQ(2, variant(id));
    }
    // A long name spans several hash blocks and stays deterministic.
    std::string longName(1000, 'n');
    UUID first;
    UUID second;
    // Only equality is checked: the same input has to give the same identifier when the hash runs
    // over more than one block.
    first.createNameBased(kDnsNamespace, longName.c_str());
    second.createNameBased(kDnsNamespace, longName.c_str());
    EXPECT_EQ(first, second);
}

TEST(UUID, RandomIdentifiersCarryVersionFour)
{
    UUID ids[8];
    // An assertion, since the checks below are pointless if the array was not filled.
    ASSERT_EQ(ZUtils::kSuccess, UUID::generateRandom(ids, 8));
    for (const UUID& id : ids) {
        EXPECT_EQ(4, version(id));
        EXPECT_EQ(2, variant(id));
    }
    EXPECT_NE(ids[0], ids[1]);
    UUID one;
    ASSERT_EQ(ZUtils::kSuccess, one.createRandom());
    EXPECT_EQ(4, version(one));
}

TEST(UUID, TimeBasedIdentifiersIncreaseAndUseARandomMulticastNode)
{
    // All fifty come from one call. In data4 the first two bytes are the variant and clock
    // sequence and the other six the node, so within the call only the timestamp tells the
    // identifiers apart.
    UUID ids[50];
    ASSERT_EQ(ZUtils::kSuccess, UUID::generateTimeBased(ids, 50));
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(1, version(ids[i]));
        EXPECT_EQ(2, variant(ids[i]));
        // Addresses of real network cards have this bit clear, so a random node with the bit set
        // cannot coincide with one.
        EXPECT_EQ(1, ids[i].data4[2] & 0x01) << "multicast bit of the random node";
        EXPECT_EQ(0, memcmp(ids[0].data4, ids[i].data4, 8)) << "one clock sequence and node per call";
        if (i > 0) {
            EXPECT_GT(ZUtils::timestampOf(ids[i]), ZUtils::timestampOf(ids[i - 1]));
        }
    }
    // The timestamp counts 100-nanosecond intervals since 1582-10-15: now is after 2020.
    EXPECT_GT(ZUtils::timestampOf(ids[0]), 0x01B21DD213814000ull + 1577836800ull * 10000000ull);

    UUID single;
    ASSERT_EQ(ZUtils::kSuccess, single.create());
    EXPECT_EQ(1, version(single));
    // Starts at data4 + 2 to leave the clock sequence out; only the node has to match across
    // calls.
    EXPECT_EQ(0, memcmp(ids[0].data4 + 2, single.data4 + 2, 6)) << "the node is kept for the process";
    // Timestamps also go on rising from one call to the next.
    EXPECT_GT(ZUtils::timestampOf(single), ZUtils::timestampOf(ids[49]));
}

TEST(UUIDClock, ReadingsThatRepeatAdvanceByOne)
{
    // The repeats of 500 are issued as 501 and 502. Reading 501 is then newer than the last
    // reading but not than the last issued value, so 503 follows; 900 is ahead of both and is used
    // as it is.
    gReadings = {500, 500, 500, 501, 900};
    gNextReading = 0;
    ZUtils::UUIDTimestamps timestamps(&scriptedClock);
    EXPECT_EQ(500u, timestamps.next());
    EXPECT_EQ(501u, timestamps.next());
    EXPECT_EQ(502u, timestamps.next());
    // The clock reads 501, which was issued already: never repeat a timestamp.
    EXPECT_EQ(503u, timestamps.next());
    EXPECT_EQ(900u, timestamps.next());
}

TEST(UUIDClock, OneReadingYieldsAtMost1001Timestamps)
{
    // The first 1001 calls use one reading each and issue 7000 to 8000. Call 1002 reads the last
    // 7000, may not add another step, and reads again.
    gReadings = std::vector<uint64_t>(1002, 7000);
    gNextReading = 0;
    ZUtils::UUIDTimestamps timestamps(&scriptedClock);
    for (uint64_t i = 0; i <= 1000; ++i)
        ASSERT_EQ(7000 + i, timestamps.next());
    // The next one waits until the clock moves (reading 7000 once more, then 7001),
    // and goes on from the last issued timestamp.
    EXPECT_EQ(8001u, timestamps.next());
    // 1001 readings for the first calls and two for the waiting one, which shows that the wait
    // ends at the first changed reading.
    EXPECT_EQ(1003u, gNextReading);
}

TEST(UUIDClock, ClockSetBackStartsFromTheReading)
{
    // 4000 is below the previous reading, so the clock was set back and is followed, not treated
    // as a repeat. Timestamps alone may then occur twice, which is why the clock sequence tested
    // below has to step.
    gReadings = {10000, 10000, 4000};
    gNextReading = 0;
    ZUtils::UUIDTimestamps timestamps(&scriptedClock);
    EXPECT_EQ(10000u, timestamps.next());
    EXPECT_EQ(10001u, timestamps.next());
    EXPECT_EQ(4000u, timestamps.next());
}

TEST(UUIDClock, ClockSequenceContinuesFromTheRememberedIdentifier)
{
    const uint8_t node[6] = {0x01, 2, 3, 4, 5, 6};
    UUID last{};
    // A 60-bit timestamp, split over three fields: data1 gets 0x789ABCDE, data2 0x3456, and data3
    // the top 0x012 with version 1 in front, 0x1012.
    uint64_t lastTime = 0x0123456789ABCDEull;
    last.data1 = static_cast<uint32_t>(lastTime);
    last.data2 = static_cast<uint16_t>(lastTime >> 32);
    last.data3 = static_cast<uint16_t>(((lastTime >> 48) & 0x0FFF) | 0x1000);
    // 0x85 is the variant bits 10 followed by the upper six bits of the sequence; the low byte
    // 0xFF makes the next step carry.
    last.data4[0] = 0x85;
    last.data4[1] = 0xFF;
    memcpy(last.data4 + 2, node, 6);
    // Confirms that the fields filled by hand are laid out as timestampOf reads them, which the
    // cases below rely on.
    ASSERT_EQ(lastTime, ZUtils::timestampOf(last));

    uint8_t high = 0;
    uint8_t low = 0;
    // Made later on the same node: the sequence is kept.
    ASSERT_TRUE(ZUtils::continueClockSequence(last, lastTime + 1, node, high, low));
    EXPECT_EQ(0x85, high);
    EXPECT_EQ(0xFF, low);
    // The clock was set back (or stands still): the sequence steps, carrying into the high byte.
    ASSERT_TRUE(ZUtils::continueClockSequence(last, lastTime - 5, node, high, low));
    EXPECT_EQ(0x86, high);
    EXPECT_EQ(0x00, low);
    // With 0xBF and 0xFF all 14 sequence bits are set, so the step wraps to zero. An equal
    // timestamp counts as not later and steps as well.
    last.data4[0] = 0xBF;
    ASSERT_TRUE(ZUtils::continueClockSequence(last, lastTime, node, high, low));
    EXPECT_EQ(0x80, high); // the variant bits stay 10
    // Another node: a fresh random sequence is needed.
    const uint8_t otherNode[6] = {0x03, 2, 3, 4, 5, 6};
    // A false result means that nothing could be continued, even though the timestamp is later and
    // only the first node byte differs.
    EXPECT_FALSE(ZUtils::continueClockSequence(last, lastTime + 1, otherNode, high, low));
}
