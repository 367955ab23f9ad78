// The main function of an editor test program: its tests run with one QApplication and
// one editor host, as the zstudio program runs its plug-ins; and the folder of the
// programs and plug-ins the tests start and load.
//
//     int main(int argc, char** argv) { return ZStudioHostTest::runTestsOnHost(argc, argv); }
#pragma once

#include <string>

namespace ZStudioHostTest {

// Runs every test of the program with one QApplication (on Qt's offscreen platform
// unless QT_QPA_PLATFORM names another) and one editor host, which first reads the
// component registry of the file name `registry` in binFolder() when one is given (the
// test plug-ins' own). The tests' status; 1 when the registry cannot be read.
int runTestsOnHost(int argc, char** argv, const char* registry = nullptr);

// The programs' folder (Z_TEST_BIN_DIR, else ../bin beside the test program, which
// needs the QApplication).
std::string binFolder();

} // namespace ZStudioHostTest
