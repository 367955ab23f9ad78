// The installer exports played by the installer harness, the C interface's lifecycle,
// and the plug-in as the installer loads it.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fstream>

#include "FakeMachine.h"
#include "ModuleState.h"
#include "zsetup/Velmor.h"
#include "zsetuphost/InstallerHarness.h"

using namespace ZSetup;
using ZSetupTest::InstallerHarness;

namespace {

std::vector<std::pair<std::string, std::string>> boxes;

void recordBox(const std::string& text, const std::string& caption)
{
    boxes.emplace_back(caption, text);
}

class InstallerExports : public ::testing::Test {
protected:
    void SetUp() override
    {
        boxes.clear();
        setMessageBoxSink(recordBox);
        auto machine = std::make_unique<ZSetupTest::FakeMachine>();
        machine->layOutTypical();
        setSystemSources(std::move(machine));
    }
    void TearDown() override
    {
        setMessageBoxSink(nullptr);
        setSystemSources(nullptr);
    }
    std::string write(const std::string& name, const std::string& text)
    {
        std::string path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    ZTest::TempFolder folder_;
    InstallerHarness installer_;
};

const char* const kRequirements = "<requirements><languages><language>eng</language><language>deu</language>"
                                  "</languages><requirement id=\"ram\"><value key=\"memoryMb\">4096</value>"
                                  "</requirement><requirement id=\"hdd\"><value key=\"freeSpaceMb\">999999"
                                  "</value></requirement><eng><popups><popup id=\"welcome\"><title>Hi</title>"
                                  "<body>Ready.</body></popup></popups></eng></requirements>";

TEST_F(InstallerExports, configLocationOfAnEmptyStackFailsTheWrite)
{
    EXPECT_EQ(installer_.call(configLocation, {}), (std::vector<std::string>{""}));
    EXPECT_EQ(installer_.call(writeConfig, {"Halvoran", "eng"}), (std::vector<std::string>{"failure"}));
}

TEST_F(InstallerExports, offlineJudgementShowsEachUnmetRequirement)
{
    std::string requirements = write("req.xml", kRequirements);
    // 8 GiB meets 4096 MiB; 40 GiB free does not meet 999999 MiB.
    EXPECT_EQ(installer_.call(offlineConfig, {"Halvoran", "eng", requirements, folder_ / "none.xml"}),
              (std::vector<std::string>{"fail"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Response");
    EXPECT_EQ(boxes[0].second.substr(0, 28), "You do not have enough disk ");
}

TEST_F(InstallerExports, fileErrorsShowABoxAndPushNothing)
{
    EXPECT_TRUE(installer_.call(offlineConfig, {"Halvoran", "eng", folder_ / "missing.xml", ""}).empty());
    EXPECT_TRUE(installer_.call(languageIsSupported, {"eng", folder_.path()}).empty());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], (std::pair<std::string, std::string>{"ZSetup file unknown", folder_ / "missing.xml"}));
    EXPECT_EQ(boxes[1].first, "ZSetup file invalid"); // a folder has no file size
}

TEST_F(InstallerExports, languagesPopupsIdentifierAndAttributes)
{
    std::string requirements = write("req.xml", kRequirements);
    EXPECT_EQ(installer_.call(languageIsSupported, {"DEU", requirements}), (std::vector<std::string>{"true"}));
    EXPECT_EQ(installer_.call(languageIsSupported, {"fra", requirements}), (std::vector<std::string>{"false"}));
    EXPECT_EQ(installer_.call(showWideMessage, {"welcome", "eng", requirements}),
              (std::vector<std::string>{"success"}));
    EXPECT_EQ(boxes.back(), (std::pair<std::string, std::string>{"Hi", "Ready."}));
    EXPECT_EQ(installer_.call(showWideMessage, {"welcome", "eng", ""}), (std::vector<std::string>{"failure"}));
    EXPECT_EQ(installer_.call(showWideMessage, {"other", "eng", requirements}), (std::vector<std::string>{"failure"}));

    std::vector<std::string> identifier = installer_.call(makeUniqueIdentifier, {});
    ASSERT_EQ(identifier.size(), 1u);
    EXPECT_EQ(installer_.call(makeUniqueIdentifier, {}), identifier);

    std::vector<std::string> attributes = installer_.call(fetchAttributes, {"/"});
    ASSERT_EQ(attributes.size(), 9u);
    // Popped last first: free space, device, vendor, texture memory, DirectX, minor, major,
    // memory, clock.
    EXPECT_EQ(attributes[1], "3e92");
    EXPECT_EQ(attributes[2], "8086");
    EXPECT_EQ(attributes[3], "unknown");
    EXPECT_EQ(attributes[4], "0");
    EXPECT_EQ(attributes[6], "6");
    EXPECT_EQ(attributes[7], "8589934592");
    EXPECT_EQ(attributes[8], "3600");
}

TEST(SyscheckerPlugin, exportsAndLifecycleAsTheInstallerLoadsIt)
{
    std::string path = std::string(std::getenv("Z_TEST_BIN_DIR")) + "/syschecker.so";
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"configLocation", "writeConfig", "languageIsSupported", "makeUniqueIdentifier",
                             "fetchAttributes", "postConfig", "offlineConfig", "showWideMessage"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    auto getOptions = reinterpret_cast<int (*)(const char**)>(dlsym(library, "VELMOR_getDefaultOptions"));
    auto getConfiguration =
        reinterpret_cast<decltype(&VELMOR_getConfiguration)>(dlsym(library, "VELMOR_getConfiguration"));
    auto cleanup = reinterpret_cast<int (*)()>(dlsym(library, "VELMOR_cleanup"));
    auto issueCount = reinterpret_cast<decltype(&VELMOR_getIssueCount)>(dlsym(library, "VELMOR_getIssueCount"));
    auto supported =
        reinterpret_cast<decltype(&VELMOR_languageIsSupported)>(dlsym(library, "VELMOR_languageIsSupported"));
    ASSERT_TRUE(getOptions && getConfiguration && cleanup && issueCount && supported);

    const char* options = nullptr;
    ASSERT_EQ(getOptions(&options), 0);
    std::string text = options;
    EXPECT_EQ(text.size(), 254u);
    EXPECT_EQ(text.rfind("win32://cpus;directx://videocards;", 0), 0u);
    EXPECT_EQ(text.substr(text.size() - 21), "win32://localization;");

    // This machine's own report, with real figures.
    const char16_t* report = nullptr;
    ASSERT_EQ(getConfiguration(&report, options, "Halvoran", 1, 0, 0, 0, "eng", nullptr), 0);
    std::u16string reportText = report;
    EXPECT_NE(reportText.find(u"<Integer name=\"Memory\">"), std::u16string::npos);
    EXPECT_EQ(reportText.find(u"<Integer name=\"MaxClockSpeed\">0<"), std::u16string::npos);

    const char16_t* document =
        u"<languages><language>eng</language></languages><Issue><SupportText>x</SupportText></Issue>";
    EXPECT_EQ(issueCount(document), 1u);
    EXPECT_EQ(cleanup(), 0);
    EXPECT_EQ(cleanup(), 1);
    EXPECT_EQ(getOptions(&options), 1);
    EXPECT_EQ(getConfiguration(&report, "", "", 0, 0, 0, 0, "", nullptr), 1);
    EXPECT_EQ(issueCount(document), 0u);
    EXPECT_EQ(supported(document, u"eng"), 1);
    dlclose(library);
}

} // namespace
