/*
 * Checks the two configuration stores, one on a registry and one on a text file, through the same
 * host and entry interfaces. A host opens a section by its dotted path, and the resulting entry
 * reads and writes values and child sections. The file store loads its file on first use and
 * writes it during each successful change, so tests can compare the file's text straight away, or
 * open a second store to prove that values come from disk. Both fixtures set up a private home
 * before they touch a store. Child processes stand in for a second reader and for a writer that
 * dies halfway.
 */
#include "zutils/Config.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "zregistry/AtomicFile.h"
#include "ztest/ChildProcess.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryManager.h"

#include "ConfigTestSupport.h"
#include "FileConfig.h"
#include "zutils/EnumWalk.h"

using ZTest::exitStatusInChild;
using ZUtils::ConfigEntry;
using ZUtils::ConfigHost;
using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Ptr;

namespace {

// The names arrive as a collector behind Unknown, which has to be asked for its string enumeration
// first. The order is kept, and tests rely on it.
std::vector<std::string> valueNames(ConfigEntry* entry)
{
    Ptr<ZUtils::Unknown> collector;
    EXPECT_EQ(kSuccess, entry->getValueNames(collector.put()));
    Ptr<ZUtils::EnumString> strings;
    strings.query(collector.get());
    return ZUtils::textsOf(strings.get());
}

// Lists direct children by their own names, not by full paths. The collector stays the caller's.
std::vector<std::string> entryNames(ZUtils::Unknown* collector)
{
    std::vector<std::string> names;
    Ptr<ZUtils::EnumUnknown> items;
    items.query(collector);
    ZUtils::forEachOffering<ConfigEntry>(items.get(), [&](ConfigEntry* entry) { names.push_back(entry->name()); });
    return names;
}

// Reads in two steps: a null buffer yields the size with the terminating null, then the text is
// fetched and the null cut off. For "hello" the size is 6 and the result has 5 characters; an
// empty text has size 1 and gives an empty string.
std::string readText(ConfigEntry* entry, const char* name)
{
    uint32_t size = 0;
    if (ZUtils::failed(entry->getString(name, nullptr, &size)))
        return "<missing>";
    std::string text(size, '\0');
    entry->getString(name, text.data(), &size);
    text.resize(size - 1);
    return text;
}

class RegistryConfig : public ::testing::Test {
protected:
    // Members are initialised in order, so the private home is in place before the shared store is
    // asked for.
    PrivateConfigHome home;
    ConfigHost* config = ZUtils::CDefaultConfig::theConfig();
};

// A fresh file store on a file of the private home.
class FileConfig : public ::testing::Test {
protected:
    PrivateConfigHome home;
    // Built from home, so it must be declared after it. It is also the file a store picks when no
    // path is set.
    std::string path = home.folder() + "/.zsdkrc";

    Ptr<ZUtils::FileConfigHost> newStore(const std::string& file)
    {
        // The path has to be set before anything is read, as a later setPath() fails. Each call
        // makes an independent store that knows nothing of another's values except through the
        // file.
        Ptr<ZUtils::FileConfigHost> store = ZUtils::make<ZUtils::FileConfigImpl>();
        EXPECT_EQ(kSuccess, store->setPath(file.c_str()));
        return store;
    }
    Ptr<ConfigEntry> open(ConfigHost* store, const char* section, bool create = false)
    {
        Ptr<ConfigEntry> entry;
        // The result is dropped on purpose: a section that is missing and not created leaves the
        // entry null, and callers test that.
        store->openEntry(section, create, entry.put());
        return entry;
    }
};

TEST_F(RegistryConfig, SectionsAreKeysUnderTheCompanyKey)
{
    Ptr<ConfigEntry> log;
    // Each part of the dotted path becomes a nested key, and the entry is named after the last
    // part.
    ASSERT_EQ(kSuccess, config->openEntry("ZSDK.Log", true, log.put()));
    EXPECT_STREQ("Log", log->name());
    ASSERT_EQ(kSuccess, log->setUInt("Level", 4));
    ASSERT_EQ(kSuccess, log->setString("Logger", "stdout"));
    EXPECT_NE(std::string::npos, ZTest::readText(home.registryFile())
                                     .find("key \"Software\" \"CorvaneSoft\" \"ZSDK\" \"Log\"\n"
                                           "dword \"Level\" 4\nsz \"Logger\" \"stdout\"\n"));

    // Another process sees the values through its own default store.
    EXPECT_EQ(0, exitStatusInChild([] {
                  int level = 0;
                  // The lower-case names show that sections and values are found whatever their
                  // case.
                  if (ZUtils::readConfigInt(ZUtils::CDefaultConfig::theConfig(), "zsdk.log", "level", &level) !=
                          kSuccess ||
                      level != 4)
                      _exit(1);
              }));
    // Starts at a recognisable value, since a failed read must leave the caller's default alone.
    // "Logger" fails because it holds a text, "ZSDK.Nowhere" because the section does not exist.
    int missing = 7;
    EXPECT_EQ(kFailure, ZUtils::readConfigInt(config, "ZSDK.Log", "Logger", &missing));
    EXPECT_EQ(kFailure, ZUtils::readConfigInt(config, "ZSDK.Nowhere", "Level", &missing));
    EXPECT_EQ(7, missing);
}

TEST_F(RegistryConfig, MissingThingsFailQuietly)
{
    // Clears earlier errors, so that the last check speaks for the calls of this test alone: they
    // return a failure without raising it.
    ZUtils::clearError();
    Ptr<ConfigEntry> entry;
    EXPECT_EQ(kFailure, config->openEntry("ZSDK.Absent", false, entry.put()));
    EXPECT_FALSE(entry);
    ASSERT_EQ(kSuccess, config->openEntry("ZSDK", true, entry.put()));
    Ptr<ConfigEntry> child;
    EXPECT_EQ(kFailure, entry->openChild("Absent", child.put()));
    EXPECT_EQ(kFailure, entry->removeChild("Absent"));
    uint32_t number = 5;
    EXPECT_EQ(kFailure, entry->getUInt("Absent", &number));
    EXPECT_EQ(5u, number);
    EXPECT_EQ(kSuccess, ZUtils::lastError());
}

TEST_F(RegistryConfig, ChildrenAreCreatedOnceAndRemovedWithTheirSubtree)
{
    Ptr<ConfigEntry> top;
    ASSERT_EQ(kSuccess, config->openEntry("App", true, top.put()));
    Ptr<ConfigEntry> child;
    // Creates the missing "Window" on the way to "Position".
    ASSERT_EQ(kSuccess, top->createChild("Window.Position", child.put()));
    EXPECT_STREQ("Position", child->name());
    ASSERT_EQ(kSuccess, child->setUInt("x", 10));
    // createChild() refuses an existing child, where openChild() accepts it.
    EXPECT_EQ(kFailure, top->createChild("Window.Position", child.put()));
    EXPECT_EQ(kSuccess, top->openChild("Window.Position", child.put()));
    ASSERT_EQ(kSuccess, top->createChild("Audio", child.put()));

    Ptr<ZUtils::Unknown> list;
    ASSERT_EQ(kSuccess, top->getChildren(list.put()));
    // Only direct children are listed, so "Position" is absent. "Audio" comes first although it
    // was created last.
    EXPECT_EQ((std::vector<std::string>{"Audio", "Window"}), entryNames(list.get()));
    ASSERT_EQ(kSuccess, config->getEntries(list.put()));
    EXPECT_EQ((std::vector<std::string>{"App"}), entryNames(list.get()));

    ASSERT_EQ(kSuccess, top->removeChild("Window"));
    EXPECT_EQ(kFailure, top->openChild("Window.Position", child.put()));
}

TEST_F(RegistryConfig, EachValueTypeIsReadOnlyWithItsOwnOperation)
{
    Ptr<ConfigEntry> entry;
    ASSERT_EQ(kSuccess, config->openEntry("Types", true, entry.put()));
    ASSERT_EQ(kSuccess, entry->setUInt("Number", 42));
    ASSERT_EQ(kSuccess, entry->setString("Text", "hello"));
    // A null text is stored as an empty one, which reads back below with size 1.
    ASSERT_EQ(kSuccess, entry->setString("Empty", nullptr));
    uint32_t number = 0;
    uint32_t size = 0;
    // Nothing is converted between types here: a text is not read as a number, nor a number as a
    // text.
    EXPECT_EQ(kFailure, entry->getUInt("Text", &number));
    EXPECT_EQ(kFailure, entry->getString("Number", nullptr, &size));
    EXPECT_EQ((std::vector<std::string>{"Number", "Text", "Empty"}), valueNames(entry.get()));

    // The text copy protocol: the size needed, a cut text that stays terminated,
    // and an empty text.
    EXPECT_EQ(kSuccess, entry->getString("Text", nullptr, &size));
    EXPECT_EQ(6u, size);
    char buffer[8];
    // Filled with a visible character, so that a missing terminator would show. With room for 4
    // bytes, "hello" is cut to "hel" plus the null, and size reports those 4 bytes.
    memset(buffer, 'x', sizeof buffer);
    size = 4;
    EXPECT_EQ(kSuccess, entry->getString("Text", buffer, &size));
    EXPECT_STREQ("hel", buffer);
    EXPECT_EQ(4u, size);
    size = sizeof buffer;
    EXPECT_EQ(kSuccess, entry->getString("Empty", buffer, &size));
    EXPECT_STREQ("", buffer);
    EXPECT_EQ(1u, size);
}

TEST_F(RegistryConfig, ClassesAreCreatedByClassId)
{
    Ptr<ConfigHost> viaManager(ZUtils::CDefaultConfig::kCLSID);
    // The default store is a single shared object, so creating it by class id gives the same
    // pointer. The registry class below gives a separate one.
    EXPECT_EQ(config, viaManager.get());
    ZUtils::CRegistryConfig registry;
    ASSERT_TRUE(registry);
    EXPECT_NE(config, registry.get());
    ZUtils::CFileConfig file;
    ASSERT_TRUE(file);
    ZUtils::CFactoryManager manager;
    void* out = nullptr;
    // Passing config as the outer object asks for aggregation, which the file store's factory
    // refuses.
    EXPECT_EQ(ZUtils::kNoAggregation,
              manager->createInstance(ZUtils::CFileConfig::kCLSID, config, ConfigHost::kIID, &out));
}

TEST_F(FileConfig, ValuesRoundTripThroughTheFile)
{
    {
        // The block destroys this store before the file is opened again, so the second half reads
        // from disk.
        auto store = newStore(path);
        Ptr<ConfigEntry> log = open(store.get(), "ZSDK.Log", true);
        ASSERT_TRUE(log);
        ASSERT_EQ(kSuccess, log->setString("Filename", "a\nb"));
        // The largest 32-bit value, which would not survive a signed conversion.
        ASSERT_EQ(kSuccess, log->setUInt("Level", 4294967295u));
        Ptr<ConfigEntry> category;
        ASSERT_EQ(kSuccess, log->createChild("Category.io", category.put()));
        // The text is x, backslash, newline, y, newline. Only the newlines gain a backslash, so x
        // is followed by two in the file; the reader joins lines at the second and keeps the
        // first.
        ASSERT_EQ(kSuccess, category->setString("level", "x\\\ny\n"));
    }
    EXPECT_EQ("# ZSDK config file\n"
              "ZSDK.Log.Filename=a\\\nb\n"
              "ZSDK.Log.Level=4294967295\n"
              "ZSDK.Log.Category.io.level=x\\\\\ny\\\n\n",
              ZTest::readText(path));
    struct stat info;
    ASSERT_EQ(0, stat(path.c_str(), &info));
    // The mask drops the file type bits. The file is readable and writable for its owner alone.
    EXPECT_EQ(0600u, info.st_mode & 0777);

    auto store = newStore(path);
    Ptr<ConfigEntry> log = open(store.get(), "ZSDK.Log");
    ASSERT_TRUE(log);
    EXPECT_EQ("a\nb", readText(log.get(), "Filename"));
    uint32_t level = 0;
    EXPECT_EQ(kSuccess, log->getUInt("Level", &level));
    EXPECT_EQ(4294967295u, level);
    // The file holds nothing but text, so a number can also be read as a string, unlike in the
    // registry.
    EXPECT_EQ("4294967295", readText(log.get(), "Level"));
    EXPECT_EQ("x\\\ny\n", readText(open(store.get(), "ZSDK.Log.Category.io").get(), "level"));
}

TEST_F(FileConfig, ReadsHandWrittenFiles)
{
    const std::string longText(5000, 'L');
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // store reads it. A line splits at its first equals sign, which makes "c=d" the first value of
    // a.b; the last line then replaces it.
    std::ofstream(path) << "# comment=ignored\n"
                           "a.b=c=d\n"
                           "no equals sign\n"
                           "joined=first\\\n"
                           "second\n"
                           "a.long="
                        << longText
                        << "\n"
                           "a.b=replaced=again\n";
    auto store = newStore(path);
    Ptr<ConfigEntry> a = open(store.get(), "a");
    ASSERT_TRUE(a);
    EXPECT_EQ("replaced=again", readText(a.get(), "b"));
    EXPECT_EQ(longText, readText(a.get(), "long"));
    // The replaced value keeps its first position, ahead of "long".
    EXPECT_EQ((std::vector<std::string>{"b", "long"}), valueNames(a.get()));
    Ptr<ZUtils::Unknown> top;
    ASSERT_EQ(kSuccess, store->getEntries(top.put()));
    // "joined" has no dot, so it is a top-level value and creates no section.
    EXPECT_EQ((std::vector<std::string>{"a"}), entryNames(top.get()));
    // A value at the top level sits in the root, reached with the empty path's parent.
    EXPECT_FALSE(open(store.get(), "comment"));

    std::ofstream(path + ".empty") << "";
    auto empty = newStore(path + ".empty");
    ASSERT_EQ(kSuccess, empty->getEntries(top.put()));
    EXPECT_TRUE(entryNames(top.get()).empty());
}

TEST_F(FileConfig, NumbersAreDecimalTexts)
{
    // "12a" has a trailing letter, the third value has no digits, and 99999999999 exceeds the
    // 32-bit maximum of 4294967295. All three must fail instead of giving a partial or wrapped
    // number.
    std::ofstream(path) << "n.ok=42\nn.letters=12a\nn.empty=\nn.huge=99999999999\n";
    auto store = newStore(path);
    Ptr<ConfigEntry> n = open(store.get(), "n");
    ASSERT_TRUE(n);
    struct Case {
        const char* name;
        bool readable;
    };
    for (const Case& c : {Case{"ok", true}, Case{"letters", false}, Case{"empty", false}, Case{"huge", false}}) {
        uint32_t value = 1;
        EXPECT_EQ(c.readable ? kSuccess : kFailure, n->getUInt(c.name, &value)) << c.name;
    }
    uint32_t size = 0;
    ASSERT_EQ(kSuccess, n->getString("ok", nullptr, &size));
    EXPECT_EQ(3u, size);
}

// A text ending with a backslash would join the next line in the plain form: such a
// file is written with a marking comment and every backslash doubled. Other files keep
// the plain form, and files in it read as before.
TEST_F(FileConfig, EveryTextRoundTrips)
{
    // In C++ escapes: "path", "pairs" and "broken" end with a backslash, and one such text is
    // enough to change the form of the whole file.
    const std::pair<const char*, const char*> values[] = {
        {"path", "C:\\folder\\"}, {"pairs", "\\\\"},     {"broken", "a\\\nb\\"},
        {"inner", "x\\y\\\\z"},   {"newline", "a\nb\n"}, {"plain", "p"},
    };
    {
        auto store = newStore(path);
        Ptr<ConfigEntry> s = open(store.get(), "s", true);
        ASSERT_TRUE(s);
        for (const auto& [name, text] : values)
            ASSERT_EQ(kSuccess, s->setString(name, text)) << name;
    }
    // A position of 0 means that the file begins with this text.
    EXPECT_EQ(0u, ZTest::readText(path).find("# ZSDK config file\n# backslashes doubled\ns.path=C:\\\\folder\\\\\n"));
    {
        auto store = newStore(path);
        Ptr<ConfigEntry> s = open(store.get(), "s");
        ASSERT_TRUE(s);
        for (const auto& [name, text] : values)
            EXPECT_EQ(text, readText(s.get(), name)) << name;
        // Without a text ending with a backslash the file goes back to the plain form.
        ASSERT_EQ(kSuccess, s->setString("path", "C:\\folder"));
        ASSERT_EQ(kSuccess, s->setString("pairs", "\\\\x"));
        // This text ends with a newline, not a backslash, so it fits the plain form. It was the
        // last one holding the file in the doubled form.
        ASSERT_EQ(kSuccess, s->setString("broken", "\\\n"));
    }
    EXPECT_EQ("# ZSDK config file\n"
              "s.path=C:\\folder\n"
              "s.pairs=\\\\x\n"
              "s.broken=\\\\\n\n"
              "s.inner=x\\y\\\\z\n"
              "s.newline=a\\\nb\\\n\n"
              "s.plain=p\n",
              ZTest::readText(path));
    auto store = newStore(path);
    Ptr<ConfigEntry> s = open(store.get(), "s");
    ASSERT_TRUE(s);
    // Without the marking comment a pair of backslashes stays a pair and is not halved.
    EXPECT_EQ("\\\\x", readText(s.get(), "pairs"));
    EXPECT_EQ("\\\n", readText(s.get(), "broken"));
    EXPECT_EQ("x\\y\\\\z", readText(s.get(), "inner"));
}

TEST_F(FileConfig, PathIsChosenBeforeTheFirstReadOnly)
{
    std::ofstream(path) << "s.v=from home\n";
    Ptr<ZUtils::FileConfigHost> store = ZUtils::make<ZUtils::FileConfigImpl>();
    // No path is known until the first read, which settles on the file in the home folder. After
    // that a different path is refused.
    EXPECT_EQ(nullptr, store->getPath());
    EXPECT_EQ("from home", readText(open(store.get(), "s").get(), "v"));
    EXPECT_EQ(path, store->getPath());
    EXPECT_EQ(kFailure, store->setPath("/elsewhere"));
    EXPECT_EQ(path, store->getPath());
}

TEST_F(FileConfig, FailuresAreReportedAndNeverCostTheFile)
{
    std::ofstream(path) << "s.kept=1\n";
    // The hand-written file lacks the header comment that the store writes, so even a rewrite with
    // the same values would show in the comparison.
    const std::string before = ZTest::readText(path);
    auto store = newStore(path);
    Ptr<ConfigEntry> s = open(store.get(), "s");
    ASSERT_TRUE(s);
    {
        ZUtils::ErrorSuppression quiet(kFailure);
        // Values the file could not give back as they were are refused.
        EXPECT_EQ(kFailure, s->setString("a.b", "x"));
        // Written as "s.a=b=x", this would read back as the value "b=x" named "a". In the same way
        // "s.a.b=x" would become a value "b" in a section "a".
        EXPECT_EQ(kFailure, s->setString("a=b", "x"));
        EXPECT_EQ(kFailure, s->setString("null", nullptr));
    }
    EXPECT_EQ(before, ZTest::readText(path));

    // A file that cannot be written is reported.
    auto unwritable = newStore(home.folder() + "/missing/.zsdkrc");
    // Opening works in memory although the folder does not exist; it is the write by setUInt()
    // that fails.
    Ptr<ConfigEntry> t = open(unwritable.get(), "t", true);
    ZUtils::ErrorSuppression quiet(kFailure);
    EXPECT_EQ(kFailure, t->setUInt("v", 1));

    // A writer killed before its new file replaces the old one leaves the old one.
    EXPECT_EQ(-SIGKILL, exitStatusInChild([&] {
        // The hook is set inside the child, so the parent's later writes are unaffected. SIGKILL
        // cannot be caught, so no clean-up code runs, and the helper reports the signal as a
        // negative status.
        ZRegistry::setBeforeReplaceHook([](const char*) { raise(SIGKILL); });
        s->setString("lost", "value");
    }));
    EXPECT_EQ(before, ZTest::readText(path));
}

TEST_F(FileConfig, RemovingASectionRewritesTheFile)
{
    std::ofstream(path) << "a.x=1\na.b.y=2\nc.z=3\n";
    auto store = newStore(path);
    Ptr<ConfigEntry> a = open(store.get(), "a");
    ASSERT_TRUE(a);
    // Removal takes "a.b.y" with it and keeps the values of "a" itself. A second attempt finds
    // nothing and fails.
    EXPECT_EQ(kSuccess, a->removeChild("b"));
    EXPECT_EQ(kFailure, a->removeChild("b"));
    EXPECT_EQ("# ZSDK config file\na.x=1\nc.z=3\n", ZTest::readText(path));
}

TEST_F(FileConfig, ImportIntoTheRegistryKeepsNumbersAsIntegers)
{
    std::ofstream(path) << "Imported.count=42\nImported.name=x\nImported.Sub.deep=7\n";
    auto store = newStore(path);
    Ptr<ConfigEntry> source = open(store.get(), "Imported");
    ASSERT_TRUE(source);
    ConfigHost* registry = ZUtils::CDefaultConfig::theConfig();
    // The section arrives under its own name inside the target, as "Copies.Imported", together
    // with its subsections.
    ASSERT_EQ(kSuccess, registry->importEntry(source.get(), "Copies"));

    Ptr<ConfigEntry> copy;
    ASSERT_EQ(kSuccess, registry->openEntry("Copies.Imported", false, copy.put()));
    uint32_t count = 0;
    // The registry reads a number only from an integer value, so success here proves that the text
    // "42" was converted on import, while "x" stayed a text.
    EXPECT_EQ(kSuccess, copy->getUInt("count", &count));
    EXPECT_EQ(42u, count);
    EXPECT_EQ("x", readText(copy.get(), "name"));
    int deep = 0;
    EXPECT_EQ(kSuccess, ZUtils::readConfigInt(registry, "Copies.Imported.Sub", "deep", &deep));
    EXPECT_EQ(7, deep);
}

} // namespace
