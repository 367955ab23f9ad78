#include "zstudiohosttest/WindowOnDatabase.h"

namespace ZStudioHostTest {

void WindowOnDatabaseTest::open(const char* file, Write write)
{
    path = folder / file;
    ASSERT_NO_FATAL_FAILURE(write(path));
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    window.show();
}

} // namespace ZStudioHostTest
