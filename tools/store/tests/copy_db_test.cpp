// Database copies steered by the conflict table, the table's commands and its
// resolution file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CopyConflicts.h"
#include "CopyDBCommands.h"
#include "FakeEditContext.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zstore/Text.h"
#include "zstoreshell/ObjectSet.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Symbol.h"

namespace {

using ZStoreToolsTest::FakeEditContext;
using ZStoreToolsTest::execute;

// Adds one text object to an open database. ASSERT_EQ needs a void function and leaves only this
// one when it fails, so the result is no return value; a failed creation skips setText on the null
// pointer.
void addText(ZStore::Database* database, const char* name, const char* value)
{
    ZUtils::Ptr<ZStore::Text> text;
    ASSERT_EQ(database->createObject(0, name, ZStore::CText::kCLSID, ZStore::Text::kIID, text.putVoid()),
              ZUtils::kSuccess);
    text->setText(value);
}

// Writes a database at `path` holding a text object per (name, value).
void writeTexts(const std::string& path, const std::vector<std::pair<std::string, std::string>>& texts)
{
    // A fatal failure in here ends only this helper. The tests therefore wrap the call in
    // ASSERT_NO_FATAL_FAILURE, which stops them before they copy from a database that was not
    // fully written.
    ZUtils::Ptr<ZStore::Database> database;
    ASSERT_EQ(ZStore::openDatabase(path.c_str(), ZStore::ReadWrite, nullptr, database.put()), ZUtils::kSuccess);
    for (const auto& [name, value] : texts)
        addText(database.get(), name.c_str(), value.c_str());
    // The objects must be flushed while the pointer is still held: the tests read the written file
    // by its path afterwards, some of them from another process.
    ASSERT_EQ(database->flush(), ZUtils::kSuccess);
}

// The text of the object under the name, "" when there is none.
std::string textOf(ZStore::Database* database, const std::string& name)
{
    // A failed index, a failed look-up and a null object all give "", so a test can compare the
    // result directly. An object whose own text is empty looks the same as a missing one, which is
    // why the tests store non-empty texts.
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<ZStore::Text> text;
    if (ZUtils::failed(database->getNameIndex(names.put())) ||
        ZUtils::failed(names->getObject(name.c_str(), ZStore::Text::kIID, text.putVoid())) || !text)
        return "";
    return text->getText();
}

// The conflict table lives as long as the process: every case starts from an empty one
// and leaves none behind, whichever ran before it in the same program.
class ConflictTableCleared : public ::testing::Test {
protected:
    void SetUp() override { ZStore::copyConflictTable().clear(); }
    void TearDown() override { ZStore::copyConflictTable().clear(); }
};
using CopyDB = ConflictTableCleared;
using CopyConflicts = ConflictTableCleared;

// One copy run meets every case at once: a name the target lacks, names with a rule, a clash
// without a rule, and a name that starts with an underscore. Source texts are "new" and target
// texts "old", so the text found under a name tells which object holds it.
TEST_F(CopyDB, EachConflictRule)
{
    ZTest::TempFolder folder;
    {
        // The inner block releases the source before the command opens the same path, so the copy
        // reads what was flushed and not a database still held here.
        ZUtils::Ptr<ZStore::Database> source;
        ASSERT_EQ(ZStore::openDatabase((folder / "source.zml2").c_str(), ZStore::ReadWrite, nullptr, source.put()),
                  ZUtils::kSuccess);
        for (const char* name :
             {"fresh", "keepold", "keepnew", "renamenew", "renameold", "skip", "existing", "_corvane"})
            addText(source.get(), name, "new");
        ASSERT_EQ(source->flush(), ZUtils::kSuccess);
    }
    auto context = ZUtils::make<FakeEditContext>();
    // The command is given the bare name "source.zml2"; the search path is what leads it to the
    // temporary folder.
    context->searchPath->addPath(folder.path().c_str());
    ASSERT_EQ(context->outputDatabase.create(ZStore::CMemoryDatabase::kCLSID), ZUtils::kSuccess);
    ZStore::Database* target = context->outputDatabase.get();
    ASSERT_EQ(target->setMode(ZStore::ReadWrite), ZUtils::kSuccess);
    ASSERT_EQ(target->open(), ZUtils::kSuccess);
    // "fresh", "skip" and "_corvane" are left out, so whatever is found under those names later
    // can only have come from the copy.
    for (const char* name : {"keepold", "keepnew", "renamenew", "renameold", "existing"})
        addText(target, name, "old");

    auto resolve = ZUtils::make<ZStore::ResolveConflictCommand>();
    // Each rule is the command word, the object's name, the decision whether to copy, and the
    // resolution for a clash. "renameold" has no rule on purpose, to show what happens by default.
    // "existing" pairs its decision with renameN, yet the old object must keep the name.
    const std::vector<std::vector<const char*>> rules = {
        {"resconf", "keepold", "copy", "keepO"},        {"resconf", "keepnew", "copy", "keepN"},
        {"resconf", "renamenew", "copy", "renameN"},    {"resconf", "skip", "nocopy", "keepO"},
        {"resconf", "existing", "existing", "renameN"},
    };
    for (const auto& rule : rules)
        ASSERT_EQ(execute(resolve.get(), context.get(), rule), ZUtils::kSuccess);

    auto copy = ZUtils::make<ZStore::CopyDBCommand>();
    // "cpdb" is used here and "copydb" in the other tests; the command runs under either word.
    ASSERT_EQ(execute(copy.get(), context.get(), {"cpdb", "source.zml2"}), ZUtils::kSuccess);
    EXPECT_EQ(textOf(target, "fresh"), "new");
    EXPECT_EQ(textOf(target, "keepold"), "old");
    EXPECT_EQ(textOf(target, "keepnew"), "new");
    // With renameN the incoming object gives way: the old one stays under the plain name, and the
    // copy is looked for further down under a name that begins with "renamenew-".
    EXPECT_EQ(textOf(target, "renamenew"), "old");
    // Without a rule it is the other way round: the incoming object takes the plain name and the
    // old one moves to a name that begins with "renameold-".
    EXPECT_EQ(textOf(target, "renameold"), "new");
    EXPECT_EQ(textOf(target, "skip"), "");
    EXPECT_EQ(textOf(target, "existing"), "old");
    EXPECT_EQ(textOf(target, "_corvane"), "");
    // Without an entry the clash is reported and the old object renamed.
    EXPECT_NE(context->error().find("name conflict for 'renameold' - oldId="), std::string::npos) << context->error();
    // A clash settled by a rule is silent; only the one without an entry is written to the error
    // output.
    EXPECT_EQ(context->error().find("name conflict for 'keepold'"), std::string::npos) << context->error();
    // The renamed copies keep their texts under "<name>-<id>".
    ZUtils::Ptr<ZStore::Index> names;
    ASSERT_EQ(target->getNameIndex(names.put()), ZUtils::kSuccess);
    int renamed = 0;
    ZUtils::Ptr<ZStore::EnumText> all;
    ASSERT_EQ(names->enumerateNames(all.put(), nullptr, true), ZUtils::kSuccess);
    // A raw pointer, because next() hands over a reference that the loop must release itself on
    // every round.
    ZStore::Text* name = nullptr;
    while (all->next(1, &name, nullptr) == ZUtils::kSuccess) {
        // The string is taken while the reference is still held, so nothing below depends on the
        // text object after release().
        std::string text = name->getText();
        name->release();
        // rfind with position 0 tests for a prefix. The dash belongs to it: the plain name
        // "renamenew" does not match, while "renamenew-" followed by an id does.
        if (text.rfind("renamenew-", 0) == 0) {
            EXPECT_EQ(textOf(target, text), "new");
            ++renamed;
        }
        if (text.rfind("renameold-", 0) == 0) {
            EXPECT_EQ(textOf(target, text), "old");
            ++renamed;
        }
    }
    // One renamed object per prefix. The count is needed because the checks inside the loop would
    // pass unnoticed if no renamed object existed at all.
    EXPECT_EQ(renamed, 2);
}

// Covers two refusals: no output database, and a list of sources of which one is missing.
TEST_F(CopyDB, SourceThatCannotBeOpenedCopiesNothing)
{
    ZTest::TempFolder folder;
    ASSERT_NO_FATAL_FAILURE(writeTexts(folder / "good.zml2", {{"one", "1"}}));
    auto context = ZUtils::make<FakeEditContext>();
    context->searchPath->addPath(folder.path().c_str());
    auto copy = ZUtils::make<ZStore::CopyDBCommand>();
    // The source itself is good and can be found, so the failure comes from the absent output
    // database alone.
    EXPECT_EQ(execute(copy.get(), context.get(), {"copydb", "good.zml2"}), ZUtils::kFailure);
    EXPECT_NE(context->error().find("copydb requires an output database"), std::string::npos);

    ASSERT_EQ(context->outputDatabase.create(ZStore::CMemoryDatabase::kCLSID), ZUtils::kSuccess);
    ASSERT_EQ(context->outputDatabase->open(), ZUtils::kSuccess);
    // A new context starts with empty error output, which lets the message be compared whole
    // below. It shares the search path and the output database, so only the list of sources
    // differs in effect.
    auto failing = ZUtils::make<FakeEditContext>();
    failing->searchPath = context->searchPath;
    failing->outputDatabase = context->outputDatabase;
    // The good source stands first. That "one" is still absent afterwards shows that a missing
    // later source stops the command before anything is copied from the earlier one.
    EXPECT_EQ(execute(copy.get(), failing.get(), {"copydb", "good.zml2", "missing.zml2"}), ZUtils::kFailure);
    EXPECT_EQ(failing->error(), "Failed to open missing.zml2\n");
    EXPECT_EQ(textOf(context->outputDatabase.get(), "one"), "");
}

// copydb run by the shell host on an XML database the test writes: objects named in
// folders (one of very many parts among them) are copied under their names.
TEST(CopyDBHost, CopiesObjectsInNameFolders)
{
    std::string deep;
    // Builds a name of 40000 folders and a last part, 40000 * 2 + 6 = 80006 characters. A name
    // walk that recursed once per folder would go 40000 calls deep.
    for (int i = 0; i < 40000; ++i)
        deep += "d/";
    deep += "bottom";
    const std::vector<std::string> names = {"top", "planets/DemoPlanet", "planets/moons/Luna", deep};
    ZTest::TempFolder folder;
    std::vector<std::pair<std::string, std::string>> texts;
    // Only the first 20 characters go into the text, which keeps the deep object's text short. The
    // four texts still differ, since the deep name begins with "d/d/" and the others do not, so a
    // copy stored under the wrong name would show.
    for (const std::string& name : names)
        texts.emplace_back(name, "text of " + name.substr(0, 20));
    ASSERT_NO_FATAL_FAILURE(writeTexts(folder / "source.zml2", texts));
    ZTest::HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=copy.zml2", "-c=copydb source.zml2"});
    // The output is cut in the message because it could contain the very long name.
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    ZUtils::Ptr<ZStore::Database> copy;
    // Opened only after the host has returned its exit code, so the file is checked as the
    // finished run left it.
    ASSERT_EQ(ZStore::openDatabase((folder / "copy.zml2").c_str(), ZStore::ReadOnly, nullptr, copy.put()),
              ZUtils::kSuccess);
    // Each object must be found under its full name, folders included, and not just under its last
    // part.
    for (const std::string& name : names)
        EXPECT_EQ(textOf(copy.get(), name), "text of " + name.substr(0, 20)) << name.substr(0, 40);
}

// A source whose document holds one object id twice is refused before the second
// entry is read into the first one's object: copydb fails and says why.
TEST(CopyDBHost, RefusesASourceThatRepeatsAnObjectId)
{
    ZTest::TempFolder folder;
    // The two objects get the ids 2 and 3 in the order they are written; the edit of the document
    // below relies on that.
    ASSERT_NO_FATAL_FAILURE(writeTexts(folder / "written.zml2", {{"first", "1"}, {"second", "2"}}));
    std::string document = ZTest::readText(folder / "written.zml2");
    const std::string second = "<entry><oid>3</oid>";
    const size_t at = document.find(second);
    // Stops the test if the ids or the layout of the entries ever change. Without it, replace()
    // would throw on npos instead of showing the document.
    ASSERT_NE(at, std::string::npos) << document;
    // Gives the second entry the first one's id, so the document holds object 2 twice and is
    // otherwise as the store wrote it.
    document.replace(at, second.size(), "<entry><oid>2</oid>");
    ZTest::writeText(folder / "source.zml2", document);

    ZTest::HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=copy.zml2", "-c=copydb source.zml2"});
    EXPECT_NE(run.exitCode, 0) << run.output;
    // Both messages are expected: the reason from reading the document, and the command's own
    // report naming the source.
    EXPECT_NE(run.output.find("The XML database holds object 2 twice"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Failed to open source.zml2"), std::string::npos) << run.output;
}

// A symbol whose text no loaded library gives (an object set's key here) survives
// "copydb -l" into an XML database and back into a binary one.
TEST(CopyDBHost, ASymbolWithoutATextSurvivesTheXMLRoundTrip)
{
    const uint32_t unnamed = 0x7FFF0001u;
    ZUtils::CSymbolManager symbols;
    // A precondition: if some library did map this number, the copy could carry the symbol by its
    // text, and the test would prove nothing about symbols that have none.
    ASSERT_FALSE(symbols->isMapped(unnamed));
    ZTest::TempFolder folder;
    {
        ZUtils::Ptr<ZStore::Database> source;
        ASSERT_EQ(ZStore::openDatabase((folder / "source.z2").c_str(), ZStore::ReadWrite, nullptr, source.put()),
                  ZUtils::kSuccess);
        ZUtils::Ptr<ZShell::ObjectSet> set;
        ASSERT_EQ(source->createObject(0, "set", ZShell::CObjectSet::kCLSID, ZShell::ObjectSet::kIID, set.putVoid()),
                  ZUtils::kSuccess);
        // The key alone matters here, so it is added with a null object.
        ASSERT_EQ(set->addObject(unnamed, nullptr), ZUtils::kSuccess);
        ASSERT_EQ(source->flush(), ZUtils::kSuccess);
    }
    // Each string packs the two host arguments of one run, parted at the first semicolon. The
    // second run reads the file the first one wrote, so the order is fixed: binary to XML, then
    // XML to binary.
    for (const char* copy : {"-O=middle.zml2;-c=copydb -l source.z2", "-O=back.z2;-c=copydb -l middle.zml2"}) {
        const std::string words = copy;
        const size_t split = words.find(';');
        ZTest::HostRun run =
            ZTest::runShellHost(folder.path(), {"--mode=edit", words.substr(0, split), words.substr(split + 1)});
        // Checked in each round, because a failed first run would leave the second without its
        // input.
        ASSERT_EQ(run.exitCode, 0) << copy << "\n" << run.output;
    }
    // With no text to write, the XML holds the number itself in decimal: 0x7FFF0001 is 2147418113.
    EXPECT_NE(ZTest::readText(folder / "middle.zml2").find("id=\"2147418113\""), std::string::npos);
    ZUtils::Ptr<ZStore::Database> back;
    ASSERT_EQ(ZStore::openDatabase((folder / "back.z2").c_str(), ZStore::ReadOnly, nullptr, back.put()),
              ZUtils::kSuccess);
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<ZShell::ObjectSet> set;
    ASSERT_EQ(back->getNameIndex(names.put()), ZUtils::kSuccess);
    ASSERT_EQ(names->getObject("set", ZShell::ObjectSet::kIID, set.putVoid()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::SymbolIDCollector> keys;
    ASSERT_EQ(set->getKeys(keys.put()), ZUtils::kSuccess);
    std::vector<uint32_t> read;
    uint32_t key = 0;
    while (keys->next(1, &key, nullptr) == ZUtils::kSuccess)
        read.push_back(key);
    // Compares the whole list, so a key that was lost, changed or doubled on the way fails the
    // test.
    EXPECT_EQ(read, std::vector<uint32_t>{unnamed});
}

// Takes the table through reading, writing and reading again, then tries a file that does not
// exist.
TEST_F(CopyConflicts, ResolutionFileReadWriteAndTable)
{
    ZTest::TempFolder folder;
    // Each line tests one point: a comment, an empty line, a name already in the table, a line
    // with one separator too few, "null" as a decision, two unknown words, and a last line without
    // a line break. The first lines end in CR LF and the later ones in LF, and both kinds must be
    // read.
    ZTest::writeText(folder / "rules.txt", "# comment|#|nocopy|#|keepO\r\n"
                                           "\r\n"
                                           "one|#|nocopy|#|keepN\r\n"
                                           "only one|#|separator\n"
                                           "gone|#|null|#|renameN\n"
                                           "odd|#|sideways|#|upwards\n"
                                           "last|#|existing|#|keepO");
    auto context = ZUtils::make<FakeEditContext>();
    context->searchPath->addPath(folder.path().c_str());
    auto conflicts = ZUtils::make<ZStore::CopyConflictConfigCommand>();
    auto resolve = ZUtils::make<ZStore::ResolveConflictCommand>();
    {
        ZTest::LogRecorder log;
        // Set before the file is read, and with other values than the file has for "one". The
        // entry expected below is still copy and renameN, so a rule already in the table wins over
        // the file.
        ASSERT_EQ(execute(resolve.get(), context.get(), {"resconf", "one", "copy", "renameN"}), ZUtils::kSuccess);
        ASSERT_EQ(execute(conflicts.get(), context.get(), {"cpconf", "rules.txt"}), ZUtils::kSuccess);
        // An unknown word is logged once and does not drop the line: "odd" enters the table with 0
        // for both values, which are written out again as copy and renameO.
        EXPECT_EQ(log.count("Unrecognised decision: sideways"), 1u);
        EXPECT_EQ(log.count("Unrecognised resolution: upwards"), 1u);
    }
    const std::map<std::string, std::pair<int, int>> expected = {
        {"one", {0, 1}}, {"gone", {3, 1}}, {"odd", {0, 0}}, {"last", {2, 2}}};
    // Four entries: the comment, the empty line and the line with a single separator have added
    // none.
    ASSERT_EQ(ZStore::copyConflictTable().size(), expected.size());
    for (const auto& [name, values] : expected) {
        SCOPED_TRACE(name);
        const ZStore::CopyConflictEntry& entry = ZStore::copyConflictTable().at(name);
        EXPECT_EQ(entry.decision, values.first);
        EXPECT_EQ(entry.resolution, values.second);
    }

    // Written in the table's order, with "nullify", and read back the same.
    ZTest::writeText(folder / "out.txt", "");
    ASSERT_EQ(execute(conflicts.get(), context.get(), {"cpconf", "-w", "out.txt"}), ZUtils::kSuccess);
    // The names come out in ascending order. "null" was read for "gone" but is written as
    // "nullify", and "odd" is written with the values it fell back to.
    std::string written = "gone|#|nullify|#|renameN\n"
                          "last|#|existing|#|keepO\n"
                          "odd|#|copy|#|renameO\n"
                          "one|#|copy|#|renameN\n";
    EXPECT_EQ(ZTest::readText(folder / "out.txt"), written);
    // Entries already present win over the file, so without this clear the checks below would pass
    // even if nothing were read back.
    ZStore::copyConflictTable().clear();
    ASSERT_EQ(execute(conflicts.get(), context.get(), {"cpconf", "out.txt"}), ZUtils::kSuccess);
    EXPECT_EQ(ZStore::copyConflictTable().at("gone").decision, 3);
    EXPECT_EQ(ZStore::copyConflictTable().size(), 4u);

    EXPECT_EQ(execute(conflicts.get(), context.get(), {"cpconf", "absent.txt"}), ZUtils::kFailure);
    // A file that cannot be found fails the command and leaves the table as it was.
    EXPECT_EQ(ZStore::copyConflictTable().size(), 4u);
}

TEST_F(CopyDB, ClassRegistriesOnlyWhenAskedAndOnlyTheInstallations)
{
    ZTest::TempFolder folder;
    {
        ZUtils::Ptr<ZStore::Database> source;
        ASSERT_EQ(ZStore::openDatabase((folder / "regs.zml2").c_str(), ZStore::ReadWrite, nullptr, source.put()),
                  ZUtils::kSuccess);
        addText(source.get(), "one", "1");
        // Two registries with different folders in front; the expectations below show how both
        // come out of the copy.
        source->addClassRegistry("root:/tools.zcom");
        source->addClassRegistry("/elsewhere/bad.zcom");
        ASSERT_EQ(source->flush(), ZUtils::kSuccess);
    }
    // Collects the registries as strings. A failed call or a null collector gives an empty list,
    // the same as a database without registries.
    auto registriesOf = [](ZStore::Database* database) {
        std::vector<std::string> list;
        ZUtils::Ptr<ZUtils::StringCollector> registries;
        if (ZUtils::succeeded(database->getClassRegistries(registries.put())) && registries) {
            const char* registry = nullptr;
            while (registries->next(1, &registry, nullptr) == ZUtils::kSuccess)
                list.push_back(registry);
        }
        return list;
    };
    auto copy = ZUtils::make<ZStore::CopyDBCommand>();
    // The same command object runs first without and then with "-r", each time into a new output
    // database, so registries found in the second round cannot stem from the first.
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        auto context = ZUtils::make<FakeEditContext>();
        context->searchPath->addPath(folder.path().c_str());
        ASSERT_EQ(context->outputDatabase.create(ZStore::CMemoryDatabase::kCLSID), ZUtils::kSuccess);
        ASSERT_EQ(context->outputDatabase->open(), ZUtils::kSuccess);
        std::vector<const char*> words = {"copydb", "regs.zml2"};
        if (asked)
            words.push_back("-r");
        ASSERT_EQ(execute(copy.get(), context.get(), words), ZUtils::kSuccess);
        // The object is copied in both rounds; only the registries depend on the option.
        EXPECT_EQ(textOf(context->outputDatabase.get(), "one"), "1");
        std::vector<std::string> copied = registriesOf(context->outputDatabase.get());
        if (asked) {
            // The store keeps registries as plain names of the installation.
            std::sort(copied.begin(), copied.end());
            EXPECT_EQ(copied, (std::vector<std::string>{"bad.zcom", "tools.zcom"}));
            EXPECT_NE(context->output().find("Copying class registry tools.zcom\n"), std::string::npos)
                << context->output();
        } else {
            EXPECT_TRUE(copied.empty());
        }
    }
}

} // namespace
