// The named single-instance lock: one holder at a time, released with its holder, its
// file in the runtime folder (the cache folder without one), a symbolic link refused.
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "zinstancelock/InstanceLock.h"
#include "ztest/TestSupport.h"

namespace {

using ScopedVariable = ZTest::ScopedEnvironment;

TEST(InstanceLock, OneHolderAtATimeUntilItLetsGo)
{
    ZTest::TempFolder runtime;
    ScopedVariable folder("XDG_RUNTIME_DIR", runtime.path());
    EXPECT_FALSE(ZInstanceLock::isHeld("TestMutex"));
    {
        ZInstanceLock::InstanceLock first("TestMutex");
        ASSERT_TRUE(first.acquired());
        EXPECT_TRUE(ZInstanceLock::isHeld("TestMutex"));
        ZInstanceLock::InstanceLock second("TestMutex");
        EXPECT_FALSE(second.acquired());
        // Another name is another lock; asking did not take the lock.
        EXPECT_FALSE(ZInstanceLock::isHeld("OtherMutex"));
        EXPECT_TRUE(ZInstanceLock::InstanceLock("OtherMutex").acquired());
    }
    EXPECT_FALSE(ZInstanceLock::isHeld("TestMutex"));
    EXPECT_TRUE(ZInstanceLock::InstanceLock("TestMutex").acquired());
}

TEST(InstanceLock, TheFileLivesInTheRuntimeFolderElseTheCacheFolder)
{
    ZTest::TempFolder runtime, cache;
    ScopedVariable cacheFolder("XDG_CACHE_HOME", cache.path());
    {
        ScopedVariable folder("XDG_RUNTIME_DIR", runtime.path());
        EXPECT_EQ(ZInstanceLock::lockPath("M"), runtime.path() + "/M.lock");
    }
    // A relative runtime folder does not count.
    ScopedVariable folder("XDG_RUNTIME_DIR", "relative/run");
    EXPECT_EQ(ZInstanceLock::lockPath("M"), cache.path() + "/M.lock");
    ZInstanceLock::InstanceLock lock("M");
    EXPECT_TRUE(lock.acquired());
    EXPECT_EQ(access((cache.path() + "/M.lock").c_str(), F_OK), 0);
}

// A session whose runtime folder is gone is no sign of another copy: the lock falls
// back to the cache folder.
TEST(InstanceLock, AMissingRuntimeFolderFallsBackToTheCacheFolder)
{
    ZTest::TempFolder cache;
    ScopedVariable cacheFolder("XDG_CACHE_HOME", cache.path());
    ScopedVariable folder("XDG_RUNTIME_DIR", cache.path() + "/gone");
    EXPECT_EQ(ZInstanceLock::lockPath("M"), cache.path() + "/M.lock");
    ZInstanceLock::InstanceLock lock("M");
    EXPECT_TRUE(lock.acquired());
    EXPECT_FALSE(lock.heldElsewhere());
    ZInstanceLock::InstanceLock second("M");
    EXPECT_TRUE(second.heldElsewhere());
    EXPECT_EQ(second.openError(), 0);
}

// A new user's cache folder may not exist yet: it is made for the lock.
TEST(InstanceLock, AMissingCacheFolderIsMade)
{
    ZTest::TempFolder home;
    const std::string cache = home.path() + "/cache";
    ScopedVariable cacheFolder("XDG_CACHE_HOME", cache);
    ScopedVariable folder("XDG_RUNTIME_DIR", std::nullopt);
    ZInstanceLock::InstanceLock lock("M");
    EXPECT_TRUE(lock.acquired());
    EXPECT_EQ(access((cache + "/M.lock").c_str(), F_OK), 0);
}

TEST(InstanceLock, ASymbolicLinkInPlaceOfTheFileIsNotFollowed)
{
    ZTest::TempFolder runtime;
    ScopedVariable folder("XDG_RUNTIME_DIR", runtime.path());
    const std::string target = runtime.path() + "/elsewhere";
    ASSERT_EQ(symlink(target.c_str(), (runtime.path() + "/Linked.lock").c_str()), 0);
    const ZInstanceLock::InstanceLock linked("Linked");
    EXPECT_FALSE(linked.acquired());
    // Not another copy: the file could not be opened, and the reason is kept.
    EXPECT_FALSE(linked.heldElsewhere());
    EXPECT_EQ(linked.openError(), ELOOP);
    EXPECT_TRUE(ZInstanceLock::isHeld("Linked"));
    EXPECT_NE(access(target.c_str(), F_OK), 0);
}

} // namespace
