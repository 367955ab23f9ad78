// The console commands "markupdatabase" and "markupinfo" on a database file with a
// known reference graph: the records they make and print, and what survives a save
// and a reopening.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "CmdMarkupInfo.h"
#include "GraphDatabase.h"
#include "TestConsole.h"
#include "zio/MemoryStream.h"
#include "zio/Streams.h"
#include "zstore/Database.h"
#include "zstore/Storable.h"
#include "ztest/TestSupport.h"
#include "ztoolmeta/ToolMeta.h"

namespace {

using ZToolMeta::kMarkupDatabaseCommandClass;
using ZToolMeta::kMarkupInfoCommandClass;
using ZToolMetaTest::GraphDatabase;
using ZToolMetaTest::TestConsole;

// What "markupinfo --obj=..." prints for the objects of the graph.
std::string objectInfo(const GraphDatabase& g, char object)
{
    // These texts spell out the whole graph: a uses b and c, b uses c and d, c uses a. A reference
    // appears twice, under "Uses" of one object and under "Used by" of the other, so a changed
    // edge has to be changed in both places and in recordInfo() too.
    switch (object) {
    case 'a':
        // The flag words each end with a space, which is why a space stands before the line end
        // here. "none" has no such space.
        return g.describe(g.a, "a") + "\n  Flags: none\n  Uses 2 objects\n    [1] " + g.describe(g.b, "b") +
               ", flags: child \n    [2] " + g.describe(g.c, "c") + ", flags: asset \n  Used by 1 objects\n    [1] " +
               g.describe(g.c, "c") + ", flags: child \n\n";
    case 'b':
        // b itself is marked embedded because it holds an embedded reference, the one to d.
        return g.describe(g.b, "b") + "\n  Flags: embedded \n  Uses 2 objects\n    [1] " + g.describe(g.c, "c") +
               ", flags: parent \n    [2] " + g.describe(g.d, "d") +
               ", flags: embedded asset \n  Used by 1 objects\n    [1] " + g.describe(g.a, "a") + ", flags: child \n\n";
    case 'c':
        return g.describe(g.c, "c") + "\n  Flags: none\n  Uses 1 objects\n    [1] " + g.describe(g.a, "a") +
               ", flags: child \n  Used by 2 objects\n    [1] " + g.describe(g.a, "a") + ", flags: asset \n    [2] " +
               g.describe(g.b, "b") + ", flags: parent \n\n";
    default:
        return g.describe(g.d, "d") + "\n  Flags: none\n  Uses 0 objects\n  Used by 1 objects\n    [1] " +
               g.describe(g.b, "b") + ", flags: embedded asset \n\n";
    }
}

// The lines "markupinfo --db=..." prints for the record of an object.
std::string recordInfo(const GraphDatabase& g, char object)
{
    // Here the flags are printed as decimal numbers, not words: the 0x84 between b and d comes out
    // as 132, and b's own 0x80 as 128.
    auto line = [&](uint32_t oid, const char* name, uint32_t flags) {
        return "\t\t" + g.describe(oid, name) + " flags:" + std::to_string(flags) + "\n";
    };
    switch (object) {
    case 'a':
        return "Metadata for: " + g.describe(g.a, "a") + " flags:0\n\tUses:\n" + line(g.b, "b", 1) + line(g.c, "c", 4) +
               "\tUsers:\n" + line(g.c, "c", 1) + "\n";
    case 'b':
        return "Metadata for: " + g.describe(g.b, "b") + " flags:128\n\tUses:\n" + line(g.c, "c", 2) +
               line(g.d, "d", 0x84) + "\tUsers:\n" + line(g.a, "a", 1) + "\n";
    case 'c':
        return "Metadata for: " + g.describe(g.c, "c") + " flags:0\n\tUses:\n" + line(g.a, "a", 1) + "\tUsers:\n" +
               line(g.a, "a", 4) + line(g.b, "b", 2) + "\n";
    default:
        return "Metadata for: " + g.describe(g.d, "d") + " flags:0\n\tUses:\n\tUsers:\n" + line(g.b, "b", 0x84) + "\n";
    }
}

void expectGraphInfo(const GraphDatabase& graph)
{
    // A console of its own keeps this output apart from whatever the calling test ran before.
    auto console = ZUtils::make<TestConsole>();
    std::string oidOfB = "--oid=graph.z2;" + std::to_string(graph.b);
    // The four arguments name their objects in four ways: a name after an empty database part, an
    // object id with a database, a name with a database, and a bare name. The output follows the
    // order of the arguments.
    ASSERT_EQ(console->run(kMarkupInfoCommandClass,
                           {"markupinfo", "--obj=;a", oidOfB.c_str(), "--obj=graph.z2;c", "--obj=d"}),
              ZUtils::kSuccess);
    EXPECT_EQ(console->output(),
              objectInfo(graph, 'a') + objectInfo(graph, 'b') + objectInfo(graph, 'c') + objectInfo(graph, 'd'));
    EXPECT_EQ(console->error(), "");

    // "mki" is a second word for the same command.
    ASSERT_EQ(console->run(kMarkupInfoCommandClass, {"mki", "--db=graph.z2"}), ZUtils::kSuccess);
    std::string text = console->output();
    // rfind() with position 0 can match at the very start only, so this tests for a prefix.
    EXPECT_EQ(text.rfind("Database: " + graph.displayName() + "\n  Contains Markup (up-to-date)\n\n", 0), 0u) << text;
    // The order of the records is left open, so each one is looked for anywhere in the text.
    for (char object : {'a', 'b', 'c', 'd'})
        EXPECT_NE(text.find(recordInfo(graph, object)), std::string::npos) << object << "\n" << text;
    EXPECT_EQ(text.find("Metadata for: ", text.find(recordInfo(graph, 'd'))), text.find(recordInfo(graph, 'd')));
}

// The graph's database file in a folder of the test's own, and a console to run the
// commands in.
class MarkupCommands : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(graph.database); }
    // The assertion in here returns from this helper only. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE so that a failed markup ends their test as well.
    void markUp()
    {
        ASSERT_EQ(console->run(kMarkupDatabaseCommandClass, {"markupdatabase", "graph.z2"}), ZUtils::kSuccess);
    }

    // Declared before the graph and so destroyed after it: the database is let go before the
    // folder is.
    ZTest::TempFolder folder;
    GraphDatabase graph = GraphDatabase::make(folder / "graph.z2");
    ZUtils::Ptr<TestConsole> console = ZUtils::make<TestConsole>();
};

TEST_F(MarkupCommands, MarkupThenInfoListsUsersAndUsedObjects)
{
    ASSERT_NO_FATAL_FAILURE(markUp());
    // Without verbose, a successful markup prints a single line end and nothing else.
    EXPECT_EQ(console->output(), "\n");
    EXPECT_EQ(console->error(), "");
    expectGraphInfo(graph);
}

TEST_F(MarkupCommands, RecordsSurviveSaveAndReopen)
{
    ASSERT_NO_FATAL_FAILURE(markUp());

    // After this the records have to come from the file, not from objects still in memory.
    ASSERT_EQ(graph.reopen(), ZUtils::kSuccess);
    expectGraphInfo(graph);

    console->verbose = true;
    ASSERT_EQ(console->run(kMarkupDatabaseCommandClass, {"markupdatabase", "graph.z2"}), ZUtils::kSuccess);
    // The metadata is still taken as up to date after the reopening, and without "--force" the
    // command leaves it alone. output() holds the last run only: the line end printed by markUp()
    // is not part of it.
    EXPECT_EQ(console->output(), "markupdatabase: marking up database 'graph.z2'...\n"
                                 "markupdatabase: metadata is up to date in this database.\n");
}

TEST_F(MarkupCommands, DamagedRecordIsReportedAndSkipped)
{
    ASSERT_NO_FATAL_FAILURE(markUp());

    // The stored form of c's record is overwritten with a stream that ends early.
    uint32_t recordOid = 0;
    {
        // The block lets go of the attachment and the record before the stored bytes are replaced;
        // the object id is all that is kept.
        ZToolMeta::CDatabaseMeta meta;
        ASSERT_TRUE(meta);
        meta->setDatabase(graph.database.get());
        meta->setMetaDatabase(graph.database.get());
        ZUtils::UUID databaseId{};
        ASSERT_EQ(graph.database->getDatabaseId(&databaseId), ZUtils::kSuccess);
        ZUtils::Ptr<ZToolMeta::ObjectMeta> record;
        ASSERT_EQ(meta->findObjectMeta(databaseId, graph.c, record.put()), ZUtils::kSuccess);
        ZUtils::Ptr<ZStore::Storable> stored;
        // A metadata record is a stored object as well, with an object id of its own that is not
        // c's. The Storable interface gives that id.
        ASSERT_EQ(stored.query(record.get()), ZUtils::kSuccess);
        recordOid = stored->getOid();
    }
    ZIO::CDataStream bytes;
    ZUtils::Ptr<ZIO::WriteStream> writer;
    ASSERT_EQ(writer.query(bytes.get()), ZUtils::kSuccess);
    const char damaged[] = "CORV0200\xff\xff\x00\x00";
    uint32_t written = 0;
    // The bytes contain zeros, so the length is taken from the array and not by a string function.
    // Subtracting 1 leaves out the terminating zero: 13 - 1 = 12 bytes are written.
    ASSERT_EQ(writer->write(damaged, sizeof damaged - 1, &written, true), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::GenericDatabase> generic;
    ASSERT_EQ(generic.query(graph.database.get()), ZUtils::kSuccess);
    // Replaces the stored bytes directly, without going through the record's own way of writing
    // itself.
    ASSERT_EQ(generic->storeObjectData(recordOid, bytes.get()), ZUtils::kSuccess);
    // This pointer is one more reference to the database and would keep the old object alive
    // across the reopening.
    generic = nullptr;
    ASSERT_EQ(graph.database->flush(), ZUtils::kSuccess);

    ASSERT_EQ(graph.reopen(), ZUtils::kSuccess);
    ASSERT_EQ(console->run(kMarkupInfoCommandClass, {"markupinfo", "--db=graph.z2"}), ZUtils::kSuccess);
    // The message names the record's object id, not that of c. The command itself still succeeds
    // and goes on with the other records.
    EXPECT_EQ(console->error(), "markupinfo: cannot read metadata record " + std::to_string(recordOid) + "\n");
    for (char object : {'a', 'b', 'd'})
        EXPECT_NE(console->output().find(recordInfo(graph, object)), std::string::npos) << console->output();
    // c is still named in the lines of a and b, which are its users, so the search is for the
    // heading of its own record.
    EXPECT_EQ(console->output().find("Metadata for: " + graph.describe(graph.c, "c")), std::string::npos);

    // Asked for by name, c is reported as having no metadata, and the object after it is still
    // printed.
    ASSERT_EQ(console->run(kMarkupInfoCommandClass, {"markupinfo", "--obj=c", "--obj=d"}), ZUtils::kSuccess);
    EXPECT_EQ(console->output(), graph.describe(graph.c, "c") + "\n  No object metadata\n\n" + objectInfo(graph, 'd'));
}

TEST_F(MarkupCommands, RefusedInvocations)
{
    // A command object is created just to ask for its usage text, so the test does not repeat that
    // text.
    std::string infoUsage = std::string(ZUtils::Ptr<ZStore::EditCommand>(kMarkupInfoCommandClass)->usage()) + "\n";
    struct Case {
        ZUtils::UUID command;
        // The first word is the one the command was called by, and its messages begin with it:
        // called as "mkdb" it reports "mkdb: ...".
        std::vector<const char*> words;
        std::string error;
    };
    const Case cases[] = {
        {kMarkupDatabaseCommandClass, {"markupdatabase"}, "usage: markupdatabase <dbName or dbId>\n"},
        {kMarkupDatabaseCommandClass, {"mkdb", "nothere.z2"}, "mkdb: cannot locate database 'nothere.z2'\n"},
        {kMarkupInfoCommandClass, {"markupinfo", "--bogus", "--db"}, infoUsage},
        {kMarkupInfoCommandClass, {"markupinfo", "--db=nothere.z2", "--obj=graph.z2;nothere"}, infoUsage},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(console->run(c.command, c.words), ZUtils::kFailure) << c.words[0];
        EXPECT_EQ(console->error(), c.error);
        EXPECT_EQ(console->output(), "");
    }

    // A database open read-only is refused with a message without line end.
    ASSERT_EQ(graph.reopen(ZStore::ReadOnly), ZUtils::kSuccess);
    EXPECT_EQ(console->run(kMarkupDatabaseCommandClass, {"markupdatabase", "graph.z2"}), ZUtils::kFailure);
    // The message names the database by its uri, not by the name given on the command line.
    EXPECT_EQ(console->error(), "markupdatabase: database '" + graph.uri() + "' is open read-only");
}

// Metadata that cannot be written is reported, never taken for success: the file may
// not grow while the command runs (writes past its size fail as on a full disk).
TEST_F(MarkupCommands, AMarkupThatCannotBeSavedFails)
{
    struct stat file {};
    ASSERT_EQ(stat(graph.path.c_str(), &file), 0);
    console->verbose = true;
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Writing past the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored, the write returns an error that the command can report.
    const auto ignored = signal(SIGXFSZ, SIG_IGN);
    rlimit full = before;
    // The limit equals the present size: bytes inside the file can still be overwritten, but
    // growth fails. Only the soft limit is lowered, so it can be raised again without privileges.
    full.rlim_cur = rlim_t(file.st_size);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const ZUtils::Result result = console->run(kMarkupDatabaseCommandClass, {"markupdatabase", "graph.z2"});
    // The limit and the signal setting apply to the whole process. They are put back before any
    // result is checked, and no assertion stands between setting and restoring them, so other
    // tests are not affected.
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, ignored);
    EXPECT_TRUE(ZUtils::failed(result));
    EXPECT_NE(console->error().find("markupdatabase: could not "), std::string::npos) << console->error();
    // Verbose is on, so a run that took itself for complete would have said so here.
    EXPECT_EQ(console->output().find("markup complete"), std::string::npos) << console->output();
}

TEST_F(MarkupCommands, VerboseMarkupRebuildsWhenForced)
{
    // Without arguments the command still lists the open graph database, and the absence of
    // metadata is no error.
    ASSERT_EQ(console->run(kMarkupInfoCommandClass, {"markupinfo"}), ZUtils::kSuccess);
    EXPECT_EQ(console->output(), "Database: " + graph.displayName() + "\n  No Markup\n\n");

    console->verbose = true;
    ASSERT_EQ(console->run(kMarkupDatabaseCommandClass, {"markupdatabase", "graph.z2"}), ZUtils::kSuccess);
    // A line per percentage of the stored objects gone through (the store's own among them).
    std::string text = console->output();
    // Only the start and the end are compared, since the progress lines between them depend on how
    // many objects the store holds.
    EXPECT_EQ(text.rfind("markupdatabase: marking up database 'graph.z2'...\n\n    markup progress 0 % \n", 0), 0u)
        << text;
    // 34 is the length of the expected closing text with both line ends; the two have to be
    // changed together.
    EXPECT_EQ(text.substr(text.size() - 34), "\nmarkupdatabase: markup complete.\n") << text;

    // The last database argument counts; "--force" may come anywhere.
    ASSERT_EQ(console->run(kMarkupDatabaseCommandClass, {"markupdatabase", "nothere.z2", "--force", "graph.z2"}),
              ZUtils::kSuccess);
    // Progress is told before each removal: 0, 1, 2 and 3 of 4 records give 0, 25, 50 and 75
    // percent, and no line for 100 follows.
    text = console->output();
    // The removal tells a percentage of the four records per record removed.
    EXPECT_EQ(text.rfind("markupdatabase: marking up database 'graph.z2'...\n"
                         "markupdatabase: database has existing metadata - removing it...\n"
                         "\n    markup progress 0 % \n    markup progress 25 % \n    markup progress 50 % "
                         "\n    markup progress 75 % \nmarkupdatabase: removal complete\n",
                         0),
              0u)
        << text;
    EXPECT_EQ(text.substr(text.size() - 34), "\nmarkupdatabase: markup complete.\n") << text;
    // The rebuilt records have to match those of a first markup.
    expectGraphInfo(graph);
}

TEST_F(MarkupCommands, FlagsTexts)
{
    struct Case {
        uint32_t flags;
        const char* text;
    };
    // 0x85 is 0x80 + 0x04 + 0x01, and 0x0F sets the four low bits. "embedded" comes first although
    // it is the highest bit; the others follow from the lowest bit up.
    for (Case c : {Case{0, "none"}, Case{0x85, "embedded child asset "}, Case{0x0F, "child parent asset indirect "},
                   Case{0x80, "embedded "}})
        EXPECT_EQ(ZToolMeta::CmdMarkupInfo::flagsText(c.flags), c.text) << c.flags;
}

TEST_F(MarkupCommands, TheConsoleFindsThemByWord)
{
    // The other tests name the command by its class. Here the edit context has to find it by its
    // first word, so this also covers the registration of the words.
    ZStore::CEditContext context;
    ASSERT_TRUE(context);
    const char* markup[] = {"mkdb", "graph.z2"};
    EXPECT_EQ(context->runCommand(2, markup), ZUtils::kSuccess);
    const char* info[] = {"markupinfo", "--db=graph.z2"};
    EXPECT_EQ(context->runCommand(2, info), ZUtils::kSuccess);

    // A separate attachment made after the commands sees their result, because the metadata lies
    // in the database and not in the command.
    ZToolMeta::CDatabaseMeta meta;
    ASSERT_TRUE(meta);
    meta->setDatabase(graph.database.get());
    meta->setMetaDatabase(graph.database.get());
    EXPECT_TRUE(meta->hasMeta());
    EXPECT_TRUE(meta->isUpToDate());
}

} // namespace
