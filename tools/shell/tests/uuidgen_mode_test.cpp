// The mode "uuidgen" in the shell host: new, random, given and name-based
// identifiers in the three printed forms, and the options it refuses together.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "ztest/TestSupport.h"

namespace {

// The options are a copy, so putting the mode in front does not change the caller's list.
ZTest::HostRun uuidgen(std::vector<std::string> options)
{
    ZTest::TempFolder folder;
    options.insert(options.begin(), "--mode=uuidgen");
    return ZTest::runShellHost(folder.path(), options);
}

// Matches one identifier in lower-case hexadecimal: 32 digits and 4 hyphens, 36 characters in all.
// It has no anchors, so it can be joined into longer patterns for regex_match, which has to cover
// the whole output.
const std::string kText = "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}";

TEST(UUIDGenMode, PrintsNewIdentifiersOnePerLine)
{
    struct Case {
        std::vector<std::string> options;
        int lines;
        char version;
    };
    // A count of zero or below prints nothing and is no error. The version of those two cases is
    // never compared, because the loop over the lines does not run.
    for (const Case& c :
         {Case{{}, 1, '1'}, Case{{"-n3", "-r"}, 3, '4'}, Case{{"-n0"}, 0, '1'}, Case{{"-n-2"}, 0, '1'}}) {
        ZTest::HostRun run = uuidgen(c.options);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        // Repeats the pattern once per expected line. For no lines it stays empty, and then only
        // an empty output matches.
        std::string pattern;
        for (int i = 0; i < c.lines; ++i)
            pattern += kText + "\n";
        EXPECT_TRUE(std::regex_match(run.output, std::regex(pattern))) << run.output;
        // A line takes 37 characters with its newline, and the version digit opens the third group
        // at offset 8 + 1 + 4 + 1 = 14. For the third line that is 2 * 37 + 14 = 88.
        for (int i = 0; i < c.lines; ++i)
            EXPECT_EQ(run.output[i * 37 + 14], c.version) << run.output;
    }
}

TEST(UUIDGenMode, PrintsStructInitialisers)
{
    ZTest::HostRun run = uuidgen({"-s", "-n2"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Braces and asterisks are escaped because they have a meaning in a regular expression. The
    // last two groups of the identifier appear as eight single bytes, seven of them followed by a
    // comma.
    const std::string one = "ZUtils::UUID NAME = \\{\n    /\\* " + kText +
                            " \\*/\n    0x[0-9a-f]{8},\n    0x[0-9a-f]{4},\n    0x[0-9a-f]{4},\n"
                            "    \\{(0x[0-9a-f]{2}, ){7}0x[0-9a-f]{2}\\}\n\\};\n";
    // Matching the pattern twice in a row shows that nothing is printed between two initialisers.
    EXPECT_TRUE(std::regex_match(run.output, std::regex(one + one))) << run.output;

    // With a given identifier the output is fully known and can be compared as text: the groups
    // 8c45 and 000d93b8a9cc become the bytes 0x8c, 0x45, 0x00 and so on.
    run = uuidgen({"-s", "-u2d831560-3f45-11db-8c45-000d93b8a9cc"});
    EXPECT_EQ(run.output, "ZUtils::UUID NAME = {\n"
                          "    /* 2d831560-3f45-11db-8c45-000d93b8a9cc */\n"
                          "    0x2d831560,\n"
                          "    0x3f45,\n"
                          "    0x11db,\n"
                          "    {0x8c, 0x45, 0x00, 0x0d, 0x93, 0xb8, 0xa9, 0xcc}\n"
                          "};\n");
    // Upper-case input is printed in lower case, and a word that is no identifier still gives an
    // entry, the null identifier. The comma separates the two.
    run = uuidgen({"-c", "-u2D831560-3F45-11DB-8C45-000D93B8A9CC,nonsense"});
    EXPECT_EQ(run.output, "ZUtils::UUID NAME::ID = {\n"
                          "    // 2d831560-3f45-11db-8c45-000d93b8a9cc\n"
                          "    0x2d831560, 0x3f45, 0x11db,\n"
                          "    {0x8c, 0x45, 0x00, 0x0d, 0x93, 0xb8, 0xa9, 0xcc}\n"
                          "};\n"
                          "ZUtils::UUID NAME::ID = {\n"
                          "    // 00000000-0000-0000-0000-000000000000\n"
                          "    0x00000000, 0x0000, 0x0000,\n"
                          "    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}\n"
                          "};\n");
}

TEST(UUIDGenMode, NameBasedIdentifiersDependOnlyOnNamespaceAndName)
{
    const std::string space = "-N6ba7b810-9dad-11d1-80b4-00c04fd430c8";
    ZTest::HostRun first = uuidgen({space, "--names=www.example.com,other"});
    // The second run leaves out "other", so equal first lines show that neither the run nor the
    // other names in the list affect the result.
    ZTest::HostRun again = uuidgen({space, "--names=www.example.com"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    // The version 3 identifier of "www.example.com" in the DNS namespace.
    EXPECT_EQ(first.output.substr(0, 37), "5df41881-3aed-3515-88a7-2f4a814cf09e\n");
    EXPECT_TRUE(std::regex_match(first.output, std::regex(kText + "\n" + kText + "\n"))) << first.output;
    EXPECT_EQ(again.output, first.output.substr(0, 37));
    // Labelled with the name; without a namespace the null identifier is used.
    ZTest::HostRun labelled = uuidgen({"-s", "--names=thing"});
    // rfind with position 0 can match only at the start, which makes it a test for a prefix.
    EXPECT_EQ(labelled.output.rfind("ZUtils::UUID thing = {\n", 0), 0u) << labelled.output;
    // The same name without the namespace has to give another identifier.
    EXPECT_NE(uuidgen({"--names=www.example.com"}).output, first.output.substr(0, 37));
}

TEST(UUIDGenMode, RefusesConflictingOptions)
{
    // Each entry is a pair that may not be combined, and both words go into the failure text. The
    // first entry spells out its type because the list takes its element type from it.
    for (const std::vector<std::string>& options : {std::vector<std::string>{"-s", "-c"},
                                                    {"-r", "-uabc"},
                                                    {"-uabc", "-n2"},
                                                    {"-uabc", "--names=x"},
                                                    {"--names=x", "-n2"}}) {
        ZTest::HostRun run = uuidgen(options);
        EXPECT_EQ(run.exitCode, 2) << options[0] << " " << options[1] << run.output;
        EXPECT_NE(run.output.find("Only one of "), std::string::npos) << run.output;
    }
}

} // namespace
