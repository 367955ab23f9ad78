/*
 * Swaps the handler registered for "zsdk" for a plain alias to the folder.
 */
#include "ziotest/KitFolder.h"

#include <gtest/gtest.h>

#include "zio/AliasProtocol.h"
#include "zio/URIManager.h"
#include "zutils/Ptr.h"

namespace ZIOTest {

void pointKitAt(const std::string& folder)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::ZSDKProtocol> zsdk(ZIO::ZSDKProtocol::kCLSID);
    ASSERT_TRUE(uris && zsdk);
    // The present handler is removed first, leaving the scheme free for the alias.
    ASSERT_EQ(uris->unregisterHandler("zsdk", uris->getHandler("zsdk")), ZUtils::kSuccess);
    ASSERT_EQ(uris->addAlias("zsdk", folder.c_str()), ZUtils::kSuccess);
}

} // namespace ZIOTest
