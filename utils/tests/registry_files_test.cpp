/*
 * Checks class registry texts from the parsing of one entry up to the factory manager that loads,
 * finds and unloads whole registries. ClassDesc reads and prints single entries. The manager turns
 * each entry into a stand-by factory, which a real factory may later replace. The manager is one
 * object for the whole process, so the fixture notes the registries a test loads and unloads them
 * afterwards. Listeners and log recorders have to be in place before the call they are to observe.
 */
#include "zutils/ClassDesc.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryManager.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/ProxyClassFactory.h"

#include "zutils/EnumWalk.h"

using ZTest::LogRecorder;
using ZUtils::ClassDesc;
using ZUtils::kSuccess;
using ZUtils::Ptr;
using ZUtils::Result;
using ZUtils::UUID;

namespace {

// The ids differ in their second group only. The tests repeat them as text inside the registry
// entries, so a change here has to be made there too.
constexpr UUID kFirst = UUID::literal("{5D1C2A10-0001-4E51-9D6B-7A4F1E2C3B01}");
constexpr UUID kSecondListed = UUID::literal("{5D1C2A10-0002-4E51-9D6B-7A4F1E2C3B01}");
constexpr UUID kThird = UUID::literal("{5D1C2A10-0003-4E51-9D6B-7A4F1E2C3B01}");
constexpr UUID kInterface = UUID::literal("{5D1C2A10-00FF-4E51-9D6B-7A4F1E2C3B01}");

// Builds one entry on one line, such as: clsid [id] Test::First { library "somelib" }. Items
// passed in replace the library item, they do not add to it.
std::string entryText(const char* clsid, const char* name, const char* items = "library \"somelib\"")
{
    return std::string("clsid [") + clsid + "] " + name + " { " + items + " }\n";
}

// Reads the texts of a collector through its enumeration interface. The collector stays with the
// caller.
std::vector<std::string> strings(ZUtils::Unknown* collector)
{
    Ptr<ZUtils::EnumString> list;
    list.query(collector);
    return ZUtils::textsOf(list.get());
}

std::string printed(const ClassDesc& entry)
{
    char* text = nullptr;
    size_t size = 0;
    // The stream writes into memory it allocates itself. Text and size are settled once the stream
    // is closed, so fclose comes before they are read, and the buffer is freed after it has been
    // copied.
    FILE* out = open_memstream(&text, &size);
    entry.print(out);
    fclose(out);
    std::string result(text, size);
    free(text);
    return result;
}

// Writes down what the manager reports, in order. It is counted like any other object: a test
// keeps its own reference, so the records can still be read after the listener has been removed.
struct Listener final : ZUtils::Implement<ZUtils::FactoryManagerListener> {
    void factoryAdded(const UUID&, uint32_t kind) override { factoryKinds.push_back(kind); }
    bool classNotFound(const UUID&) override { return false; }
    void registryChanged(const char* name, uint32_t kind) override
    {
        // Name and kind are joined into one text, such as "myreg.zcom:0", so that a whole run of
        // events compares as one list.
        registryEvents.push_back(std::string(name) + ":" + std::to_string(kind));
    }
    bool registryNotFound(const char* path) override
    {
        notFound.push_back(path);
        // True makes the manager report success for a registry it did not find; false lets the
        // failure stand.
        return acceptMissing;
    }
    std::vector<uint32_t> factoryKinds;
    std::vector<std::string> registryEvents;
    std::vector<std::string> notFound;
    bool acceptMissing = false;
};

class RegistryFiles : public ::testing::Test {
protected:
    ZUtils::CFactoryManager manager;
    // The registries to unload at the end of the test, by the path they were given under.
    std::vector<std::string> loaded;

    Result parse(const char* path, const std::string& text)
    {
        // Noted before the parsing, because a registry that fails half way still leaves its
        // earlier entries in the manager.
        loaded.push_back(path);
        return manager->parseRegistry(path, text.data(), uint32_t(text.size()));
    }
    void TearDown() override
    {
        // A test may have unloaded a registry itself, as the one for "gone.zcom" does. Unloading
        // it again gives this code, which is expected here.
        ZUtils::ErrorSuppression quiet(ZUtils::kWrongKind);
        for (const std::string& path : loaded)
            manager->unloadRegistry(path.c_str());
    }
    std::string registryOf(const UUID& clsid)
    {
        char name[64];
        // Goes in as the room in the buffer and comes back as the length of the name.
        uint32_t length = sizeof name;
        if (manager->getClassRegistry(clsid, &length, name) != kSuccess)
            return "<none>";
        return name;
    }
};

TEST(ClassDescription, ReadsEveryItemInAnyOrder)
{
    const std::string text = "# a comment line\n"
                             "version 1\n"
                             "clsid [5D1C2A10-0001-4E51-9D6B-7A4F1E2C3B01] Outer::Middle::Inner {\n"
                             "  priority 4294967297   # wraps around to 1\n"
                             "  iids { [5D1C2A10-00FF-4E51-9D6B-7A4F1E2C3B01] }\n"
                             "  description \"two\nlines\"\n"
                             "  library \"first\" library \"zio\"\n"
                             "  libraryDebug \"zio_d\" majorVersion 2 minorVersion 3\n"
                             "  iids { [00000000-0000-0000-C000-000000000046] }\n"
                             "}\n";
    ClassDesc entry;
    uint32_t position = 0;
    ASSERT_TRUE(entry.parse(text.data(), uint32_t(text.size()), position));
    // Parsing stops right after the closing brace and leaves the last newline unread, so the next
    // entry of a file can be read from this position.
    EXPECT_EQ(text.size() - 1, position);
    EXPECT_EQ(kFirst, entry.clsid());
    EXPECT_STREQ("Outer::Middle::Inner", entry.className().utf8());
    EXPECT_STREQ("two\nlines", entry.description().utf8());
    // Of two library items the later one counts.
    EXPECT_STREQ("zio", entry.libraryName().utf8());
    EXPECT_STREQ("zio_d", entry.debugLibraryName().utf8());
    EXPECT_EQ(1u, entry.priority());
    EXPECT_EQ(2u, entry.majorVersion());
    EXPECT_EQ(3u, entry.minorVersion());
    // The iids blocks add up, in the order they are read.
    ASSERT_EQ(2u, entry.interfaces().count());
    EXPECT_EQ(kInterface, entry.interfaces()[0]);
    EXPECT_EQ(ZUtils::Unknown::kIID, entry.interfaces()[1]);

    // Written and read again, the entry is the same.
    const std::string again = printed(entry);
    ClassDesc copy;
    position = 0;
    ASSERT_TRUE(copy.parse(again.data(), uint32_t(again.size()), position));
    EXPECT_EQ(again, printed(copy));
    // Printing puts the items in a fixed order with ids in lower case, whatever the order and case
    // in the source. The comments, the version line and the first library are gone.
    EXPECT_EQ("clsid [5d1c2a10-0001-4e51-9d6b-7a4f1e2c3b01] Outer::Middle::Inner {\n\tlibrary \"zio\"\n"
              "\tlibraryDebug \"zio_d\"\n\tdescription \"two\nlines\"\n\tiids {\n"
              "\t\t[5d1c2a10-00ff-4e51-9d6b-7a4f1e2c3b01]\n\t\t[00000000-0000-0000-c000-000000000046]\n\t}\n"
              "\tpriority 1\n\tmajorVersion 2\n\tminorVersion 3\n}\n",
              again);
}

TEST(ClassDescription, MalformedEntriesAreRejected)
{
    const std::string id = "[5D1C2A10-0001-4E51-9D6B-7A4F1E2C3B01]";
    // Each text breaks a single rule, so a failure points at that rule.
    const std::vector<std::string> bad = {
        "clsid " + id + " A:B { }",                  // single colon
        "clsid " + id + " A { library \"open }",     // unterminated string
        "clsid " + id + " A { library \"x\xFFy\" }", // end mark inside a string
        "\xFF"
        "clsid " +
            id + " A { }",                       // end mark where a token begins
        "clsid [5D1C2A10-00G1] A { }",           // other byte inside an id
        "clsid " + id + " library { }",          // keyword as a name part
        "clsid " + id + " A { colour \"red\" }", // unknown item
        "clsid " + id + " A { priority \"1\" }", // text where a number belongs
        "clsid " + id + " A { ",                 // no closing brace
        "version 2 clsid " + id + " A { }",      // unsupported version
    };
    // Catches the complaints that the bad texts cause, so that they do not clutter the output of
    // the tests.
    LogRecorder log;
    for (const std::string& text : bad) {
        ClassDesc entry;
        uint32_t position = 0;
        EXPECT_FALSE(entry.parse(text.data(), uint32_t(text.size()), position)) << text;
        // A failed parse does not move the position, although some of these texts go wrong only
        // near their end.
        EXPECT_EQ(0u, position) << text;
    }

    // The end mark closes an identifier or number and goes with it; a malformed id
    // text gives the null id.
    const std::string marked = "clsid\xFF [12-34] A { priority 7\xFF}";
    ClassDesc entry;
    uint32_t position = 0;
    // Being accepted is the point here: the id [12-34] is too short but made of proper characters,
    // so the entry is read and just its id comes out null.
    ASSERT_TRUE(entry.parse(marked.data(), uint32_t(marked.size()), position));
    EXPECT_TRUE(entry.clsid().isNull());
    EXPECT_EQ(7u, entry.priority());
}

TEST_F(RegistryFiles, ReadingStopsAtTheFirstBadEntryKeepingTheEarlierOnes)
{
    LogRecorder log;
    // The unsupported version line stands between two good entries, so one lies before the fault
    // and one after it.
    const std::string text = entryText("5D1C2A10-0001-4E51-9D6B-7A4F1E2C3B01", "Test::First") + "version 2\n" +
                             entryText("5D1C2A10-0002-4E51-9D6B-7A4F1E2C3B01", "Test::Second");
    // The call still succeeds, so a caller learns of the early stop from the log and from the
    // missing class.
    EXPECT_EQ(kSuccess, parse("stops.zcom", text));
    EXPECT_EQ("stops.zcom", registryOf(kFirst));
    EXPECT_EQ("<none>", registryOf(kSecondListed));
    EXPECT_EQ("com|Class registry file version 2 not supported. Expected file version 1",
              log.matching("not supported"));
}

TEST_F(RegistryFiles, NamesIgnoreCaseAndBackslashes)
{
    Listener* listener = new (ZUtils::CAllocator::theAllocator()) Listener;
    manager->addListener(listener);
    const std::string text = entryText("5D1C2A10-0001-4E51-9D6B-7A4F1E2C3B01", "Test::First",
                                       "library \"somelib\" iids { [5D1C2A10-00FF-4E51-9D6B-7A4F1E2C3B01] }");
    // The path is stored as "Some/Folder/myreg.zcom": backslashes become slashes, the doubled one
    // becomes single, and the file name is put in lower case while the folders keep theirs.
    EXPECT_EQ(kSuccess, parse("Some\\Folder\\\\MyReg.ZCOM", text));
    // Differs from the first path in case and slashes only, and is therefore refused as the same
    // registry.
    EXPECT_EQ(ZUtils::kRegistryAlreadyLoaded, parse("some/folder/myreg.zcom", text));
    EXPECT_EQ(kSuccess, parse("current.zcom", entryText("5D1C2A10-0002-4E51-9D6B-7A4F1E2C3B01", "Test::Second")));
    // Removed before the records are compared, so that later calls add nothing to them.
    manager->removeListener(listener);
    // A plain load reports 0 and then 1, as "current.zcom" shows. The 2 stands between the two
    // loads, where the refused one was made.
    EXPECT_EQ(
        (std::vector<std::string>{"myreg.zcom:0", "myreg.zcom:1", "myreg.zcom:2", "current.zcom:0", "current.zcom:1"}),
        listener->registryEvents);
    // Stand-by factories are entered (4) but not yet available (7).
    EXPECT_EQ((std::vector<uint32_t>{4, 4}), listener->factoryKinds);
    // Gives up the test's own reference, which kept the records readable until here.
    listener->release();

    EXPECT_EQ("myreg.zcom", registryOf(kFirst));
    char path[128];
    uint32_t length = sizeof path;
    ASSERT_EQ(kSuccess, manager->findRegistry("MYREG.zcom", &length, path));
    EXPECT_STREQ("Some/Folder/myreg.zcom", path);
    // The length that comes back counts the closing zero.
    EXPECT_EQ(strlen(path) + 1, length);
    length = sizeof path;
    ASSERT_EQ(kSuccess, manager->findRegistry("current.zcom", &length, path));
    // A registry given without a folder is reported with "./" in front.
    EXPECT_STREQ("./current.zcom", path);
    length = 4; // too small: cut, and told the size needed
    ASSERT_EQ(kSuccess, manager->findRegistry("current.zcom", &length, path));
    EXPECT_STREQ("./c", path);
    // "./current.zcom" has 14 characters and a closing zero, which makes 15. The call succeeds
    // although the text was cut to three characters and a zero, so a caller has to compare the
    // length with its room.
    EXPECT_EQ(15u, length);
    EXPECT_EQ(ZUtils::kFileNotFound, manager->findRegistry("unknown.zcom", nullptr, nullptr));

    Ptr<ZUtils::Unknown> names;
    ASSERT_EQ(kSuccess, manager->getRegistries(names.put()));
    const std::vector<std::string> registries = strings(names.get());
    // Other registries may be loaded in this process, so the name is looked for and the list is
    // not compared as a whole.
    EXPECT_NE(registries.end(), std::find(registries.begin(), registries.end(), "myreg.zcom"));

    // The class can be found by interface before its library is loaded.
    Ptr<ZUtils::ClassFactory> byInterface;
    ASSERT_EQ(kSuccess, manager->getFactoryForInterface(kInterface, byInterface.put()));
    // The query works because the class still has its stand-by factory, which knows the library to
    // load but has not loaded it.
    Ptr<ZUtils::ProxyClassFactory> standBy;
    ASSERT_EQ(kSuccess, standBy.query(byInterface.get()));
    EXPECT_STREQ("somelib", standBy->libraryName());
}

TEST_F(RegistryFiles, UnloadingRemovesTheDeclaredClasses)
{
    ASSERT_EQ(kSuccess, parse("gone.zcom", entryText("5D1C2A10-0001-4E51-9D6B-7A4F1E2C3B01", "Test::First",
                                                     "iids { [5D1C2A10-00FF-4E51-9D6B-7A4F1E2C3B01] }") +
                                               entryText("5D1C2A10-0002-4E51-9D6B-7A4F1E2C3B01", "Test::Second")));
    Ptr<ZUtils::EnumUnknown> classes;
    // The name is given in another case on purpose, as the lookup ignores case here too.
    ASSERT_EQ(kSuccess, manager->enumRegistryClasses("GONE.zcom", classes.put()));
    ZUtils::Unknown* items[3] = {};
    uint32_t fetched = 0;
    // Three are asked for and two exist. The answer 1 says that fewer came than were wanted, and
    // the true number is in fetched.
    EXPECT_EQ(1, classes->next(3, items, &fetched));
    EXPECT_EQ(2u, fetched);
    // Each object handed out carries a reference that the receiver has to release.
    for (uint32_t i = 0; i < fetched; ++i)
        items[i]->release();

    ASSERT_EQ(kSuccess, manager->unloadRegistry("gone.zcom"));
    EXPECT_EQ("<none>", registryOf(kFirst));
    Ptr<ZUtils::ClassFactory> byInterface;
    // Unloading also takes the class out of the lookup by interface, not just out of the lookup by
    // id.
    EXPECT_EQ(ZUtils::kClassNotAvailable, manager->getFactoryForInterface(kInterface, byInterface.put()));
    // In place before the second unloading, whose raised error it has to catch.
    LogRecorder log;
    EXPECT_EQ(ZUtils::kWrongKind, manager->unloadRegistry("gone.zcom"));
    EXPECT_NE("", log.matching("Raising error"));
    EXPECT_EQ(ZUtils::kWrongKind, manager->enumRegistryClasses("gone.zcom", classes.put()));
    // A class with a real factory is not a registry's.
    EXPECT_EQ(ZUtils::kWrongKind, manager->getClassRegistry(ZUtils::CFactoryManager::kCLSID, nullptr, nullptr));
    // A class nobody knows gives a different code from one that is installed but was not declared
    // by a registry.
    EXPECT_EQ(ZUtils::kClassNotAvailable, manager->getClassRegistry(kThird, nullptr, nullptr));
}

TEST_F(RegistryFiles, AClassInstalledBeforeItsRegistryEndsTheReading)
{
    struct Thing final : ZUtils::Implement<ZUtils::Unknown> {};
    // Lives until the end of the test, so the class is already installed when the registry that
    // declares it is read.
    const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Thing>> real(kSecondListed, "Test::Second",
                                                                                      "installed first");
    ZUtils::ErrorSuppression quiet(ZUtils::kFactoryInstalledTwice);
    const std::string text = entryText("5D1C2A10-0001-4E51-9D6B-7A4F1E2C3B01", "Test::First") +
                             entryText("5D1C2A10-0002-4E51-9D6B-7A4F1E2C3B01", "Test::Second") +
                             entryText("5D1C2A10-0003-4E51-9D6B-7A4F1E2C3B01", "Test::Third");
    // Unlike an unsupported version, a class that is installed already makes the call itself fail.
    // The entry before it stays and the one after it is not read.
    EXPECT_EQ(ZUtils::kFactoryInstalledTwice, parse("late.zcom", text));
    EXPECT_EQ("late.zcom", registryOf(kFirst));
    EXPECT_EQ("<none>", registryOf(kThird));
}

// The single instance of a declared class asks for an instance of its own class as it
// goes, when its factory is given up: the proxy gives nothing (the class is going
// away) and neither waits on itself nor loads the library again.
struct Keeper final : ZUtils::Implement<ZUtils::Unknown> {
    ~Keeper() override
    {
        Ptr<ZUtils::Unknown> again;
        answer = again.create(kFirst);
    }
    // Static, because it is read after the object is gone. It starts as success, so a destructor
    // that never ran would fail the test as well.
    static inline Result answer = kSuccess;
};

TEST_F(RegistryFiles, WhatAFactoryReleasesAsItIsGivenUpCreatesNothingOfItsClass)
{
    // The stand-by factory has to be there first: the real one below then takes its place, and the
    // proxy is what answers when the real one goes.
    ASSERT_EQ(kSuccess, parse("keeper.zcom", entryText("5D1C2A10-0001-4E51-9D6B-7A4F1E2C3B01", "Test::Keeper")));
    {
        const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<Keeper>> real(kFirst, "Test::Keeper", "",
                                                                                     "somelib");
        // Declared after the registration and so released before it. The factory then holds the
        // last reference, and the instance is destroyed as the registration ends.
        Ptr<ZUtils::Unknown> made;
        ASSERT_EQ(kSuccess, made.create(kFirst));
    }
    // Checked outside the block, since the destructor that sets the answer runs at its closing
    // brace.
    EXPECT_EQ(ZUtils::kClassNotAvailable, Keeper::answer);
}

TEST_F(RegistryFiles, FilesAreFoundInTheInstallationFoldersOnly)
{
    // A registry in the current folder is not found by its relative name.
    const std::filesystem::path previous = std::filesystem::current_path();
    ZTest::TempFolder folder;
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is looked for.
    std::ofstream(folder / "here.zcom") << entryText("5D1C2A10-0003-4E51-9D6B-7A4F1E2C3B01", "Test::Third");
    std::filesystem::current_path(folder.path());

    Listener* listener = new (ZUtils::CAllocator::theAllocator()) Listener;
    manager->addListener(listener);
    LogRecorder log;
    EXPECT_EQ(ZUtils::kFileNotFound, manager->loadRegistry("here.zcom", nullptr, nullptr));
    EXPECT_EQ("com|Raising error: " + std::string(ZUtils::resultToString(ZUtils::kFileNotFound)) +
                  ": Trying to load registry, here.zcom",
              log.matching("Trying to load"));
    // A path that leaves its folder and comes back is no way around the rule either.
    EXPECT_EQ(ZUtils::kFileNotFound, manager->loadRegistry("../zcom/here.zcom", nullptr, nullptr));
    listener->acceptMissing = true;
    // Success means here that the listener accepted the absence. Nothing was read, which is why
    // the same file can be loaded further down.
    EXPECT_EQ(kSuccess, manager->loadRegistry("here.zcom", nullptr, nullptr));
    manager->removeListener(listener);
    // The listener is asked at every miss, with the path as the caller gave it, whether or not it
    // accepts.
    EXPECT_EQ((std::vector<std::string>{"here.zcom", "../zcom/here.zcom", "here.zcom"}), listener->notFound);
    listener->release();
    // The current folder belongs to the whole process, so it is put back before the temporary
    // folder goes away.
    std::filesystem::current_path(previous);

    // By its absolute path it is, and it gives its name.
    const std::string absolute = folder / "here.zcom";
    char name[32];
    uint32_t length = sizeof name;
    // This registry is loaded by the manager directly and not through parse(), so it has to be
    // noted by hand for the unloading.
    loaded.push_back("here.zcom");
    ASSERT_EQ(kSuccess, manager->loadRegistry(absolute.c_str(), &length, name));
    EXPECT_STREQ("here.zcom", name);
    EXPECT_EQ(ZUtils::kRegistryAlreadyLoaded, manager->loadRegistry(absolute.c_str(), &length, name));
    char path[512];
    // Set again before each lookup, because the call before has overwritten it with the length of
    // its own result.
    length = sizeof path;
    ASSERT_EQ(kSuccess, manager->findRegistry(absolute.c_str(), &length, path));
    EXPECT_EQ(absolute, path);

    // The registry of the build is found beside the foundation.
    length = sizeof path;
    ASSERT_EQ(kSuccess, manager->findRegistry("zsdk.zcom", &length, path));
    // Where the build lies is not known here, so just the two ends of the path are checked: it is
    // absolute and has the right file name.
    EXPECT_EQ('/', path[0]);
    EXPECT_TRUE(std::string(path).ends_with("/zsdk.zcom")) << path;
}

TEST_F(RegistryFiles, RegistryLoadersAreAskedFirst)
{
    struct Loader final : ZUtils::Implement<ZUtils::RegistryLoader> {
        // Answers for one name that exists nowhere as a file and refuses all others with a code of
        // its own, so the tests can tell its refusal from a missing file.
        Result loadRegistry(const char* path, uint32_t*, char*) override
        {
            return std::string(path) == "virtual.zcom" ? kSuccess : ZUtils::kInvalidData;
        }
    };
    // Being registered is enough to be asked: the calls below do not name the loader.
    const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<Loader>> loader(kThird, "Test::Loader",
                                                                                         "loads virtual registries");
    EXPECT_EQ(kSuccess, manager->loadRegistry("virtual.zcom", nullptr, nullptr));
    // Either of two codes may be raised, depending on which loader is asked last, so both are
    // suppressed.
    ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
    ZUtils::ErrorSuppression quietMissing(ZUtils::kFileNotFound);
    // A missing file reports the failure of the last loader asked; loaders of other
    // libraries (the application's) may be asked after this one.
    const Result missing = manager->loadRegistry("other.zcom", nullptr, nullptr);
    EXPECT_TRUE(missing == ZUtils::kInvalidData || missing == ZUtils::kFileNotFound) << std::hex << missing;
}

} // namespace
