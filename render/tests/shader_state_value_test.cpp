// Shader state values: stored and read back through both codecs, the bool kind without
// a range, unknown versions refused, and the phase collector's enumeration.
#include <gtest/gtest.h>

#include <string>

#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/Shader.h"
#include "zrender/ShaderStateValue.h"
#include "ztest/LogRecorder.h"
#include "ztest/Queried.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using ZTest::as;
using ZUtils::Ptr;

// Writes the object as a stream's root through a codec of the class and reads it back;
// `bytes` receives what was written.
Ptr<ZIO::Persistent> roundTrip(ZUtils::Unknown* object, const ZUtils::UUID& codecClass, std::string& bytes)
{
    // An object without the Persistent interface gives a null pointer and leaves `bytes` as it
    // was, because the codec is reached only once the query has succeeded.
    Ptr<ZIO::Persistent> stored;
    return ZUtils::succeeded(stored.query(object)) ? ZIOTest::roundTrip(stored.get(), codecClass, &bytes) : nullptr;
}

TEST(ShaderStateValue, NumberValuesKeepStateIndexDefaultAndRangeThroughBothCodecs)
{
    uint32_t shininess = ZUtils::CSymbolManager()->intern("testShininess");
    ZRender::CIntStateValue count;
    ZRender::CFloatStateValue power;
    ASSERT_TRUE(count && power);
    // The default lies outside the range and is kept as given.
    as<ZRender::ShaderState>(count.get())->setState(shininess);
    // The index is not zero, so a codec that dropped it and left a zero behind would be caught.
    as<ZRender::ShaderState>(count.get())->setIndex(3);
    count->setDefault(40);
    count->setMinimum(-5);
    count->setMaximum(10);
    as<ZRender::ShaderState>(power.get())->setState(shininess);
    // 0.25, 0.125 and 64 are powers of two and exact in binary, so the values read back can be
    // compared with EXPECT_EQ, even after passing through XML text.
    power->setDefault(0.25f);
    power->setMinimum(0.125f);
    power->setMaximum(64.0f);

    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        std::string bytes;
        auto readCount = as<ZRender::IntValue>(roundTrip(count.get(), codec, bytes).get());
        ASSERT_TRUE(readCount);
        EXPECT_EQ(as<ZRender::ShaderState>(readCount.get())->getState(), shininess);
        EXPECT_EQ(as<ZRender::ShaderState>(readCount.get())->getIndex(), 3u);
        EXPECT_EQ(readCount->getDefault(), 40);
        EXPECT_EQ(readCount->getMinimum(), -5);
        EXPECT_EQ(readCount->getMaximum(), 10);

        auto readPower = as<ZRender::FloatValue>(roundTrip(power.get(), codec, bytes).get());
        ASSERT_TRUE(readPower);
        EXPECT_EQ(readPower->getDefault(), 0.25f);
        EXPECT_EQ(readPower->getMinimum(), 0.125f);
        EXPECT_EQ(readPower->getMaximum(), 64.0f);
    }
}

TEST(ShaderStateValue, BoolValueStoresNoRange)
{
    ZRender::CBoolStateValue flag;
    ASSERT_TRUE(flag);
    flag->setDefault(true);
    std::string bytes;
    // The XML codec is used because it writes field names as text, which the searches below depend
    // on.
    auto read = as<ZRender::BoolValue>(roundTrip(flag.get(), ZIO::CXMLCodec::kCLSID, bytes).get());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->getDefault());
    // Finding "default" first shows that field names do appear in the text, so the missing "min"
    // and "max" mean something. These are substring searches over the whole output: a new field or
    // class name containing either one would fail them too.
    EXPECT_NE(bytes.find("default"), std::string::npos);
    EXPECT_EQ(bytes.find("min"), std::string::npos);
    EXPECT_EQ(bytes.find("max"), std::string::npos);
}

TEST(ShaderStateValue, OtherVersionsAreNotSupported)
{
    ZRender::CFloatStateValue value;
    auto stored = as<ZIO::Persistent>(value.get());
    ZIO::CBinaryCodec codec;
    ZTest::LogRecorder log;
    // The codec has neither a read nor a write begun on it. Version 2 has to be refused by its
    // number, with one log line.
    EXPECT_EQ(stored->persist(codec.get(), 2), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

TEST(PhaseCollector, EnumeratesWhatWasAddedAndClonesFromTheStart)
{
    ZRender::CPhaseCollector phases;
    ASSERT_TRUE(phases);
    const uint32_t values[] = {0x40000, 0x50000, 0x6080000};
    ASSERT_EQ(phases->add(3, values), ZUtils::kSuccess);

    uint32_t out[4] = {};
    uint32_t fetched = 9;
    EXPECT_EQ(phases->next(2, out, &fetched), ZUtils::kSuccess);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(phases->remaining(), 1u);
    // Four are requested and one is left. kEnd marks the short batch, but the remaining value is
    // still delivered at out[0] and `fetched` says how many are valid.
    EXPECT_EQ(phases->next(4, out, &fetched), ZUtils::kEnd);
    EXPECT_EQ(fetched, 1u);
    EXPECT_EQ(out[0], 0x6080000u);

    Ptr<ZUtils::EnumUInt32> copy;
    ASSERT_EQ(phases->clone(copy.put()), ZUtils::kSuccess);
    // The source was already read to its end, yet the copy returns all three values. The count
    // pointer may be null here, where the full request is met.
    EXPECT_EQ(copy->next(3, out, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(std::vector<uint32_t>(out, out + 3), std::vector<uint32_t>(values, values + 3));

    phases->reset();
    // Skipping five of three values stops at the end, so the remaining count is 0 and does not
    // wrap below it.
    EXPECT_EQ(phases->skip(5), ZUtils::kEnd);
    EXPECT_EQ(phases->remaining(), 0u);
    // Reserving drops the values held: the reset that follows would otherwise bring the remaining
    // count back to 3.
    EXPECT_EQ(phases->reserve(0), ZUtils::kSuccess);
    phases->reset();
    EXPECT_EQ(phases->remaining(), 0u);
}

} // namespace
