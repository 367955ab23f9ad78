// String-table markers: known names replaced by the table's text, unknown ones by the
// missing-entry text, replacements never scanned again, an unclosed marker left alone.
#include <gtest/gtest.h>

#include "zscenerenderables/StringMarkers.h"
#include "zutils/StringTable.h"
#include "zutils/Symbol.h"

namespace {

// Each case passes only a text to replaceStringMarkers, which takes no table, so the entries added
// here must be in the table that it looks up itself.
TEST(StringMarkers, MarkersTakeTheirStringTableTexts)
{
    ZUtils::CSymbolManager symbols;
    ZUtils::CStringTable table;
    ASSERT_TRUE(symbols && table);
    table->add("markers test", symbols->intern("MarkerGreeting"), "Hello, world");
    // This entry's text is itself a marker. The result must still show that inner marker; a second
    // scan would turn it into "Hello, world".
    table->add("markers test", symbols->intern("MarkerLoop"), "<!<MarkerGreeting>!>");
    table->add("markers test", symbols->intern("MarkerEmpty"), "");

    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"plain", "plain"},
        {"<!<MarkerGreeting>!>!", "Hello, world!"},
        {"<!<MarkerGreeting>!> <!<MarkerNoSuchName>!> <!<MarkerGreeting>!>",
         "Hello, world Missing entry for string 'MarkerNoSuchName' Hello, world"},
        {"a<!<MarkerEmpty>!>b<!<MarkerGreeting>!>", "abHello, world"},
        {"<!<MarkerLoop>!>", "<!<MarkerGreeting>!>"},
        {"<!<MarkerGreeting>!> <!<MarkerGreeting", "Hello, world <!<MarkerGreeting"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ZScene::replaceStringMarkers(c.text).utf8(), c.shown) << c.text;
    // The entries share one group name so that this single call takes them all out again and later
    // tests don't find them.
    table->removeGroup("markers test");
}

} // namespace
