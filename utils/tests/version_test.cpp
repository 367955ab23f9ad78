// Versions: the system version, new version objects, parsing and comparison.
#include <gtest/gtest.h>

#include <vector>

#include "zutils/Version.h"

#include "ComponentTestSupport.h"
#include "VersionImpl.h"

namespace {

using ComponentTest::RaisedCodes;
using ZUtils::Ptr;
using ZUtils::Result;
using ZUtils::Version;
using ZUtils::VersionImpl;

// A version object owned by the test.
Ptr<Version> made(VersionImpl* version)
{
    Ptr<Version> held;
    held.attach(version);
    return held;
}

Ptr<Version> parsed(const char* text)
{
    return made(new (ZUtils::CAllocator::theAllocator()) VersionImpl(text));
}

Ptr<Version> numbered(int major, int minor, int revision, int build)
{
    return made(new (ZUtils::CAllocator::theAllocator()) VersionImpl(major, minor, revision, build));
}

TEST(Version, SystemVersionIsFixed)
{
    ZUtils::CSystemVersion system;
    ASSERT_TRUE(system);
    EXPECT_STREQ(system->text(), "2.3.0.249");
    EXPECT_EQ(system->major(), 2);
    EXPECT_EQ(system->minor(), 3);
    EXPECT_EQ(system->revision(), 0);
    EXPECT_EQ(system->build(), 249);
    EXPECT_EQ(system->set(9, 9, 9, 9), ZUtils::kFailure);
    EXPECT_STREQ(system->text(), "2.3.0.249");
    EXPECT_EQ(system->build(), 249);
    ZUtils::CSystemVersion again;
    EXPECT_EQ(again.get(), system.get());
}

TEST(Version, NewVersionStartsAtZeroAndSetRebuildsTheText)
{
    ZUtils::CVersion version;
    ASSERT_TRUE(version);
    EXPECT_STREQ(version->text(), "0.0.0.0");
    EXPECT_EQ(version->set(1, 2, 3, 4), ZUtils::kSuccess);
    EXPECT_STREQ(version->text(), "1.2.3.4");
    EXPECT_EQ(version->build(), 4);
    ZUtils::CVersion other;
    EXPECT_NE(other.get(), version.get());
    EXPECT_STREQ(other->text(), "0.0.0.0");
}

TEST(Version, ParsingTakesUpToFourNumbers)
{
    struct Case {
        const char* text;
        int numbers[4];
        bool raises;
    };
    const Case cases[] = {
        {"2.3.0.249", {2, 3, 0, 249}, false}, {"1.2.3.4.5", {1, 2, 3, 4}, false}, {"7.x8.9.1", {7, 0, 9, 1}, false},
        {"2.3", {2, 3, 0, 0}, true},          {"", {0, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        RaisedCodes raised;
        Ptr<Version> version = parsed(c.text);
        EXPECT_STREQ(version->text(), c.text) << "the text is kept as given";
        EXPECT_EQ(version->major(), c.numbers[0]) << c.text;
        EXPECT_EQ(version->minor(), c.numbers[1]) << c.text;
        EXPECT_EQ(version->revision(), c.numbers[2]) << c.text;
        EXPECT_EQ(version->build(), c.numbers[3]) << c.text;
        EXPECT_EQ(raised.codes, c.raises ? std::vector<Result>{ZUtils::kInvalidData} : std::vector<Result>{}) << c.text;
    }
}

TEST(Version, CompareGoesFromMajorToBuildUnsigned)
{
    ZUtils::CSystemVersion system;
    struct Case {
        int numbers[4];
        int expected; // system compared with these
    };
    const Case cases[] = {
        {{2, 10, 0, 0}, -1},  {{2, 3, 0, 249}, 0}, {{2, 3, 0, 250}, -1},
        {{1, 99, 99, 99}, 1}, {{-1, 0, 0, 0}, -1}, // 0xFFFFFFFF is the larger number
    };
    for (const Case& c : cases) {
        Ptr<Version> other = numbered(c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3]);
        EXPECT_EQ(system->compare(other.get()), c.expected) << other->text();
        EXPECT_EQ(other->compare(system.get()), -c.expected) << other->text();
    }
}

TEST(Version, VersionObjectsRefuseAggregation)
{
    Ptr<Version> version = parsed("1.0.0.0");
    Ptr<Version> inner;
    ComponentTest::RaisedCodes raised;
    EXPECT_EQ(inner.create(ZUtils::CVersion::kCLSID, version.get()), ZUtils::kNoAggregation);
    EXPECT_EQ(inner.create(ZUtils::CSystemVersion::kCLSID, version.get()), ZUtils::kNoAggregation);
    EXPECT_FALSE(inner);
}

} // namespace
