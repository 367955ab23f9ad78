// The store's application options: "-O" and "-o"/"-t" open the output database
// (emptied or kept), "-noresolve" gives the resolver for command-line databases,
// and finish writes the output database.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "StoreOptionsImpl.h"
#include "StoreTestSupport.h"
#include "zshell/Options.h"
#include "zstore/DatabaseManager.h"
#include "zstore/StoreOptions.h"

namespace StoreTest {
namespace {

class StoreOptionsTest : public ::testing::Test {
protected:
    // A provider of its own (the registered one is a process-wide singleton) with
    // the words applied.
    ZUtils::Ptr<ZStore::AppOptionImpl> provider(std::vector<const char*> words)
    {
        auto options = make<ZStore::AppOptionImpl>();
        ZUtils::Ptr<ZShell::Options> set;
        EXPECT_EQ(options->getOptions(set.put()), ZUtils::kSuccess);
        words.insert(words.begin(), "program");
        set->parseArguments(static_cast<int>(words.size()), words.data());
        EXPECT_EQ(set->applyArguments(false), ZUtils::kSuccess);
        return options;
    }

    // An XML database at the path holding one object named "old".
    void makeDatabase()
    {
        writeDatabase(uri, [](ZStore::Database* database) {
            ZUtils::Ptr<ZIO::Persistent> object;
            ASSERT_EQ(database->createObject(0, "old", kTestNodeClass, ZIO::Persistent::kIID, object.putVoid()),
                      ZUtils::kSuccess);
        });
    }

    bool outputHolds(ZStore::ApplicationOptions* options, const char* name)
    {
        ZUtils::Ptr<ZStore::Database> output;
        EXPECT_EQ(options->getOutputDatabase(output.put()), ZUtils::kSuccess);
        ZUtils::Ptr<ZStore::Index> names;
        if (!output || ZUtils::failed(output->getNameIndex(names.put())))
            return false;
        return names->lookup(name) != 0;
    }

    TempFolder folder;
    std::string uri = "file://" + folder.file("out.zml2");
    std::string output = "--output=" + uri;
    std::string out = "-O=" + uri;
};

TEST_F(StoreOptionsTest, WithoutOptionsThereIsNoOutputAndNoResolver)
{
    auto options = provider({});
    ASSERT_EQ(options->apply(nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Database> output;
    EXPECT_EQ(options->getOutputDatabase(output.put()), ZUtils::kFailure);
    EXPECT_FALSE(output);
    ZUtils::Ptr<ZStore::DatabaseResolver> resolver;
    EXPECT_EQ(options->getResolver(resolver.put()), ZUtils::kFailure);
    EXPECT_FALSE(resolver);
}

TEST_F(StoreOptionsTest, NoResolveGivesTheNonResolver)
{
    auto options = provider({"--noresolve"});
    // Databases named on the command line are opened before the provider applies
    // its options: the resolver is there already.
    ZUtils::Ptr<ZStore::DatabaseResolver> early;
    ASSERT_EQ(options->getResolver(early.put()), ZUtils::kSuccess);
    ASSERT_EQ(options->apply(nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::DatabaseResolver> resolver;
    ASSERT_EQ(options->getResolver(resolver.put()), ZUtils::kSuccess);
    // It opens nothing: an unknown URI is not resolved.
    ZUtils::Ptr<ZStore::Database> database;
    EXPECT_EQ(resolver->resolveDatabase("", "", uri.c_str(), database.put()), ZUtils::kFailure);
}

TEST_F(StoreOptionsTest, OutputOpensTheDatabaseEmptiedOnlyWhenAsked)
{
    makeDatabase();
    {
        auto options = provider({output.c_str()});
        ASSERT_EQ(options->apply(nullptr), ZUtils::kSuccess);
        EXPECT_TRUE(outputHolds(options.get(), "old"));
        ASSERT_EQ(options->finish(), ZUtils::kSuccess);
    }
    {
        auto options = provider({output.c_str(), "-t"});
        ASSERT_EQ(options->apply(nullptr), ZUtils::kSuccess);
        EXPECT_FALSE(outputHolds(options.get(), "old"));
        options->finish();
    }
    makeDatabase();
    auto options = provider({out.c_str()});
    ASSERT_EQ(options->apply(nullptr), ZUtils::kSuccess);
    EXPECT_FALSE(outputHolds(options.get(), "old"));

    // finish writes what the run put into the output database.
    ZUtils::Ptr<ZStore::Database> output;
    ASSERT_EQ(options->getOutputDatabase(output.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> object;
    ASSERT_EQ(output->createObject(0, "new", kTestNodeClass, ZIO::Persistent::kIID, object.putVoid()),
              ZUtils::kSuccess);
    object = nullptr;
    output = nullptr;
    ASSERT_EQ(options->finish(), ZUtils::kSuccess);
    EXPECT_EQ(options->getOutputDatabase(output.put()), ZUtils::kFailure);
    ZStore::CDatabase reopened(uri.c_str(), ZStore::ReadWrite);
    ASSERT_TRUE(reopened);
    ZUtils::Ptr<ZStore::Index> names;
    reopened->getNameIndex(names.put());
    EXPECT_NE(names->lookup("new"), 0u);
}

} // namespace
} // namespace StoreTest
