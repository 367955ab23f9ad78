// Stored forms written through a codec into memory and read back:
//
//     std::string bytes;
//     ZUtils::Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(object, ZIO::CXMLCodec::kCLSID, &bytes);
//     ZIOTest::readBack(damaged(bytes), ZIO::CBinaryCodec::kCLSID);   // null when refused
//     ZUtils::Ptr<ZScene::Zone> zone = ZIOTest::roundTripAs<ZScene::Zone>(original.get(), codecClass);
//
// and, for the fields of a stored form that lives inside another's, straight through
// a codec:
//
//     std::string bytes = ZIOTest::writeFields(codecClass, [&](ZIO::Codec* c) { return part.persist(c); });
//     EXPECT_EQ(ZIOTest::readFields(codecClass, bytes, [&](ZIO::Codec* c) { return copy.persist(c); }), 0);
//
// or, where the fields are checked as they are coded, through an archive:
//
//     ZIOTest::Archive archive;                          // binary codecs
//     archive.write([&](ZIO::Codec* c) { EXPECT_EQ(part.persist(c), 0); });
//     archive.read([&](ZIO::Codec* c) { EXPECT_EQ(copy.persist(c), 0); });
//
// A suite run through both codecs names its cases by codec:
//
//     INSTANTIATE_TEST_SUITE_P(Codecs, ZoneStored,
//                              ::testing::Values(ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID),
//                              ZIOTest::codecCaseName);
#pragma once

#include <stdint.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZIOTest {

using CodeFields = std::function<ZUtils::Result(ZIO::Codec*)>;

// The codec flags of a root object: written in full, read as a new object.
inline constexpr uint32_t kRootObject = 1;

// The bytes `code` writes through a new codec of the class, or "" when a step failed.
std::string writeFields(const ZUtils::UUID& codecClass, const CodeFields& code);
// What `code` gives reading the bytes through a new codec of the class (or the
// codec's failure to begin).
ZUtils::Result readFields(const ZUtils::UUID& codecClass, const std::string& bytes, const CodeFields& code);
// Writes with `write`, then reads what was written with `read`: the first failure, or
// what `read` gives. `bytes` receives what was written.
ZUtils::Result rewrite(const ZUtils::UUID& codecClass, const CodeFields& write, const CodeFields& read,
                       std::string* bytes = nullptr);
// The fields of `from` at the version written through a codec of the class and read
// into `into` at that version (both asked for their stored form): the first failure
// (kFailure when either is not stored).
ZUtils::Result persistInto(ZUtils::Unknown* from, ZUtils::Unknown* into, uint32_t version,
                           const ZUtils::UUID& codecClass = ZIO::CBinaryCodec::kCLSID);

// Writes the object as the root "root" of a stream and reads it back: the copy, or
// null when anything failed. `bytes` receives what was written.
ZUtils::Ptr<ZIO::Persistent> roundTrip(ZIO::Persistent* object, const ZUtils::UUID& codecClass,
                                       std::string* bytes = nullptr, uint32_t flags = kRootObject);
// The same for an object held by any of its interfaces, the copy held as I: null,
// failing the test, when the object has no stored form, a step fails or the copy does
// not offer I.
template <class I>
ZUtils::Ptr<I> roundTripAs(ZUtils::Unknown* object, const ZUtils::UUID& codecClass)
{
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ZUtils::Ptr<I> copy;
    EXPECT_EQ(persistent.query(object), ZUtils::kSuccess) << "the object has no stored form";
    if (!persistent)
        return copy;
    ZUtils::Ptr<ZIO::Persistent> read = roundTrip(persistent.get(), codecClass);
    EXPECT_TRUE(read) << "the stored form did not read back";
    if (read) {
        EXPECT_EQ(copy.query(read.get()), ZUtils::kSuccess) << "the copy does not offer the interface";
    }
    return copy;
}
// The root object read from the bytes (null on failure).
ZUtils::Ptr<ZIO::Persistent> readBack(const std::string& bytes, const ZUtils::UUID& codecClass,
                                      uint32_t flags = kRootObject);

// "Binary" for the binary codec's class, "XML" for the other.
std::string codecCaseName(const ::testing::TestParamInfo<ZUtils::UUID>& info);

// Writes through one codec of the class and reads what was written through another;
// a codec step that fails (beginning, ending) fails the test.
class Archive {
public:
    using Code = std::function<void(ZIO::Codec*)>;

    explicit Archive(const ZUtils::UUID& codecClass = ZIO::CBinaryCodec::kCLSID) : mCodecClass(codecClass) {}

    void write(const Code& code);
    // Reads the bytes the last write wrote.
    void read(const Code& code);

private:
    ZUtils::UUID mCodecClass;
    std::string mBytes;
};

} // namespace ZIOTest
