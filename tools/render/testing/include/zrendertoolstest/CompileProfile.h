// A shader profile text compiled into a test's database, its programs imported as
// clips, in one step:
//
//     ASSERT_TRUE(ZRenderToolsTest::compileProfile(RINGS_SHADERS "/rings-glsl.profile", shaders.get(), profile));
#pragma once

#include <gtest/gtest.h>

#include "zrender/ShaderProfile.h"
#include "zutils/Ptr.h"

namespace ZStore {
class Database;
}

namespace ZRenderToolsTest {

// Opens `shaders` read-write and compiles the profile text at `path` into it; `profile`
// is the compiled profile. A failure names the step that failed.
::testing::AssertionResult compileProfile(const char* path, ZStore::Database* shaders,
                                          ZUtils::Ptr<ZRender::ShaderProfile>& profile);

} // namespace ZRenderToolsTest
