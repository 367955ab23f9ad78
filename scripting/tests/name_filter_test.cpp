#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class/NameFilter.h"

namespace {

using ZScripting::NameFilter;

// Every name added is answered "may hold", whatever its length or characters; an empty
// filter holds none.
TEST(NameFilter, HoldsEveryNameAdded)
{
    const std::vector<std::string> names = {"",
                                            "a",
                                            "_sizeof",
                                            "__hash",
                                            "`[]",
                                            "`->=",
                                            "create",
                                            "k",
                                            "key",
                                            "key9",
                                            "key99999",
                                            std::string(300, 'x'),
                                            "\xC3\xA9t\xC3\xA9"};
    NameFilter empty;
    NameFilter filter;
    for (const std::string& name : names) {
        EXPECT_FALSE(empty.mayHold(name)) << name;
        filter.add(name);
    }
    for (const std::string& name : names)
        EXPECT_TRUE(filter.mayHold(name)) << name;
}

// The filter of a type's few member names turns away nearly all of the text keys a
// mapping is read with, so that their look-ups skip the member tables.
TEST(NameFilter, TurnsAwayMostOtherNames)
{
    NameFilter filter;
    for (const char* name : {"_sizeof", "_indices", "_values", "__hash", "`[]", "`[]=", "`==", "`+", "cast"})
        filter.add(name);
    int turnedAway = 0;
    for (int i = 0; i < 1000; ++i)
        turnedAway += filter.mayHold("key" + std::to_string(i)) ? 0 : 1;
    EXPECT_GT(turnedAway, 900);
}

} // namespace
