// The store's console commands on databases made by the test: listing objects, clips,
// registries and classes, search paths and registries, input databases and the
// garbage collection.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ClipCommands.h"
#include "DatabaseCommands.h"
#include "EnvironmentCommands.h"
#include "FakeEditContext.h"
#include "ListCommands.h"
#include "ObjectCommands.h"
#include "zio/SearchPath.h"
#include "ziotest/MemoryMedia.h"
#include "zstore/Clip.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstore/Text.h"
#include "zstoretest/CreateStored.h"
#include "zstoretest/MemoryDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace {

using ZStoreToolsTest::FakeEditContext;
using ZStoreToolsTest::execute;

// Names the return type, so the tests hold a pointer to ZStore::Database whatever type the shared
// helper returns.
ZUtils::Ptr<ZStore::Database> openMemoryDatabase()
{
    auto database = ZStoreTest::openMemoryDatabase();
    return database;
}

// Stores a text object and returns its id. A null name makes an unnamed object, which the tests
// use for what only a number can reach. The id comes from the Storable interface; 0 means the
// object does not offer it.
uint32_t addText(ZStore::Database* database, const char* name)
{
    auto text = ZStoreTest::createStored<ZStore::Text>(database, name, ZStore::CText::kCLSID);
    text->setText("some text");
    ZUtils::Ptr<ZStore::Storable> stored;
    stored.query(text.get());
    return stored ? stored->getOid() : 0;
}

// Stores a clip whose contents are the given bytes, always imported as image/png whatever its name
// is, and returns its id, or 0 as in addText.
uint32_t addClip(ZStore::Database* database, const char* name, const std::string& bytes)
{
    auto clip = ZStoreTest::createStored<ZStore::Clip>(database, name, ZStore::CClip::kCLSID);
    auto source = ZUtils::make<ZIOTest::MemoryMedia>(bytes, "image/png", "memory:/pic.png");
    EXPECT_EQ(clip->importFrom(source.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Storable> stored;
    stored.query(clip.get());
    return stored ? stored->getOid() : 0;
}

// Formats an id as the listings print it, with eight lower-case digits: 42 becomes "0000002a".
// Eight digits and the terminator fit well into the 16 characters.
std::string hex(uint32_t oid)
{
    char text[16];
    snprintf(text, sizeof text, "%08x", oid);
    return text;
}

TEST(ListCommands, ListOrdersRowsAndReportsBadPatterns)
{
    auto empty = ZUtils::make<FakeEditContext>();
    auto list = ZUtils::make<ZStore::ListCommand>();
    // Has to run before the database below is opened. The command lists objects of databases no
    // context was given, so a later run would print rows after the heading.
    ASSERT_EQ(execute(list.get(), empty.get(), {"list"}), ZUtils::kSuccess);
    std::string heading = "Class                                 Object ID Size      Name\n"
                          "--------                              --------- ----      ----\n";
    EXPECT_EQ(empty->output(), heading);

    ZUtils::Ptr<ZStore::Database> database = openMemoryDatabase();
    // "beta" is made first and gets the lower id. Order by name and order by id are then opposite,
    // and the test can tell them apart.
    uint32_t beta = addText(database.get(), "beta");
    uint32_t alpha = addText(database.get(), "alpha");
    addText(database.get(), nullptr);
    ASSERT_LT(beta, alpha);

    auto byName = ZUtils::make<FakeEditContext>();
    ASSERT_EQ(execute(list.get(), byName.get(), {"ls"}), ZUtils::kSuccess);
    std::string text = byName->output();
    // The two blanks after the id belong to the row's layout, so the search finds the id column
    // and not the same digits elsewhere.
    size_t alphaRow = text.find(hex(alpha) + "  ");
    size_t betaRow = text.find(hex(beta) + "  ");
    ASSERT_NE(alphaRow, std::string::npos) << text;
    ASSERT_NE(betaRow, std::string::npos) << text;
    EXPECT_LT(alphaRow, betaRow);
    EXPECT_NE(text.find("ZStore::CText"), std::string::npos) << text;
    // Two heading lines and two rows make four line ends.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text; // the unnamed object is not listed

    auto byOid = ZUtils::make<FakeEditContext>();
    ASSERT_EQ(execute(list.get(), byOid.get(), {"list", "-o"}), ZUtils::kSuccess);
    // By id "beta" comes first, the reverse of the order by name above.
    EXPECT_LT(byOid->output().find(hex(beta) + "  "), byOid->output().find(hex(alpha) + "  ")) << byOid->output();

    auto pattern = ZUtils::make<FakeEditContext>();
    // The pattern has to match the whole name: "al*" takes "alpha" and leaves "beta" out.
    ASSERT_EQ(execute(list.get(), pattern.get(), {"list", "al*"}), ZUtils::kSuccess);
    EXPECT_NE(pattern->output().find("alpha"), std::string::npos) << pattern->output();
    EXPECT_EQ(pattern->output().find("beta"), std::string::npos) << pattern->output();

    auto bad = ZUtils::make<FakeEditContext>();
    EXPECT_TRUE(ZUtils::failed(execute(list.get(), bad.get(), {"list", "(nothere", "x"})));
    // The words are joined into one pattern with a blank after each, hence the blank before the
    // closing quote. The open bracket makes it unparsable.
    EXPECT_EQ(bad->error(), "Could not parse pattern '(nothere x '\n");

    auto twoOrders = ZUtils::make<FakeEditContext>();
    // -o and -c each choose an order, so giving both is an error rather than the last one winning.
    EXPECT_TRUE(ZUtils::failed(execute(list.get(), twoOrders.get(), {"list", "-o", "-c"})));
    EXPECT_NE(twoOrders->error().find("Only one of"), std::string::npos) << twoOrders->error();
}

TEST(ListCommands, ClipsRegistriesAndClasses)
{
    ZUtils::Ptr<ZStore::Database> database = openMemoryDatabase();
    uint32_t clip = addClip(database.get(), "pic.png", "12345");
    addText(database.get(), "words");
    ASSERT_EQ(database->addClassRegistry("tools.zcom"), ZUtils::kSuccess);

    auto all = ZUtils::make<FakeEditContext>();
    auto listClip = ZUtils::make<ZStore::ListClipCommand>();
    ASSERT_EQ(execute(listClip.get(), all.get(), {"lsc"}), ZUtils::kSuccess);
    // The size column shows 5, the number of bytes in "12345". The row is compared with its
    // padding, so a change of column widths fails here.
    std::string row = hex(clip) + "  pic.png                           image/png                         5\n";
    EXPECT_NE(all->output().find(row), std::string::npos) << all->output();
    // rfind with position 0 succeeds only if the output begins with the text.
    EXPECT_EQ(all->output().rfind("Object ID Name", 0), 0u);

    // A number names the object with that id; a text that names nothing lists nothing.
    auto byNumber = ZUtils::make<FakeEditContext>();
    std::string number = "0x" + hex(clip);
    // "words" names an object, but a text and not a clip. It is passed over just like the unknown
    // name, and the command still succeeds.
    ASSERT_EQ(execute(listClip.get(), byNumber.get(), {"listclip", number.c_str(), "words", "nothing"}),
              ZUtils::kSuccess);
    std::string listed = byNumber->output();
    EXPECT_NE(listed.find(row), std::string::npos) << listed;
    // Two heading lines and the row of the one clip.
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 3) << listed;

    auto registries = ZUtils::make<FakeEditContext>();
    auto listRegistries = ZUtils::make<ZStore::ListRegistriesCommand>();
    ASSERT_EQ(execute(listRegistries.get(), registries.get(), {"lsreg"}), ZUtils::kSuccess);
    // The database in memory is listed under "unknown", with its registries indented below it.
    EXPECT_NE(registries->output().find("Registries for unknown:\n\t"), std::string::npos) << registries->output();
    EXPECT_NE(registries->output().find("tools.zcom"), std::string::npos) << registries->output();
    // The command takes no arguments. The output was checked before this line, so the same context
    // can be used again.
    EXPECT_TRUE(ZUtils::failed(execute(listRegistries.get(), registries.get(), {"lsreg", "x"})));

    auto classes = ZUtils::make<FakeEditContext>();
    auto classesCommand = ZUtils::make<ZStore::ClassesCommand>();
    ASSERT_EQ(execute(classesCommand.get(), classes.get(), {"classes"}), ZUtils::kSuccess);
    std::string textClass = ZStore::CText::kCLSID.toString().utf8();
    // Each class line has the class id and then the name in brackets. The id is taken from CText
    // itself, so the test need not repeat it.
    EXPECT_NE(classes->output().find(textClass + " (ZStore::CText)\n"), std::string::npos) << classes->output();
}

TEST(EnvironmentCommands, AddPathAndAddRegistry)
{
    auto context = ZUtils::make<FakeEditContext>();
    ASSERT_TRUE(context->searchPath);
    // The fake context may start with paths of its own, so the new ones are found relative to this
    // count.
    uint32_t before = context->searchPath->numPaths();
    auto addPath = ZUtils::make<ZStore::AddPathCommand>();
    ASSERT_EQ(execute(addPath.get(), context.get(), {"addpath", "data", "data/"}), ZUtils::kSuccess);
    ASSERT_EQ(context->searchPath->numPaths(), before + 2);
    // "data" and "data/" are stored in the same form. Even so both are added: equal paths are not
    // merged, and the count above grows by two.
    EXPECT_STREQ(context->searchPath->getPath(before), context->searchPath->getPath(before + 1));
    EXPECT_TRUE(ZUtils::failed(execute(addPath.get(), context.get(), {"addpath"})));

    auto addRegistry = ZUtils::make<ZStore::AddRegistryCommand>();
    // Without an output database there is nowhere to record a registry, and the command fails
    // before anything is added.
    EXPECT_EQ(execute(addRegistry.get(), context.get(), {"addreg", "a.zcom"}), ZUtils::kFailure);
    EXPECT_NE(context->error().find("addregistry requires an output database"), std::string::npos);
    context->outputDatabase = openMemoryDatabase();
    ASSERT_EQ(execute(addRegistry.get(), context.get(), {"addreg", "root:/a.zcom", "zsdk:b.zcom"}), ZUtils::kSuccess);
    // Two registries were added but the context reloaded once: the reload belongs to the command,
    // not to each registry.
    EXPECT_EQ(context->reloads, 1);
    // Only the installation's registries: a later program would load what they name.
    for (const char* refused :
         {"/tmp/evil.zcom", "root:/../evil.zcom", "file:///tmp/evil.zcom", "sub/evil.zcom", "..evil.zcom"}) {
        SCOPED_TRACE(refused);
        // A fresh context for each name, so that its error text and reload count start empty,
        // while the output database is shared and collects what every round records.
        auto refusing = ZUtils::make<FakeEditContext>();
        refusing->outputDatabase = context->outputDatabase;
        // The accepted registry comes first and is recorded before the second word is refused. The
        // command then ends with kInvalidData and without a reload.
        EXPECT_EQ(execute(addRegistry.get(), refusing.get(), {"addreg", "root:/c.zcom", refused}),
                  ZUtils::kInvalidData);
        EXPECT_NE(refusing->error().find("refused"), std::string::npos) << refusing->error();
        EXPECT_EQ(refusing->reloads, 0);
    }
    ZUtils::Ptr<ZUtils::StringCollector> registries;
    ASSERT_EQ(context->outputDatabase->getClassRegistries(registries.put()), ZUtils::kSuccess);
    std::vector<std::string> recorded;
    const char* registry = nullptr;
    // Takes one name at a time until next gives something other than kSuccess. The names are
    // copied into strings, so they do not depend on the collector's pointer.
    while (registries->next(1, &registry, nullptr) == ZUtils::kSuccess)
        recorded.push_back(registry);
    // The loop added root:/c.zcom five times, once for each refused name, yet it is recorded once.
    EXPECT_EQ(recorded.size(), 3u); // a, b and the c added before each refused one
    for (const std::string& entry : recorded)
        EXPECT_EQ(entry.find("evil"), std::string::npos) << entry;
}

TEST(DatabaseCommands, InputDatabasesFromTheSearchPath)
{
    ZTest::TempFolder folder;
    {
        // Made in a block of its own: the file is flushed and this reference released before the
        // command looks for the database by its bare name.
        ZUtils::Ptr<ZStore::Database> made;
        ASSERT_EQ(ZStore::openDatabase((folder / "made.zml2").c_str(), ZStore::ReadWrite, nullptr, made.put()),
                  ZUtils::kSuccess);
        addText(made.get(), "inside");
        ASSERT_EQ(made->flush(), ZUtils::kSuccess);
    }
    auto context = ZUtils::make<FakeEditContext>();
    // The command is given only "made.zml2", which is found through this folder.
    context->searchPath->addPath(folder.path().c_str());
    auto inputDB = ZUtils::make<ZStore::InputDBCommand>();
    // The same name twice gives two entries in the list, but both point to one database object:
    // the second does not open the file again as a separate database.
    ASSERT_EQ(execute(inputDB.get(), context.get(), {"idb", "made.zml2", "made.zml2"}), ZUtils::kSuccess);
    ASSERT_EQ(context->inputDatabases.size(), 2u);
    EXPECT_EQ(context->inputDatabases[0].get(), context->inputDatabases[1].get());
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(context->inputDatabases[0]->getNameIndex(names.put()), ZUtils::kSuccess);
    // lookup gives 0 for an unknown name, so any other value shows that this is the database
    // written above, with its contents.
    EXPECT_NE(names->lookup("inside"), 0u);

    EXPECT_EQ(execute(inputDB.get(), context.get(), {"inputdb", "missing.zml2"}), ZUtils::kFailure);
    // Compared exactly, so the successful run before it must have left no error text in this
    // context.
    EXPECT_EQ(context->error(), "database missing.zml2 not found\n");
    EXPECT_TRUE(ZUtils::failed(execute(inputDB.get(), context.get(), {"inputdb"})));
}

} // namespace

namespace {

TEST(DatabaseCommands, GarbageCollectionDeletesOnlyUnreachedObjects)
{
    auto context = ZUtils::make<FakeEditContext>();
    auto gc = ZUtils::make<ZStore::GCCommand>();
    // The command works on the output database only and fails without one.
    EXPECT_EQ(execute(gc.get(), context.get(), {"gc"}), ZUtils::kFailure);
    EXPECT_NE(context->error().find("garbagecollect requires an output database"), std::string::npos);

    ZTest::TempFolder folder;
    std::string uri = folder / "gc.zml2";
    uint32_t named = 0;
    uint32_t loose = 0;
    {
        ZUtils::Ptr<ZStore::Database> database;
        ASSERT_EQ(ZStore::openDatabase(uri.c_str(), ZStore::ReadWrite, nullptr, database.put()), ZUtils::kSuccess);
        named = addText(database.get(), "kept");
        // Without a name and with no object referring to it, this text cannot be reached and is
        // what the collection has to find.
        loose = addText(database.get(), nullptr);
        ASSERT_EQ(database->flush(), ZUtils::kSuccess);
        context->outputDatabase = database;
        // A surplus word is refused before any work is done: the next run still finds the loose
        // object.
        EXPECT_TRUE(ZUtils::failed(execute(gc.get(), context.get(), {"gc", "extra"})));
        ASSERT_EQ(execute(gc.get(), context.get(), {"garbagecollect"}), ZUtils::kSuccess);
        EXPECT_EQ(context->output(), "Dead objects:\n 0x" + hex(loose) + "\n");
        // The context holds a reference as well. Clearing it here lets the end of the block
        // release the last one the test holds, before the file is opened again.
        context->outputDatabase = nullptr;
    }
    // The database opens again with its named object and without the dead one.
    ZUtils::Ptr<ZStore::Database> reopened;
    // The test does not flush after the collection, so what is read here shows that the deletion
    // reached the file without the caller's help.
    ASSERT_EQ(ZStore::openDatabase(uri.c_str(), ZStore::ReadWrite, nullptr, reopened.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Text> kept;
    ASSERT_EQ(reopened->getObject(named, ZStore::Text::kIID, kept.putVoid()), ZUtils::kSuccess);
    EXPECT_STREQ(kept->getText(), "some text");
    ZUtils::Ptr<ZStore::Text> gone;
    // Asked for by its old id, since the object never had a name.
    EXPECT_TRUE(ZUtils::failed(reopened->getObject(loose, ZStore::Text::kIID, gone.putVoid())));

    // Nothing left to collect: the heading alone, and the database is still saved.
    auto again = ZUtils::make<FakeEditContext>();
    again->outputDatabase = reopened;
    ASSERT_EQ(execute(gc.get(), again.get(), {"gc"}), ZUtils::kSuccess);
    EXPECT_EQ(again->output(), "Dead objects:\n");
}

} // namespace

namespace {

TEST(ObjectCommands, DeleteByNameOrNumber)
{
    auto context = ZUtils::make<FakeEditContext>();
    auto del = ZUtils::make<ZStore::DeleteCommand>();
    // Deleting needs an output database too.
    EXPECT_EQ(execute(del.get(), context.get(), {"del", "x"}), ZUtils::kFailure);
    context->outputDatabase = openMemoryDatabase();
    // A raw pointer for short; the context's reference keeps the database alive, so outputDatabase
    // must not be replaced while this is in use.
    ZStore::Database* database = context->outputDatabase.get();
    uint32_t byName = addText(database, "x");
    // Unnamed, so only its number can select it. The number is given in decimal here.
    uint32_t byNumber = addText(database, nullptr);
    uint32_t kept = addText(database, "kept");
    std::string number = std::to_string(byNumber);
    // Unknown names that are no numbers are skipped.
    ASSERT_EQ(execute(del.get(), context.get(), {"delete", "x", number.c_str(), "unknown"}), ZUtils::kSuccess);
    // Checks all three ids: the named and the numbered object are gone, and the one not mentioned
    // is still there.
    for (uint32_t oid : {byName, byNumber, kept}) {
        ZUtils::Ptr<ZStore::Text> text;
        EXPECT_EQ(ZUtils::succeeded(database->getObject(oid, ZStore::Text::kIID, text.putVoid())), oid == kept);
    }
    // A name that is a number is taken as the name first.
    uint32_t namedLikeNumber = addText(database, std::to_string(kept).c_str());
    ASSERT_EQ(execute(del.get(), context.get(), {"del", std::to_string(kept).c_str()}), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Text> text;
    EXPECT_TRUE(ZUtils::succeeded(database->getObject(kept, ZStore::Text::kIID, text.putVoid())));
    EXPECT_TRUE(ZUtils::failed(database->getObject(namedLikeNumber, ZStore::Text::kIID, text.putVoid())));
}

TEST(ObjectCommands, DropDatabasesByTheEndOfTheirURI)
{
    ZTest::TempFolder folder;
    ZUtils::Ptr<ZStore::Database> one;
    ZUtils::Ptr<ZStore::Database> two;
    ASSERT_EQ(ZStore::openDatabase((folder / "one.zml2").c_str(), ZStore::ReadWrite, nullptr, one.put()),
              ZUtils::kSuccess);
    // "atone.zml2" also ends in "one.zml2". The comparison is on plain text and does not stop at a
    // path separator, so this database matches as well.
    ASSERT_EQ(ZStore::openDatabase((folder / "atone.zml2").c_str(), ZStore::ReadWrite, nullptr, two.put()),
              ZUtils::kSuccess);
    auto context = ZUtils::make<FakeEditContext>();
    context->addInputDatabase(one.get());
    context->addInputDatabase(two.get());
    // The first database is in the list twice, which gives the entries one, two, one.
    context->addInputDatabase(one.get());
    auto drop = ZUtils::make<ZStore::DropDBCommand>();
    // Only the first word is used; the second neither matches anything nor causes an error.
    ASSERT_EQ(execute(drop.get(), context.get(), {"ddb", "one.zml2", "ignored"}), ZUtils::kSuccess);
    // Both URIs end with the text; each match takes one reference off the list.
    ASSERT_EQ(context->inputDatabases.size(), 1u);
    EXPECT_EQ(context->inputDatabases[0].get(), one.get());
    // No entry ends with this text, so the command fails. The exact error text also shows that the
    // drop before it reported none.
    EXPECT_EQ(execute(drop.get(), context.get(), {"dropdb", "none.zml2"}), ZUtils::kFailure);
    EXPECT_EQ(context->error(), "database 'none.zml2' not found\n");
}

TEST(ObjectCommands, CopyURIBetweenFiles)
{
    ZTest::TempFolder folder;
    std::vector<unsigned char> bytes = ZTest::pattern(3000);
    ZTest::writeFile(folder / "source.bin", bytes);
    std::string source = folder / "source.bin";
    std::string destination = folder / "copy.bin";
    auto copy = ZUtils::make<ZStore::CopyURICommand>();

    auto first = ZUtils::make<FakeEditContext>();
    // Copies to a destination that does not exist yet, which needs no option.
    ASSERT_EQ(execute(copy.get(), first.get(), {"cp", source.c_str(), destination.c_str()}), ZUtils::kSuccess);
    EXPECT_EQ(ZTest::readFile(destination), bytes);
    EXPECT_EQ(first->output(), "Starting file copy from " + source + " to " + destination + "\n");

    auto exists = ZUtils::make<FakeEditContext>();
    ZTest::writeFile(destination, {'o', 'l', 'd'});
    // Without -f an existing destination ends the command before it is opened for writing: the
    // three old bytes are still there afterwards.
    EXPECT_EQ(execute(copy.get(), exists.get(), {"cp", source.c_str(), destination.c_str()}), ZUtils::kInvalidData);
    EXPECT_EQ(exists->error(), "Destination " + destination + " already exists\n");
    EXPECT_EQ(ZTest::readText(destination), "old");
    // With -f the same copy replaces the old contents, so the file is equal to the source again.
    ASSERT_EQ(execute(copy.get(), exists.get(), {"cp", "-f", source.c_str(), destination.c_str()}), ZUtils::kSuccess);
    EXPECT_EQ(ZTest::readFile(destination), bytes);

    auto missing = ZUtils::make<FakeEditContext>();
    std::string nowhere = folder / "nowhere.bin";
    // The destination exists here and -f is not given, yet the error names the source. The source
    // is therefore opened before the destination is checked.
    EXPECT_EQ(execute(copy.get(), missing.get(), {"cp", nowhere.c_str(), destination.c_str()}), ZUtils::kInvalidData);
    EXPECT_EQ(missing->error(), "Unable to open " + nowhere + "\n");
    // The command takes two URIs and refuses a third.
    EXPECT_TRUE(ZUtils::failed(execute(copy.get(), missing.get(), {"cp", "a", "b", "c"})));
}

TEST(ObjectCommands, FailedCopyFailsAndRemovesTheDestinationItMade)
{
    // A file that exists but whose first bytes cannot be read (they are not mapped).
    ZTest::TempFolder folder;
    // Opens like an ordinary file on Linux, so the failure comes with the first read, after the
    // copy has begun.
    std::string source = "/proc/self/mem";
    std::string destination = folder / "copy.bin";
    auto context = ZUtils::make<FakeEditContext>();
    auto copy = ZUtils::make<ZStore::CopyURICommand>();
    EXPECT_TRUE(ZUtils::failed(execute(copy.get(), context.get(), {"cp", source.c_str(), destination.c_str()})));
    EXPECT_EQ(context->error(), "Copy of " + source + " into " + destination + " failed\n");
    // access gives 0 for a file that exists, so any other value means that the half-made copy has
    // been removed.
    EXPECT_NE(access(destination.c_str(), F_OK), 0);

    // A destination that was there already stays; the failure is still reported.
    auto full = ZUtils::make<FakeEditContext>();
    std::vector<unsigned char> bytes = ZTest::pattern(100);
    ZTest::writeFile(folder / "small.bin", bytes);
    std::string small = folder / "small.bin";
    // /dev/full can be opened, but each write to it fails as if the disk were full. As it exists
    // already, -f is needed to get as far as writing.
    EXPECT_TRUE(ZUtils::failed(execute(copy.get(), full.get(), {"cp", "-f", small.c_str(), "/dev/full"})));
    EXPECT_EQ(full->error(), "Copy of " + small + " into /dev/full failed\n");
    // The clean-up may remove only a destination the command created; this one was there before.
    EXPECT_EQ(access("/dev/full", F_OK), 0);
}

} // namespace

namespace {

// Many files into an XML database file: every clip is written; a file that is missing
// ends the command, and the clips imported before it are written all the same.
TEST(ClipCommands, ImportsManyFilesIntoAnXMLDatabase)
{
    ZTest::TempFolder folder;
    // The command's own name is the first word, as on a console line, and the file names follow
    // it.
    std::vector<std::string> words = {"clip"};
    for (int i = 0; i < 200; ++i) {
        const std::string name = "part" + std::to_string(i) + ".bin";
        // Each file has a different length, 64 + i bytes, so a clip's size tells which file it
        // came from.
        ZTest::writeFile(folder / name, ZTest::pattern(64 + i));
        words.push_back(name);
    }
    const std::string uri = "file://" + (folder / "clips.zml2");
    // The first round imports all 200 files; the second has one more name, for a file that does
    // not exist.
    for (const bool missingLast : {false, true}) {
        SCOPED_TRACE(missingLast);
        // Removes the first round's database, so that the second cannot pass with clips left over
        // from it. In the first round there is nothing to remove, and the result is ignored.
        unlink((folder / "clips.zml2").c_str());
        auto context = ZUtils::make<FakeEditContext>();
        context->searchPath->addPath(folder.path().c_str());
        ASSERT_EQ(ZStore::openDatabase(uri.c_str(), ZStore::ReadWrite, nullptr, context->outputDatabase.put()),
                  ZUtils::kSuccess);
        std::vector<std::string> given = words;
        // Placed last, so that all 200 real files have been imported when the command fails.
        if (missingLast)
            given.push_back("missing.bin");
        // Holds pointers into the strings of "given", which therefore must not change until the
        // command has run.
        std::vector<const char*> line;
        for (const std::string& word : given)
            line.push_back(word.c_str());
        auto clipCommand = ZUtils::make<ZStore::ClipCommand>();
        EXPECT_EQ(execute(clipCommand.get(), context.get(), line), missingLast ? ZUtils::kFailure : ZUtils::kSuccess);
        // Lets go of the context and with it of the output database before the file is opened
        // again. The test never flushes, so the clips must be in the file without its doing, after
        // the failed command too.
        context = nullptr;

        ZUtils::Ptr<ZStore::Database> written;
        ASSERT_EQ(ZStore::openDatabase(uri.c_str(), ZStore::ReadOnly, nullptr, written.put()), ZUtils::kSuccess);
        ZUtils::Ptr<ZStore::Index> names;
        ASSERT_EQ(written->getNameIndex(names.put()), ZUtils::kSuccess);
        // The first, a middle and the last clip stand for all: their sizes must be 64, 163 and
        // 263. They are looked up without ".bin", as the import drops the extension from the name.
        for (int i : {0, 99, 199}) {
            ZUtils::Ptr<ZStore::Clip> clip;
            ASSERT_EQ(names->getObject(("part" + std::to_string(i)).c_str(), ZStore::Clip::kIID, clip.putVoid()),
                      ZUtils::kSuccess)
                << i;
            EXPECT_EQ(clip->size(), uint64_t(64 + i));
        }
        // The missing file must not leave an empty clip behind under its name.
        EXPECT_EQ(names->lookup("missing"), 0u);
    }
}

TEST(ClipCommands, ImportAndUpdateClips)
{
    ZTest::TempFolder folder;
    ZTest::writeFile(folder / "Height.map", ZTest::pattern(700));
    auto context = ZUtils::make<FakeEditContext>();
    context->searchPath->addPath(folder.path().c_str());
    auto clipCommand = ZUtils::make<ZStore::ClipCommand>();
    // The file can be found, so it is the missing output database that makes the command fail.
    EXPECT_EQ(execute(clipCommand.get(), context.get(), {"clip", "Height.map"}), ZUtils::kFailure);
    context->outputDatabase = openMemoryDatabase();
    ZStore::Database* database = context->outputDatabase.get();

    ASSERT_EQ(execute(clipCommand.get(), context.get(), {"clip", "Height.map"}), ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(database->getNameIndex(names.put()), ZUtils::kSuccess);
    // The clip is named after the file without its extension, with the capital letter kept.
    uint32_t oid = names->lookup("Height");
    ASSERT_NE(oid, 0u);
    // Held until the end of the test. Updates change this stored object in place, so its size and
    // time can be read again after each command.
    ZUtils::Ptr<ZStore::Clip> clip;
    ASSERT_EQ(database->getObject(oid, ZStore::Clip::kIID, clip.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(clip->size(), 700u);

    auto missing = ZUtils::make<FakeEditContext>();
    missing->outputDatabase = context->outputDatabase;
    // The command fails and names the file as it was typed.
    EXPECT_EQ(execute(clipCommand.get(), missing.get(), {"clip", "nothing.png"}), ZUtils::kFailure);
    EXPECT_EQ(missing->error(), "Couldn't find file nothing.png to import\n");

    auto upclips = ZUtils::make<ZStore::UpdateClipCommand>();
    // Not verbose: nothing printed; the source is not newer than the clip.
    auto quiet = ZUtils::make<FakeEditContext>();
    quiet->outputDatabase = context->outputDatabase;
    ASSERT_EQ(execute(upclips.get(), quiet.get(), {"upclips"}), ZUtils::kSuccess);
    EXPECT_EQ(quiet->output(), "");

    auto verbose = ZUtils::make<FakeEditContext>();
    verbose->verbose = true;
    verbose->outputDatabase = context->outputDatabase;
    ASSERT_EQ(execute(upclips.get(), verbose.get(), {"upclips"}), ZUtils::kSuccess);
    // A verbose run prints a line for each clip it checks, including those it leaves alone.
    EXPECT_EQ(verbose->output(), "Checking clip:Height ... up to date.\n");

    // A source changed later than the import is imported again.
    ZTest::writeFile(folder / "Height.map", ZTest::pattern(300));
    // Sets only the modification time; UTIME_OMIT leaves the access time as it is. Writing the
    // file again may fall into the same second as the import, so the time is moved 100 seconds
    // past the clip's own instead of waiting.
    struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(clip->lastModified() + 100), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (folder / "Height.map").c_str(), times, 0), 0);
    auto newer = ZUtils::make<FakeEditContext>();
    newer->verbose = true;
    newer->outputDatabase = context->outputDatabase;
    ASSERT_EQ(execute(upclips.get(), newer.get(), {"upclips"}), ZUtils::kSuccess);
    EXPECT_NE(newer->output().find("is newer.   UPDATING.\n"), std::string::npos) << newer->output();
    // Seen through the pointer fetched before the update: the new contents went into the existing
    // clip, not into a second object.
    EXPECT_EQ(clip->size(), 300u);

    // The source gone: reported, the clip left alone.
    ASSERT_EQ(remove((folder / "Height.map").c_str()), 0);
    auto gone = ZUtils::make<FakeEditContext>();
    gone->verbose = true;
    gone->outputDatabase = context->outputDatabase;
    // A source that is gone is no failure of the command; only the printed line tells of it.
    ASSERT_EQ(execute(upclips.get(), gone.get(), {"upclips"}), ZUtils::kSuccess);
    EXPECT_NE(gone->output().find(", not found\n"), std::string::npos) << gone->output();
    EXPECT_EQ(clip->size(), 300u);
}

} // namespace
