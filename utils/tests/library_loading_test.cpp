// Stand-by factories and on-demand library loading, with the test plug-ins
// (tests/plugin): "ztestplugin.so" and its debug build "ztestplugin_d.so" (class
// "ZTest::CPluginProbe"), and "ztestversioned23.so" ("ZTest::CVersionedProbe"),
// declared only in the generated "ztestplugin.zcom". Each scenario runs in a child
// process, so that every one starts with no plug-in loaded.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ztest/ChildProcess.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryManager.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/ProxyClassFactory.h"

#include "LibraryLoader.h"
#include "plugin/PluginProbe.h"

using ZTest::LogRecorder;
using ZTest::textFromChild;
using ZUtils::kSuccess;
using ZUtils::Ptr;
using ZUtils::Result;
using ZUtils::UUID;

namespace {

// Counts, per class, how often a real factory became available.
struct AvailabilityCounter final : ZUtils::Implement<ZUtils::FactoryManagerListener> {
    void factoryAdded(const UUID& clsid, uint32_t kind) override
    {
        if (clsid == ZTest::kPluginProbeClass && kind == FactoryAvailable)
            ++available;
        if (clsid == ZTest::kPluginProbeClass && kind == FactoryNotBound)
            ++notBound;
    }
    bool classNotFound(const UUID&) override { return false; }
    void registryChanged(const char*, uint32_t) override {}
    bool registryNotFound(const char*) override { return false; }
    int available = 0;
    int notBound = 0;
};

// Whether the plug-in file beside the foundation is loaded in this process.
bool pluginLoaded(const char* file)
{
    Dl_info foundation;
    if (dladdr(reinterpret_cast<void*>(&ZUtils::CAllocator::theAllocator), &foundation) == 0)
        return false;
    const std::string path = std::filesystem::path(foundation.dli_fname).parent_path() / file;
    return dlopen(path.c_str(), RTLD_NOLOAD | RTLD_LAZY) != nullptr;
}

// Creates the class and gives the build that answered, or the failure's code.
std::string create(const UUID& clsid)
{
    Ptr<ZTest::PluginProbe> probe;
    const Result result = probe.create(clsid);
    if (!probe) {
        char code[16];
        snprintf(code, sizeof code, "0x%08x", unsigned(result));
        return code;
    }
    return probe->build();
}

// A folder with one registry file declaring the probe class with the given items.
class RegistryFolder {
public:
    explicit RegistryFolder(const std::string& items)
    {
        std::ofstream(registry()) << "clsid [DA1E32C7-0B43-4A99-93D0-CF3CBB3DE7FC] ZTest::CPluginProbe {\n"
                                  << items << "\n}\n";
    }
    std::string registry() const { return mFolder / "probe.zcom"; }
    // Loads the registry file into the factory manager.
    bool load() const
    {
        ZUtils::CFactoryManager manager;
        return manager && manager->loadRegistry(registry().c_str(), nullptr, nullptr) == kSuccess;
    }

private:
    ZTest::TempFolder mFolder;
};

// Loads a registry made of `items` in a folder of its own (the plug-ins are not
// there), creates the probe class with the debug runtime as asked, and reports the
// answer and the raised errors.
std::string loadWith(const std::string& items, bool debugRuntime)
{
    return textFromChild([&] {
        RegistryFolder folder(items);
        ZUtils::CFactoryManager manager;
        ZUtils::selectDebugRuntime(debugRuntime);
        if (manager->loadRegistry(folder.registry().c_str(), nullptr, nullptr) != kSuccess)
            return std::string("registry not loaded");
        LogRecorder log;
        const std::string answer = create(ZTest::kPluginProbeClass);
        return answer + "\n" + log.matching("Raising error");
    });
}

std::string raised(ZUtils::Result code, const std::string& category, const std::string& text)
{
    return category + "|Raising error: " + ZUtils::resultToString(code) + ": " + text;
}

} // namespace

TEST(LibraryLoading, AGeneratedRegistryLoadsThePluginOnFirstCreation)
{
    const std::string outcome = textFromChild([] {
        ZUtils::CFactoryManager manager;
        AvailabilityCounter* counter = new (ZUtils::CAllocator::theAllocator()) AvailabilityCounter;
        manager->addListener(counter);
        std::string report;
        if (manager->loadRegistry("ztestplugin.zcom", nullptr, nullptr) != kSuccess)
            return std::string("registry not loaded");

        Ptr<ZUtils::ClassFactoryExt> factory;
        manager->getFactoryExt(ZTest::kPluginProbeClass, factory.put());
        Ptr<ZUtils::ProxyClassFactory> standBy;
        report += ZUtils::succeeded(standBy.query(factory.get())) ? "stand-by " : "real ";
        report += pluginLoaded("ztestplugin.so") ? "loaded " : "not-loaded ";

        report += create(ZTest::kPluginProbeClass) + " ";
        report += create(ZTest::kPluginProbeClass) + " ";
        report += pluginLoaded("ztestplugin.so") ? "loaded " : "not-loaded ";
        report += std::to_string(counter->available) + " ";
        // The stand-by factory now describes the class as its own factory does.
        report += std::string(standBy->classDescription()) + " ";
        report += create(ZTest::kVersionedProbeClass);
        manager->removeListener(counter);
        counter->release();
        return report;
    });
    EXPECT_EQ("stand-by not-loaded release release loaded 1 A class of a test plug-in versioned", outcome);
}

TEST(LibraryLoading, TheDebugRuntimeLoadsTheDebugLibraryFirst)
{
    const std::string items = "library \"ztestplugin\" libraryDebug \"ztestplugin_d\"";
    // Both found at the second attempt (beside the foundation), without complaint.
    EXPECT_EQ("release\n", loadWith(items, false));
    EXPECT_EQ("debug\n", loadWith(items, true));
}

TEST(LibraryLoading, OnlyTheThirdOfFourAttemptsReportsItsFailure)
{
    // With the debug runtime the debug library comes first: missing from the
    // registry's folder and from the installation folders (quietly). Then the library
    // name: not in the registry's folder (the third attempt, reported), found beside
    // the foundation at the fourth.
    EXPECT_EQ("release\n" + raised(ZUtils::kFileNotFound, "utils",
                                   "Could not load library 'ztestplugin.so': No such file or directory"),
              loadWith("library \"ztestplugin\" libraryDebug \"ztestmissing\"", true));
    // With the debug runtime and no debug library, the library name takes the third
    // and fourth attempts.
    EXPECT_EQ("release\n" + raised(ZUtils::kFileNotFound, "utils",
                                   "Could not load library 'ztestplugin.so': No such file or directory"),
              loadWith("library \"ztestplugin\"", true));
}

TEST(LibraryLoading, AMissingLibraryFailsTheCreation)
{
    EXPECT_EQ("0x80040111\n" +
                  raised(ZUtils::kFileNotFound, "utils",
                         "Could not load library 'ztestnothere_d.so': No such file or directory") +
                  "\n" + raised(ZUtils::kClassNotAvailable, "com", "Trying to create 'ZTest::CPluginProbe'"),
              loadWith("library \"ztestnothere\" libraryDebug \"ztestnothere_d\"", false));
    // Without a second name nothing is reported but the class.
    EXPECT_EQ("0x80040111\n" + raised(ZUtils::kClassNotAvailable, "com", "Trying to create 'ZTest::CPluginProbe'"),
              loadWith("library \"ztestnothere\"", false));
}

TEST(LibraryLoading, ALibraryThatInstallsTheClassUnderAnotherNameIsBoundWithAWarning)
{
    // ztestplugin_d.so registers the library name "ztestplugin".
    const std::string outcome = loadWith("library \"ztestplugin_d\"", false);
    EXPECT_EQ("debug\n" + raised(ZUtils::kFailure, "com",
                                 "Detected probable duplicate CLSID usage (da1e32c7-0b43-4a99-93d0-cf3cbb3de7fc)"),
              outcome);
}

// The program's own class for the probe's class id.
struct ProgramProbe final : ZUtils::Implement<ZTest::PluginProbe> {
    const char* build() override { return "program"; }
};

TEST(LibraryLoading, TheProgramsOwnClassStandsInForALibrarysWithoutAWarning)
{
    const std::string outcome = textFromChild([] {
        RegistryFolder folder("library \"ztestplugin\"");
        if (!folder.load())
            return std::string("registry not loaded");
        LogRecorder log;
        const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ProgramProbe>> own(
            ZTest::kPluginProbeClass, "ZTest::CPluginProbe", "The program's probe", "utils_tests");
        return create(ZTest::kPluginProbeClass) + "\n" + log.matching("Raising error");
    });
    EXPECT_EQ("program\n", outcome);
}

TEST(LibraryLoading, AClassWhoseLibraryIsLoadedButNoLongerHoldsItIsGoneWithoutAnError)
{
    // As at exit, after the library's registrations were taken back by its static
    // destructors: the class was bound once, loading the library brings nothing back.
    const std::string outcome = textFromChild([] {
        RegistryFolder folder("library \"ztestversioned\"\nmajorVersion 2\nminorVersion 3");
        ZUtils::CFactoryManager manager;
        void* handle = nullptr;
        if (manager->loadRegistry(folder.registry().c_str(), nullptr, nullptr) != kSuccess ||
            manager->loadLibrary("ztestversioned", nullptr, &handle, false, 2, 3) != kSuccess)
            return std::string("not loaded");
        {
            const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ProgramProbe>> own(
                ZTest::kPluginProbeClass, "ZTest::CPluginProbe", "The program's probe", "utils_tests");
            if (create(ZTest::kPluginProbeClass) != "program")
                return std::string("not bound");
        }
        LogRecorder log;
        return create(ZTest::kPluginProbeClass) + "\n" + log.matching("Raising error");
    });
    EXPECT_EQ("0x80040111\n", outcome);
}

TEST(LibraryLoading, FileNamesFollowTheLibraryNameAndVersions)
{
    struct Case {
        const char* name;
        uint32_t major;
        uint32_t minor;
        const char* file;
    };
    for (const Case& c : {Case{"zio", 2, 3, "zio23.so"}, Case{"zio", 0, 0, "zio.so"}, Case{"zio", 0, 1, "zio01.so"},
                          Case{"zio.dll", 2, 3, "zio.so"}, Case{"zio.DLL", 0, 0, "zio.DLL.so"}}) {
        EXPECT_STREQ(c.file, ZUtils::libraryFileName(c.name, c.major, c.minor).utf8()) << c.name;
    }
}

TEST(LibraryLoading, LibrariesLoadByAbsolutePathAndGiveTheirSymbols)
{
    const std::string outcome = textFromChild([] {
        ZUtils::CFactoryManager manager;
        std::string report;
        void* handle = nullptr;
        {
            ZUtils::ErrorSuppression quiet(ZUtils::kFileNotFound);
            // No folder climbing out of the installation folders.
            report += std::to_string(manager->loadLibrary("../bin/ztestplugin", nullptr, &handle, true, 0, 0)) + " ";
            report += std::to_string(manager->loadLibrary("ztestplugin", "relative/..", &handle, true, 0, 0)) + " ";
        }
        if (manager->loadLibrary("ztestversioned", nullptr, &handle, false, 2, 3) != kSuccess || !handle)
            return report + "not loaded";
        void* symbol = nullptr;
        if (manager->getSymbol(handle, "zTestProbeBuild", &symbol) == kSuccess)
            report += reinterpret_cast<const char* (*)()>(symbol)();
        LogRecorder log;
        report += " " + std::to_string(manager->getSymbol(handle, "zNothing", &symbol)) + " ";
        report += log.matching("symbol") + " ";
        report += std::to_string(manager->freeLibrary(handle));
        return report;
    });
    EXPECT_EQ("-2147483648 -2147483648 versioned -2147483648 com|Could not find symbol 'zNothing' 0", outcome);
}
