// The engine kit's scheme ("zsdk:") pointed at a folder of the test's in place of the
// kit: what a test of the files a kit lacks starts from. The scheme stays pointed there.
//
//     ZTest::TempFolder kit;
//     ASSERT_NO_FATAL_FAILURE(ZIOTest::pointKitAt(kit.path()));
#pragma once

#include <string>

namespace ZIOTest {

// A step that fails fails the test.
void pointKitAt(const std::string& folder);

} // namespace ZIOTest
