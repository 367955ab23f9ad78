/*
 * Asks for the object's stored form and tries each version on it.
 */
#include "ziotest/StoredVersions.h"

#include <gtest/gtest.h>

#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "zutils/Ptr.h"

namespace ZIOTest {

void expectVersionsRefused(ZUtils::Unknown* object, std::initializer_list<uint32_t> versions)
{
    ZUtils::Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(object), ZUtils::kSuccess);
    // The codec is never begun on a stream, so a version has to be refused before any field is
    // coded.
    ZIO::CBinaryCodec codec;
    for (uint32_t version : versions)
        EXPECT_EQ(stored->persist(codec.get(), version), ZUtils::kFailure) << "version " << version;
}

} // namespace ZIOTest
