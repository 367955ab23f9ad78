#include <gtest/gtest.h>

#include <ctype.h>

#include <ostream>
#include <string>

#include "zio/URI.h"

namespace {

// A short name for a case in test listings: the input with everything but letters and
// digits turned into "_".
std::string caseName(const char* text)
{
    std::string name = text && *text ? text : "empty";
    for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

struct ParseCase {
    const char* input;
    const char* text;
    const char* scheme;
    const char* schemeSpecific;
    const char* authority;
    const char* path;
    const char* directory;
    const char* fileName;
    const char* extension;
};

void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << caseName(c.input);
}

class URIParse : public testing::TestWithParam<ParseCase> {};

TEST_P(URIParse, TakesTheTextApart)
{
    const ParseCase& c = GetParam();
    ZIO::URI uri(c.input);
    EXPECT_STREQ(uri.getText(), c.text);
    EXPECT_STREQ(uri.getScheme(), c.scheme);
    EXPECT_STREQ(uri.getSchemeSpecificPart(), c.schemeSpecific);
    EXPECT_STREQ(uri.getAuthority(), c.authority);
    EXPECT_STREQ(uri.getPath(), c.path);
    EXPECT_STREQ(uri.getDirectory(), c.directory);
    EXPECT_STREQ(uri.getFileName(), c.fileName);
    EXPECT_STREQ(uri.getExtension(), c.extension);
}

INSTANTIATE_TEST_SUITE_P(
    Table, URIParse,
    testing::Values(
        // Drive paths: "\" becomes "/", "#" stays in the path.
        ParseCase{"C:\\data\\x#1.z2", "file:///C:/data/x#1.z2", "file", "///C:/data/x#1.z2", "", "C:/data/x#1.z2",
                  "C:/data/", "x#1", ".z2"},
        ParseCase{"file:///C:/data/x.z2", "file:///C:/data/x.z2", "file", "///C:/data/x.z2", "", "C:/data/x.z2",
                  "C:/data/", "x", ".z2"},
        ParseCase{"file://localhost/C:/x", "file://localhost/C:/x", "file", "//localhost/C:/x", "localhost", "C:/x",
                  "C:/", "x", ""},
        // POSIX paths stay absolute; relative paths stay relative.
        ParseCase{"/usr/share/x.txt", "file:///usr/share/x.txt", "file", "///usr/share/x.txt", "", "/usr/share/x.txt",
                  "/usr/share/", "x", ".txt"},
        ParseCase{"file:///usr/x", "file:///usr/x", "file", "///usr/x", "", "/usr/x", "/usr/", "x", ""},
        ParseCase{"data/x", "file:data/x", "file", "data/x", "", "data/x", "data/", "x", ""},
        ParseCase{"file:data/x", "file:data/x", "file", "data/x", "", "data/x", "data/", "x", ""},
        // Too short for a drive path, or "//" after the letter: a one-letter scheme.
        ParseCase{"C:", "C:", "C", "", "", "", "", "", ""},
        ParseCase{"c://host/x", "c://host/x", "c", "//host/x", "host", "/x", "/", "x", ""},
        // Generic schemes keep "?" in the path and do not split the authority.
        ParseCase{"root:/data/ui.z2", "root:/data/ui.z2", "root", "/data/ui.z2", "", "/data/ui.z2", "/data/", "ui",
                  ".z2"},
        ParseCase{"x://a", "x://a", "x", "//a", "", "a", "", "a", ""},
        ParseCase{"root:a?b=1", "root:a?b=1", "root", "a?b=1", "", "a?b=1", "", "a?b=1", ""},
        ParseCase{"root:a#", "root:a", "root", "a", "", "a", "", "a", ""},
        ParseCase{"zsdk:/x.gz.z2", "zsdk:/x.gz.z2", "zsdk", "/x.gz.z2", "", "/x.gz.z2", "/", "x.gz", ".z2"},
        // Hierarchical schemes.
        ParseCase{"HTTP://host", "HTTP://host", "HTTP", "//host", "host", "", "", "", ""},
        ParseCase{"rtsp://host/x?", "rtsp://host/x?", "rtsp", "//host/x?", "host", "/x", "/", "x", ""}));

TEST(URI, NullAndEmptyTextsHaveTheSchemeNone)
{
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        ZIO::URI uri(text);
        EXPECT_STREQ(uri.getScheme(), "none");
        EXPECT_STREQ(uri.getText(), "");
        EXPECT_STREQ(uri.getPath(), "");
    }
}

TEST(URI, HierarchicalURIGivesEveryPart)
{
    const char* text = "http://joe:secret@example.com:8080/a/b.html?x=1#top";
    ZIO::URI uri(text);
    EXPECT_STREQ(uri.getText(), text);
    EXPECT_STREQ(uri.getUser(), "joe");
    EXPECT_STREQ(uri.getPassword(), "secret");
    EXPECT_STREQ(uri.getHost(), "example.com");
    EXPECT_STREQ(uri.getPort(), "8080");
    EXPECT_EQ(uri.getPortNumber(), 8080);
    EXPECT_STREQ(uri.getPath(), "/a/b.html");
    EXPECT_STREQ(uri.getQuery(), "x=1");
    EXPECT_STREQ(uri.getFragment(), "top");
    EXPECT_TRUE(uri.hasQueryPart());
    EXPECT_TRUE(uri.hasFragmentPart());
    EXPECT_STREQ(uri.getDirectory(), "/a/");
    EXPECT_STREQ(uri.getFileName(), "b");
    EXPECT_STREQ(uri.getExtension(), ".html");

    ZIO::URI userOnly("ftp://anonymous@host/x");
    EXPECT_STREQ(userOnly.getUser(), "anonymous");
    EXPECT_STREQ(userOnly.getPassword(), "");
    EXPECT_STREQ(userOnly.getHost(), "host");
    EXPECT_EQ(userOnly.getPortNumber(), 0);

    ZIO::URI noQuery("rtsp://host/x?");
    EXPECT_FALSE(noQuery.hasQueryPart());
    ZIO::URI noFragment("root:a#");
    EXPECT_FALSE(noFragment.hasFragmentPart());
}

TEST(URI, CopiesKeepEveryPart)
{
    ZIO::URI original("http://h:1/a.b?q#f");
    ZIO::URI copy;
    copy = original;
    ZIO::URI constructed(original);
    for (const ZIO::URI* uri : {&copy, &constructed}) {
        EXPECT_STREQ(uri->getText(), original.getText());
        EXPECT_STREQ(uri->getQuery(), "q");
        EXPECT_TRUE(uri->hasQueryPart());
        EXPECT_TRUE(uri->hasFragmentPart());
        EXPECT_STREQ(uri->getExtension(), ".b");
    }
}

struct ResolveCase {
    const char* base;
    const char* reference;
    const char* text;
    const char* path;
};

void PrintTo(const ResolveCase& c, std::ostream* out)
{
    *out << caseName(c.base) << "__" << caseName(c.reference);
}

class URIResolve : public testing::TestWithParam<ResolveCase> {};

TEST_P(URIResolve, ResolvesAgainstTheBase)
{
    const ResolveCase& c = GetParam();
    ZIO::URI resolved(ZIO::URI(c.base), c.reference);
    EXPECT_STREQ(resolved.getText(), c.text);
    EXPECT_STREQ(resolved.getPath(), c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Table, URIResolve,
    testing::Values(ResolveCase{"root:/data/x.z2", "y.z2", "root:/data/y.z2", "/data/y.z2"},
                    ResolveCase{"root:/data/x.z2", "../y", "root:/y", "/y"},
                    ResolveCase{"root:/data/x.z2", "./a/./b/../c.txt", "root:/data/a/c.txt", "/data/a/c.txt"},
                    ResolveCase{"file:///C:/data/x.z2", "sub/y.z2", "file:///C:/data/sub/y.z2", "C:/data/sub/y.z2"},
                    ResolveCase{"/usr/share/x.txt", "y.txt", "file:///usr/share/y.txt", "/usr/share/y.txt"},
                    ResolveCase{"/usr/share/x.txt", "../lib/z", "file:///usr/lib/z", "/usr/lib/z"},
                    ResolveCase{"data/x", "y", "file:data/y", "data/y"},
                    ResolveCase{"./data/x", "y", "file:./data/y", "./data/y"},
                    ResolveCase{"root:/data/y", "//other/x", "root://other/x", "/x"},
                    ResolveCase{"rtsp://h:1/a/b", "/x", "rtsp://h:1/x", "/x"},
                    ResolveCase{"http://h/a/b.html", "c.html?x=1#top", "http://h/a/c.html?x=1#top", "/a/c.html"},
                    ResolveCase{"root:/data/x", "zsdk:/y", "zsdk:/y", "/y"},
                    ResolveCase{"root:/data/x", "D:\\y", "file:///D:/y", "D:/y"}));

TEST(URI, NormalizePathFoldsDotSegments)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/a/./b/../c", "/a/c"}, {"a/b/..", "a/"},     {"./a", "./a"},      {"../a", "../a"},
        {"a/./.", "a/"},         {"a/b/../../c", "c"}, {"/a/b/.", "/a/b/"}, {"", ""},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_STREQ(ZIO::normalizePath(input).utf8(), expected) << input;
}

TEST(URI, SplitAtTellsWhetherTheSeparatorWasFound)
{
    ZUtils::String rest("stale");
    bool found = true;
    EXPECT_STREQ(ZIO::splitAt("a#b#c", '#', rest, found).utf8(), "a");
    EXPECT_STREQ(rest.utf8(), "b#c");
    EXPECT_TRUE(found);

    EXPECT_STREQ(ZIO::splitAt("abc", '#', rest, found).utf8(), "abc");
    EXPECT_STREQ(rest.utf8(), "");
    EXPECT_FALSE(found);

    // A separator at the very end leaves the flag as it was.
    EXPECT_STREQ(ZIO::splitAt("abc#", '#', rest, found).utf8(), "abc");
    EXPECT_STREQ(rest.utf8(), "");
    EXPECT_FALSE(found);
    found = true;
    ZIO::splitAt("abc#", '#', rest, found);
    EXPECT_TRUE(found);
}

TEST(URI, RedactedURIDropsTheUserInformation)
{
    EXPECT_STREQ(ZIO::redactedURI("http://joe:secret@host:80/a?b#c").utf8(), "http://host:80/a?b#c");
    EXPECT_STREQ(ZIO::redactedURI("ftp://joe@host/x").utf8(), "ftp://host/x");
    EXPECT_STREQ(ZIO::redactedURI("http://host/a@b").utf8(), "http://host/a@b");
    EXPECT_STREQ(ZIO::redactedURI("root:/data/x").utf8(), "root:/data/x");
}

TEST(URI, ResolveWithinKeepsNamesInsideTheirBase)
{
    ZUtils::String out;
    EXPECT_EQ(ZIO::resolveWithin("root:/cache", "clips/a.z2", out), ZUtils::kSuccess);
    EXPECT_STREQ(out.utf8(), "root:/cache/clips/a.z2");
    EXPECT_EQ(ZIO::resolveWithin("root:/cache/", "sub\\b..c", out), ZUtils::kSuccess);
    EXPECT_STREQ(out.utf8(), "root:/cache/sub/b..c");

    for (const char* unsafe : {"", "../x", "a/../../x", "a\\..\\x", "/etc/passwd", "\\x", "file:///etc/passwd", "C:/x",
                               "http://h/x", ".."}) {
        out = "unchanged";
        EXPECT_EQ(ZIO::resolveWithin("root:/cache", unsafe, out), ZUtils::kInvalidData) << unsafe;
        EXPECT_STREQ(out.utf8(), "unchanged");
    }
    EXPECT_EQ(ZIO::resolveWithin("root:/cache", nullptr, out), ZUtils::kInvalidData);
}

} // namespace
