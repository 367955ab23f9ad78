// String tables from INI files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IOTestSupport.h"
#include "zio/IniStringTable.h"
#include "ztest/TextLogger.h"
#include "zutils/Log.h"
#include "zutils/StringTable.h"
#include "zutils/Symbol.h"

namespace {

using IOTest::TempFolder;
using ZUtils::Ptr;

std::string entry(const char* key)
{
    ZUtils::CSymbolManager symbols;
    uint32_t id = symbols->lookup(key);
    return id ? ZUtils::CStringTable()->getString(id) : "";
}

Ptr<ZIO::URIStringLoader> newLoader()
{
    return Ptr<ZIO::URIStringLoader>(ZIO::URIStringLoader::kIniLoaderClass);
}

TEST(IniStrings, EntriesOfOneGroupGoIntoTheStringTable)
{
    TempFolder folder;
    ZTest::writeText(folder / "menu.ini", "[menu]\r\n"
                                          "ini.title=Main\r\n"
                                          "ini.help=Line one\\nLine two\r\n"
                                          "ini.long=first \\\r\nsecond\r\n"
                                          "ini.spaced = value \r\n"
                                          "a comment without equals\r\n"
                                          "\r\n");
    Ptr<ZIO::URIStringLoader> loader = newLoader();
    ASSERT_TRUE(loader);
    EXPECT_STREQ(loader->getGroup(), "");
    ASSERT_EQ(loader->load((folder / "menu.ini").c_str()), ZUtils::kSuccess);
    EXPECT_STREQ(loader->getGroup(), "menu");
    EXPECT_EQ(entry("ini.title"), "Main");
    EXPECT_EQ(entry("ini.help"), "Line one\nLine two");
    EXPECT_EQ(entry("ini.long"), "first \nsecond");
    EXPECT_EQ(entry("ini.spaced "), " value ") << "nothing is trimmed";

    // A second file under the same loader: without a header it joins the group.
    ZTest::writeText(folder / "more.ini", "ini.more=More\n");
    EXPECT_EQ(loader->load((folder / "more.ini").c_str()), ZUtils::kSuccess);
    EXPECT_EQ(entry("ini.more"), "More");
    ZTest::writeText(folder / "other.ini", "[other]\nini.other=Other\n");
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    EXPECT_EQ(loader->load((folder / "other.ini").c_str()), ZUtils::kInvalidData);
    EXPECT_EQ(entry("ini.other"), "") << "nothing of a refused file is added";
    ZUtils::CStringTable()->removeGroup("menu");
}

TEST(IniStrings, RefusedFilesAndKeys)
{
    TempFolder folder;
    ZTest::writeText(folder / "two.ini", "[one]\nini.two.a=A\n[two]\nini.two.b=B\n");
    {
        ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
        EXPECT_EQ(newLoader()->load((folder / "two.ini").c_str()), ZUtils::kInvalidData);
    }
    EXPECT_EQ(entry("ini.two.a"), "");

    ZTest::writeText(folder / "plain.ini", "ini.plain=P\n");
    Ptr<ZIO::URIStringLoader> loader = newLoader();
    EXPECT_EQ(loader->load((folder / "plain.ini").c_str()), ZUtils::kSuccess);
    EXPECT_STREQ(loader->getGroup(), "");
    EXPECT_EQ(entry("ini.plain"), "P");
    EXPECT_EQ(newLoader()->load((folder / "plain.ini").c_str()), ZUtils::kStringEntryExists);

    ZUtils::ErrorSuppression quiet(ZUtils::kFileNotFound);
    EXPECT_EQ(newLoader()->load((folder / "missing.ini").c_str()), ZUtils::kFileNotFound);
    ZUtils::CStringTable()->removeGroup("");
}

TEST(IniStrings, AMissingFileIsLoggedWithoutThePasswordOfItsURI)
{
    TempFolder folder;
    std::string uri = "file://joe:secret@localhost" + (folder / "missing.ini");
    auto errors = IOTest::make<ZTest::TextLogger>();
    ZUtils::Log* log = ZUtils::CLog::theLog();
    ASSERT_EQ(log->setLogger(ZUtils::kLogError, errors.get()), ZUtils::kSuccess);
    ZUtils::Result result = newLoader()->load(uri.c_str());
    log->setLogger(ZUtils::kLogError, nullptr);
    EXPECT_EQ(result, ZUtils::kFileNotFound);
    EXPECT_NE(errors->written.find("missing.ini"), std::string::npos) << errors->written;
    EXPECT_EQ(errors->written.find("secret"), std::string::npos) << errors->written;
}

} // namespace
