// The converter end to end: source descriptions read (and refused with the line that is
// wrong), a scene of levels, zones, transforms, dummies and an instance exported into an
// XML database with every node hung from its parent, its HTML log parsed back, a second
// export into the same database refused by name, and the program run as a person would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "ParsedLog.h"
#include "SourceScene.h"
#include "zconverter/Converter.h"
#include "zscene/Level.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Text.h"
#include "ztest/TestSupport.h"

namespace {

// Seven nodes follow the comment line. Counted from 0, Hall is entry 1, Lamp entry 2 and Lamp2
// entry 4. Lamp's segments are out of order, so a reader that sorted them would be noticed.
const char* const kScene = "# a small world\n"
                           "level Earth\n"
                           "zone Hall parent=Earth\n"
                           "transform Lamp parent=Hall position=0,2,0 segments=3,1\n"
                           "dummy Bulb parent=Lamp\n"
                           "transform Lamp2 parent=Hall instance=Lamp\n"
                           "zone Cellar parent=Earth\n"
                           "transform Crate parent=Cellar position=1,0,-1\n";

// The temporary stream is closed at the end of the statement, so the file is complete before a
// conversion reads it.
void write(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// Parents and instance sources are compared as pointers: getParent and getInstanceOf have to hand
// out the very nodes of the list, not equal copies.
TEST(SourceSceneDescription, ReadsNodesAndTheirKeys)
{
    ZConverter::SourceScene scene;
    std::string error;
    ASSERT_TRUE(scene.read(kScene, &error)) << error;
    ASSERT_EQ(scene.entries().size(), 7u);
    const auto& lamp = scene.entries()[2];
    ZUtils::Ptr<ZStore::Text> kind;
    ASSERT_EQ(lamp.node->getKind(kind.put()), ZUtils::kSuccess);
    EXPECT_STREQ(kind->getText(), "transform");
    EXPECT_EQ(lamp.segments, (std::vector<uint32_t>{3, 1}));
    float x = 0, y = 0, z = 0;
    lamp.node->getPosition(&x, &y, &z);
    EXPECT_EQ(y, 2.0f);
    ZUtils::Ptr<ZExport::SourceNode> parent;
    ASSERT_EQ(lamp.node->getParent(0, parent.put()), ZUtils::kSuccess);
    EXPECT_EQ(parent.get(), scene.entries()[1].node.get());
    ZUtils::Ptr<ZExport::SourceNode> original;
    scene.entries()[4].node->getInstanceOf(original.put());
    EXPECT_EQ(original.get(), lamp.node.get());
}

TEST(SourceSceneDescription, RefusesWhatItCannotRead)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"level A\nmesh B\n", "line 2: unknown kind 'mesh'"},
        {"zone\n", "line 1: a zone without a name"},
        {"level A\nzone A\n", "line 2: a second node called 'A'"},
        {"zone B parent=A\nlevel A\n", "line 1: no node called 'A' before this line"},
        {"transform T instance=T\n", "line 1: no node called 'T' before this line"},
        {"transform T position=1,2\n", "line 1: cannot read 'position=1,2'"},
        {"transform T position=1,x,2\n", "line 1: cannot read 'position=1,x,2'"},
        {"transform T class=nothing\n", "line 1: cannot read 'class=nothing'"},
        {"transform T class={26BA71A7-C1A0-11DB-B52E}\n", "line 1: cannot read 'class={26BA71A7-C1A0-11DB-B52E}'"},
        {"transform T segments=1,-2\n", "line 1: cannot read 'segments=1,-2'"},
        {"transform T container=maybe\n", "line 1: cannot read 'container=maybe'"},
        {"transform T colour=red\n", "line 1: unknown key 'colour'"},
        {"transform T parent\n", "line 1: 'parent' is no key=value"},
    };
    // A scene keeps its names from one read to the next, so each case needs a new one; otherwise
    // the A of an earlier case would make the next `level A` a duplicate.
    for (const auto& c : cases) {
        ZConverter::SourceScene scene;
        std::string error;
        EXPECT_FALSE(scene.read(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

using ZExportTest::ParsedLog;

// Gives each test a folder with kScene as its source. Tests may change the request or rewrite the
// source before they convert. The database stays null until reopen is called, so the lookups below
// need a conversion and a reopen first.
class Conversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        request.source = folder / "scene.txt";
        request.target = folder / "world.zml2";
        write(request.source, kScene);
    }

    // The object of that name in the converted database, as interface I.
    template <class I>
    ZUtils::Ptr<I> object(const char* name)
    {
        // A missing object is a failure that names it but does not stop the test. The result is
        // then null, so a caller that goes on has to test it before use.
        ZUtils::Ptr<ZStore::Index> names;
        ZUtils::Ptr<I> found;
        if (database && ZUtils::succeeded(database->getNameIndex(names.put())))
            names->getObject(name, I::kIID, found.putVoid());
        EXPECT_TRUE(found) << name;
        return found;
    }
    // The node that the named node's transform input (0x30004, 0) is bound to.
    ZUtils::Ptr<ZScene::Node> parentOf(const char* name)
    {
        // The id starts at 0, so a missing node or an unbound input fails the check below and does
        // not pass as a node without a parent.
        ZUtils::Ptr<ZScene::Node> source;
        auto node = object<ZScene::Node>(name);
        uint32_t id = 0, slot = 0;
        if (node)
            node->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot);
        EXPECT_EQ(id, ZScene::kAttrWorldMatrix) << name;
        return source;
    }
    // Nodes inside a level or zone are bound to the container's root node and not to the container
    // object, so this gives the parent to expect for them.
    ZUtils::Ptr<ZScene::Node> rootOf(const char* name)
    {
        ZUtils::Ptr<ZScene::Node> root;
        if (auto container = object<ZScene::Container>(name))
            container->getRoot(root.put());
        return root;
    }
    void reopen()
    {
        // The old database is released first, and the checks then look at what is read back from
        // the target file.
        database = nullptr;
        const std::string uri = "file://" + request.target;
        ASSERT_EQ(ZStore::openDatabase(uri.c_str(), ZStore::ReadWrite, nullptr, database.put()), ZUtils::kSuccess);
    }

    // Declared before the database, so at the end of a test the database is released before the
    // folder object is destroyed.
    ZTest::TempFolder folder;
    ZConverter::ConversionRequest request;
    ZUtils::Ptr<ZStore::Database> database;
};

// Looks at one conversion from three sides: the numbers in the result, the bindings in the
// reopened database and the sections and messages of the log.
TEST_F(Conversion, ExportsEveryNodeUnderItsParent)
{
    const ZConverter::ConversionResult result = ZConverter::convert(request);
    // The problem text is checked first and ends the test, as the later checks need a conversion
    // that ran through.
    ASSERT_EQ(result.problem, "");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.exported, 7u);
    EXPECT_EQ(result.errors, 0u);
    EXPECT_EQ(result.logFile, folder / "world.html");
    reopen();

    EXPECT_TRUE(object<ZScene::Level>("level/Earth"));
    EXPECT_TRUE(object<ZScene::Zone>("zone/Hall"));
    // A level is never placed: it takes no transform input, and the driver goes on.
    ZUtils::Ptr<ZScene::Node> none;
    uint32_t id = 0, slot = 0;
    // The returned code is ignored; what counts is that no node is handed out.
    object<ZScene::Node>("level/Earth")->getInput(ZScene::kAttrWorldMatrix, 0, none.put(), &id, &slot);
    EXPECT_FALSE(none);
    EXPECT_EQ(parentOf("zone/Hall").get(), rootOf("level/Earth").get());
    EXPECT_EQ(parentOf("zone/Cellar").get(), rootOf("level/Earth").get());
    EXPECT_EQ(parentOf("Lamp").get(), rootOf("zone/Hall").get());
    // Lamp is an ordinary node without a root of its own, so Bulb is bound to Lamp itself.
    EXPECT_EQ(parentOf("Bulb").get(), object<ZScene::Node>("Lamp").get());
    EXPECT_EQ(parentOf("Crate").get(), rootOf("zone/Cellar").get());
    // The instance is a copy of its source, named with its number.
    EXPECT_EQ(parentOf("Lampinst:0").get(), rootOf("zone/Hall").get());
    // Lamp2's line has no position key, so a y of 2 can only come from Lamp's `position=0,2,0`.
    ZMath::Vec3<float> position;
    ASSERT_EQ(object<ZScene::Transform>("Lampinst:0")->getPosition(position), ZUtils::kSuccess);
    EXPECT_EQ(position.y, 2.0f);
    ZUtils::Ptr<ZStore::Index> names;
    database->getNameIndex(names.put());
    // An index lookup of 0 means that the name is absent: the instance is stored as "Lampinst:0"
    // and not under the name on its line.
    EXPECT_EQ(names->lookup("Lamp2"), 0u);

    ParsedLog log(result.logFile);
    // text()[1] takes the first piece of text of each section, which is its title, and leaves out
    // what is nested further down. The titles are compared as prefixes, which is what rfind with
    // position 0 does, because the first one continues with the source path.
    const auto sections = log.texts("//span[@class='section-name']/text()[1]");
    for (const char* title : {"Export of ", "Node export (name = Hall)", "Node export (name = Lamp2)"})
        EXPECT_NE(std::find_if(sections.begin(), sections.end(),
                               [title](const std::string& s) { return s.rfind(title, 0) == 0; }),
                  sections.end())
            << title;
    EXPECT_TRUE(log.texts("//div[@class='error']").empty());
    // One such message comes from each call of nodeExported, so the log has to agree with the
    // count of 7 in the result, instance included.
    EXPECT_EQ(log.texts("//div[@class='info']//span[@class='string'][contains(., \"Exported '\")]").size(), 7u);
}

// The target stays the same, so the names of the first export are already taken. Only the log gets
// another base, which keeps the second run's messages in a file of their own.
TEST_F(Conversion, ASecondExportMeetsTheNamesOfTheFirst)
{
    ASSERT_EQ(ZConverter::convert(request).exitCode, 0);
    request.logBase = folder / "again";
    const ZConverter::ConversionResult again = ZConverter::convert(request);
    // The export was started and met errors, so the code is 1; 2 is for a run that ends before
    // that, such as one with an unreadable source.
    EXPECT_EQ(again.exitCode, 1);
    // The total is left open, since errors may follow from the first one; the two messages that
    // matter are looked for below.
    EXPECT_GE(again.errors, 1u);
    ParsedLog log(folder / "again.html");
    const auto errors = log.texts("//div[@class='error']//span[@class='string']");
    EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                           [](const std::string& s) {
                               return s.find("an object called 'level/Earth' already exists.") != std::string::npos;
                           }),
              errors.end());
    // This is the converter's own text for ExporterDidNotCreateNode, with the module's description
    // in the first place and the node's name in the second. Finding it shows that the exporter
    // reached the installed texts.
    EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                           [](const std::string& s) {
                               return s.find("The module 'Standard Level Container' did not create the object of "
                                             "'Earth'") != std::string::npos;
                           }),
              errors.end());
    // The modules' sections hold their messages.
    EXPECT_EQ(log.texts("//span[@class='section-name'][starts-with(., 'LevelNodeExporter::createContainer')]"
                        "/div[@class='error']")
                  .size(),
              1u);
}

// Free and Child are exported, which makes the count 2. Off is left out by its export key and
// Below goes with its only parent, and the exit code stays 0 because leaving nodes out in this way
// is no error.
TEST_F(Conversion, ANodeWithoutObjectToHangFromIsAnError)
{
    write(request.source, "transform Free export=yes\ndummy Child parent=Free\ntransform Off export=no\n"
                          "dummy Below parent=Off\n");
    const ZConverter::ConversionResult result = ZConverter::convert(request);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.exported, 2u);
    reopen();
    EXPECT_EQ(parentOf("Child").get(), object<ZScene::Node>("Free").get());
    ZUtils::Ptr<ZStore::Index> names;
    database->getNameIndex(names.put());
    // Both names have to be absent: a lookup of 0 for Below shows that it was not hung from the
    // scene's root instead.
    EXPECT_EQ(names->lookup("Off"), 0u);
    EXPECT_EQ(names->lookup("Below"), 0u);
}

// A chain of 100,000 nodes (the description's limit) is walked without exhausting the
// stack, into either kind of database, and every node hangs from the one before it.
TEST_F(Conversion, AChainAsLongAsTheLimitIsExported)
{
    // n0 has no parent, and i then runs from 1 to 99,999, so the text describes exactly kMaxNodes
    // nodes. One more line would be refused by the reader.
    std::string chain = "transform n0\n";
    for (size_t i = 1; i < ZConverter::SourceScene::kMaxNodes; ++i)
        chain += "transform n" + std::to_string(i) + " parent=n" + std::to_string(i - 1) + "\n";
    write(request.source, chain);
    for (const char* target : {"chain.zml2", "chain.z2"}) {
        SCOPED_TRACE(target);
        request.target = folder / target;
        // Both targets would get chain.html by default, so each round names its own log.
        request.logBase = folder / (std::string(target) + "-log");
        const ZConverter::ConversionResult result = ZConverter::convert(request);
        EXPECT_EQ(result.problem, "");
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.exported, ZConverter::SourceScene::kMaxNodes);
        EXPECT_EQ(result.errors, 0u);
        reopen();
        // The last link stands for the chain: n99999 has to be bound to n99998, the node at the
        // greatest depth but one.
        EXPECT_EQ(parentOf("n99999").get(), object<ZScene::Node>("n99998").get());
        // Released before the next round, so that this large database is not kept in memory while
        // the next conversion runs.
        database = nullptr;
    }
}

// Every level's two nodes have both nodes of the level above as parents: each node is
// exported once, under its first parent.
TEST_F(Conversion, ANodeReachedOverManyParentsIsExportedOnce)
{
    // Levels 0 to 27 with two nodes each make the 56 nodes expected below. Each level doubles the
    // ways down, so b27 can be reached over 2^27 = 134,217,728 paths, and a walk that followed
    // every path would take far too long.
    std::string lattice = "transform a0\ntransform b0\n";
    for (int level = 1; level < 28; ++level) {
        const std::string above = std::to_string(level - 1), here = std::to_string(level);
        lattice += "transform a" + here + " parent=a" + above + ",b" + above + "\n";
        lattice += "transform b" + here + " parent=a" + above + ",b" + above + "\n";
    }
    write(request.source, lattice);
    const ZConverter::ConversionResult result = ZConverter::convert(request);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.exported, 56u);
    ParsedLog log(result.logFile);
    // The log has one section for each node, so a node entered a second time would raise this
    // number even if the exported count stayed right.
    EXPECT_EQ(log.texts("//span[@class='section-name'][starts-with(., 'Node export (name = ')]").size(), 56u);
    reopen();
    // b27 lists a26 before b26, and the first one listed becomes its parent.
    EXPECT_EQ(parentOf("b27").get(), object<ZScene::Node>("a26").get());
}

// A light holds no nodes below it: its two children are left out, each with an error,
// and the result says so.
TEST_F(Conversion, EveryChildLeftOutIsAnError)
{
    // Lamp is a transform line, but its class key decides what is made, so the children meet an
    // object that cannot be their parent.
    write(request.source, "level Earth\nzone Hall parent=Earth\n"
                          "transform Lamp parent=Hall class={762FE0D3-DD27-11D7-A8BA-000D6104A52E}\n"
                          "dummy A parent=Lamp\ndummy B parent=Lamp\n");
    const ZConverter::ConversionResult result = ZConverter::convert(request);
    // Earth, Hall and Lamp make the three exported nodes, and A and B one error each. The export
    // goes on after the first error, yet any error is enough for exit code 1.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.exported, 3u);
    EXPECT_EQ(result.errors, 2u);
    ParsedLog log(result.logFile);
    const auto errors = log.texts("//div[@class='error']//span[@class='string']");
    // Exactly one message for each child: the error for A must not hide the one for B, and neither
    // may be repeated.
    for (const char* child : {"A", "B"})
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [child](const std::string& s) {
                                    return s.find(std::string("Cannot set 'Lamp' as parent of '") + child + "'") !=
                                           std::string::npos;
                                }),
                  1)
            << child;
}

// Starts the real program in the temporary folder and passes relative paths, so resolving them
// against the current folder is tested as well.
TEST(ConverterProgram, RunsAsAPersonWould)
{
    ZTest::TempFolder folder;
    ZTest::HostRun help = ZTest::runProgram("zconverter2", folder.path(), {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("usage: zconverter2"), std::string::npos) << help.output;

    write(folder / "scene.txt", kScene);
    // The test makes no folder called out, so this path relies on "out/.." being taken away before
    // the file is opened. The output repeats the target as it was typed, while the log's path is
    // the resolved one.
    ZTest::HostRun run = ZTest::runProgram("zconverter2", folder.path(), {"scene.txt", "out/../world.zml2"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Exported 7 nodes into out/../world.zml2: 0 errors, 0 warnings (log: " + folder.path() +
                              "/world.html)"),
              std::string::npos)
        << run.output;
    EXPECT_NE(ZTest::readText(folder / "world.zml2").find("zone/Hall"), std::string::npos);

    // The reader's message has to reach the output with the program's name in front, and the exit
    // code is 2 because the run ended before the export.
    write(folder / "broken.txt", "level A\nmesh B\n");
    ZTest::HostRun broken = ZTest::runProgram("zconverter2", folder.path(), {"broken.txt", "other.zml2"});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.output.find("zconverter2: line 2: unknown kind 'mesh'"), std::string::npos) << broken.output;
    // One operand where two are needed: the arguments are refused before any file is read, also
    // with exit code 2.
    ZTest::HostRun wrong = ZTest::runProgram("zconverter2", folder.path(), {"only-one.txt"});
    EXPECT_EQ(wrong.exitCode, 2);
}

// A source that cannot be read (a truncated line, a missing parent) is an error in the
// export log as well as on standard error, and no database is made.
TEST(ConverterProgram, SourceErrorsAreInTheLog)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"level A\ntransform", "line 2: a transform without a name"},
        {"level A\ndummy B parent=Nowhere\n", "line 2: no node called 'Nowhere' before this line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // A folder for each case, so the log and the missing database that are checked below
        // belong to this run alone.
        ZTest::TempFolder folder;
        write(folder / "scene.txt", c.text);
        ZTest::HostRun run = ZTest::runProgram("zconverter2", folder.path(), {"scene.txt", "world.zml2"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(std::string("zconverter2: ") + c.error), std::string::npos) << run.output;
        ParsedLog log(folder / "world.html");
        const auto errors = log.texts("//div[@class='error']//span[@class='string']");
        EXPECT_NE(std::find_if(errors.begin(), errors.end(),
                               [&](const std::string& s) { return s.find(c.error) != std::string::npos; }),
                  errors.end());
        // stat fails for a file that does not exist. This holds because the source is read before
        // the database is opened.
        struct stat info {};
        EXPECT_NE(stat((folder / "world.zml2").c_str(), &info), 0);
    }
}

// The nodes below one left out of the export are left out too, each a warning in the
// log that names it and the node it went with.
TEST(ConverterProgram, NodesBelowOneLeftOutAreWarnings)
{
    ZTest::TempFolder folder;
    // Bulb hangs from Lamp and Filament from Bulb, so leaving out Lamp takes both along. Earth and
    // Shade remain, which gives 2 exported nodes and 2 warnings. Lamp itself was left out by its
    // own line and gets no warning.
    write(folder / "scene.txt", "level Earth\ntransform Lamp parent=Earth export=no\ndummy Bulb parent=Lamp\n"
                                "dummy Filament parent=Bulb\ndummy Shade parent=Earth,Lamp\n");
    ZTest::HostRun run = ZTest::runProgram("zconverter2", folder.path(), {"scene.txt", "world.zml2"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Exported 2 nodes into world.zml2: 0 errors, 2 warnings"), std::string::npos)
        << run.output;
    ParsedLog log(folder / "world.html");
    const auto warnings = log.texts("//div[@class='warning']//span[@class='string']");
    // Both warnings name Lamp, the node that was left out, even for Filament, whose direct parent
    // is Bulb. Each appears exactly once.
    for (const char* node : {"Bulb", "Filament"})
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [node](const std::string& s) {
                                    return s.find(std::string("'") + node +
                                                  "' is not exported: it is below 'Lamp', which is left out of the "
                                                  "export") != std::string::npos;
                                }),
                  1)
            << node;
    // Shade hangs from Earth as well: it is exported.
    EXPECT_NE(ZTest::readText(folder / "world.zml2").find("Shade"), std::string::npos);
}

} // namespace
