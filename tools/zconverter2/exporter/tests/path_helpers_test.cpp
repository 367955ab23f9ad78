// The path helpers of the source scene's files: relative and resolved paths, folder and
// base name, trimmed texts.
#include <gtest/gtest.h>

#include "zexporter/Helpers.h"

namespace {

TEST(PathHelpers, RelativePaths)
{
    // The base is a folder, with or without a final slash, and backslashes come out as forward
    // ones. From c:/scenes/world/inner only "c:" is shared with c:/other, hence three steps up. On
    // another drive there is no relative path, so the target is returned whole.
    const struct {
        const char* base;
        const char* target;
        const char* relative;
    } cases[] = {
        {"c:/scenes/world", "c:/scenes/world/hall.txt", "hall.txt"},
        {"c:\\scenes\\world\\", "c:\\scenes\\textures\\wood.png", "../textures/wood.png"},
        {"c:/scenes/world/inner", "c:/other/wood.png", "../../../other/wood.png"},
        {"c:/scenes", "d:/scenes/wood.png", "d:/scenes/wood.png"},
        {"/home/a/scenes", "/home/a/scenes/x/y.txt", "x/y.txt"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ZExport::relativePath(c.base, c.target).utf8(), c.relative) << c.base << " " << c.target;
}

TEST(PathHelpers, ResolvedPaths)
{
    // Each ".." takes away one folder before it. In "scenes" with "../../wood.png" the first
    // cancels "scenes" and the second is kept; the same holds beyond the root. An absolute path
    // ignores the base.
    const struct {
        const char* base;
        const char* path;
        const char* resolved;
    } cases[] = {
        {"scenes/world", "hall.txt", "scenes/world/hall.txt"},
        {"scenes/world/", "../textures\\wood.png", "scenes/textures/wood.png"},
        {"scenes", "../../wood.png", "../wood.png"},
        {"scenes/world", "c:/wood.png", "c:/wood.png"},
        {"/home/a", "/tmp/world.zml2", "/tmp/world.zml2"},
        {"/home/a", "out/../world.zml2", "/home/a/world.zml2"},
        {"/home", "../../x", "/../x"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ZExport::resolvePath(c.base, c.path).utf8(), c.resolved) << c.base << " " << c.path;
}

TEST(PathHelpers, FoldersBaseNamesAndSpaces)
{
    ZUtils::String folder, name;
    // Only the last extension is cut, so "world.v2" keeps its dot.
    ZExport::splitPath("c:\\scenes\\world.v2.zml2", &folder, &name);
    EXPECT_STREQ(folder.utf8(), "c:/scenes");
    EXPECT_STREQ(name.utf8(), "world.v2");
    // Without a folder part the result is ".", which can still be used as a path.
    ZExport::splitPath("world", &folder, &name);
    EXPECT_STREQ(folder.utf8(), ".");
    EXPECT_STREQ(name.utf8(), "world");
    EXPECT_STREQ(ZExport::trimSpaces("  a b  ").utf8(), "a b");
    EXPECT_STREQ(ZExport::trimSpaces("   ").utf8(), "");
}

} // namespace
