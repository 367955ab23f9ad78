// The machine inventory read from a laid-out machine and the requirement report written
// from it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FakeMachine.h"
#include "MachineInventory.h"
#include "ProductSettings.h"
#include "RequirementReport.h"
#include "zregistry/Registry.h"
#include "ztest/TestSupport.h"

using namespace ZSetup;
using ZSetupTest::FakeMachine;

namespace {

// Beyond the plain sections this asks for one registry value under the checker's own key, one
// outside it, and the processors a second time in upper case, so the golden report also fixes how
// these are treated.
const char* const kAllOptions = "win32://cpus;directx://videocards;win32://soundcards;win32://fixeddrives;"
                                "win32://monitors;win32://memory;win32directx://software;win32://input;"
                                "win32://removabledrives;win32://connections;win32://printers;bios://system;"
                                "win32://system;win32://localization;registry://HKEY_CURRENT_USER\\SOFTWARE\\"
                                "CorvaneSoft\\ZSetup\\Snowflake;registry://HKEY_CURRENT_USER\\Software\\Other\\Secret;"
                                "WIN32://CPUS";

// Fixes the machine identifier, which is otherwise random, so that a report can be compared byte
// for byte. A failed ASSERT leaves only this helper, not the test that called it.
void storeIdentifier(const std::string& identifier)
{
    ZRegistry::Key key;
    ASSERT_EQ(ZRegistry::Key().create("SOFTWARE\\CorvaneSoft\\ZSetup", key), ZRegistry::Status::Ok);
    ASSERT_EQ(key.setString("Snowflake", identifier), ZRegistry::Status::Ok);
}

// Writes a report with constant application data, so that two reports differ only by machine,
// options and extras. Null extras leave the Extras part out altogether.
std::string report(MachineInventory& inventory, const char* options, const char* extras = nullptr)
{
    ReportRequest request;
    request.options = options;
    request.applicationName = "Halvoran";
    request.major = 2;
    request.minor = 1;
    request.product = 7;
    request.language = "eng";
    request.extras = extras;
    return wideToUtf8(writeRequirementReport(inventory, request));
}

TEST(RequirementReport, typicalMachineMatchesItsGoldenReport)
{
    storeIdentifier("0123456789abcdef0123456789abcdef");
    FakeMachine machine;
    machine.layOutTypical();
    MachineInventory inventory(machine);
    // The extras hold an ampersand and angle brackets, so the golden file also covers their
    // escaping.
    std::string written = report(inventory, kAllOptions, "beta & <friends>");
    std::string golden = ZTest::readText("data/typical-report.xml");
    // The actual report is saved before the comparison, so a failure leaves a file to compare with
    // the golden one. Binary mode keeps the line ends as written.
    if (written != golden)
        std::ofstream(::testing::TempDir() + "typical-report.actual.xml", std::ios::binary) << written;
    EXPECT_EQ(written, golden) << "actual report written to " << ::testing::TempDir() << "typical-report.actual.xml";
}

TEST(RequirementReport, inventoryReadsLinuxSources)
{
    FakeMachine machine;
    machine.layOutTypical();
    MachineInventory inventory(machine);
    EXPECT_EQ(inventory.processor.count, 2u);
    EXPECT_TRUE(inventory.processor.amd64);
    EXPECT_EQ(inventory.processor.name, "Intel(R) Core(TM) i7 CPU");
    EXPECT_EQ(inventory.processor.clockMhz, 3600u);
    EXPECT_EQ(inventory.processor.family, "PentiumPro");
    EXPECT_EQ(inventory.processor.model, 158u);
    EXPECT_EQ(inventory.processor.stepping, 10u);
    // The suffix matters: 8 GiB is 8589934592, which does not fit in 32 bits.
    EXPECT_EQ(inventory.totalMemoryBytes, 8ull << 30);
    EXPECT_EQ(inventory.os.language, "deu");
    EXPECT_EQ(inventory.graphics.description, "CoffeeLake-S GT2 [UHD Graphics 630]");
    // Video memory that cannot be read has no value, which is different from zero; the report
    // writes it as "unknown".
    EXPECT_FALSE(inventory.graphics.totalMemory.has_value());
    EXPECT_EQ(inventory.displays.count, 2u);
    EXPECT_FALSE(inventory.displays.sameFormat);
    EXPECT_EQ(inventory.displays.physicalWidth, 530u);
    EXPECT_EQ(inventory.mouse.buttons, 3u);
    EXPECT_TRUE(inventory.mouse.wheel);
    EXPECT_EQ(inventory.driveCount, 1u); // the removable stick and the loop device are not fixed
    // The value is in megabytes: 40 times 1024 gives 40960, a drive with 40 GiB free.
    EXPECT_EQ(inventory.drive.freeMb, 40u << 10);
    EXPECT_EQ(inventory.networkAdapters.current.driver.version[0], 3u);
    EXPECT_EQ(inventory.usbControllers.current.type, "xhci_hcd");
    // The device id belongs to another vendor in the ID list.
    EXPECT_EQ(inventory.usbControllers.current.description, "Missing");
}

TEST(RequirementReport, withoutDrmConnectorsTheRunningDisplaysMonitorsCount)
{
    FakeMachine machine;
    machine.write("/proc/meminfo", "MemTotal:        8388608 kB\n");
    // Each screen is given as width and height in pixels, then its physical width and height; the
    // second screen reports no physical size.
    machine.screensShown = {{1600, 900, 400, 225}, {1280, 1024, 0, 0}};
    MachineInventory inventory(machine);
    EXPECT_EQ(inventory.displays.count, 2u);
    EXPECT_EQ(inventory.displays.width, 1600u);
    EXPECT_EQ(inventory.displays.height, 900u);
    EXPECT_EQ(inventory.displays.physicalWidth, 400u);
    // The virtual screen sets the monitors side by side: 1600 + 1280 gives 2880 wide, and the
    // taller of 900 and 1024 gives the height.
    EXPECT_EQ(inventory.displays.virtualWidth, 2880u);
    EXPECT_EQ(inventory.displays.virtualHeight, 1024u);
    EXPECT_FALSE(inventory.displays.sameFormat);

    // DRM's connectors, where there are any, come first.
    FakeMachine typical;
    typical.layOutTypical();
    typical.screensShown = {{1600, 900, 400, 225}};
    // 530 is the width of the monitor in the typical machine's DRM data; 400 would mean that the
    // running display had won.
    EXPECT_EQ(MachineInventory(typical).displays.physicalWidth, 530u);
}

TEST(RequirementReport, extremeClockSpeedsAreUnknown)
{
    // The text is a floating-point number while the clock is a 32-bit integer. 4294967296 is the
    // first value too large and becomes 0, whereas 4294967295.5 loses its fraction and just fits.
    // Negative numbers and nan become 0 as well.
    const struct {
        const char* mhz;
        uint32_t clock;
    } cases[] = {{"1e42", 0},     {"-600", 0}, {"nan", 0}, {"4294967296", 0}, {"4294967295.5", 4294967295u},
                 {"2400.9", 2400}};
    for (const auto& c : cases) {
        FakeMachine machine;
        machine.write("/proc/cpuinfo", std::string("processor\t: 0\ncpu MHz\t\t: ") + c.mhz + "\n");
        MachineInventory inventory(machine);
        EXPECT_EQ(inventory.processor.clockMhz, c.clock) << c.mhz;
    }
}

// Whether the text is UTF-8 of characters XML 1.0 holds, and only of those.
bool holdsOnlyXmlCharacters(const std::string& text)
{
    // The cast is needed where char is signed: the bytes of a multi-byte character would otherwise
    // be negative and count as control characters.
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
    // Malformed bytes turn into U+FFFD on the way to UTF-16 and do not come back as they were, so
    // an equal round trip proves valid UTF-8. U+FFFE and U+FFFF survive the trip and need a search
    // of their own.
    WText wide = utf8ToWide(text);
    return wideToUtf8(wide) == text && wide.find_first_of(u"\uFFFE\uFFFF") == WText::npos;
}

TEST(RequirementReport, machineTextsXmlCannotHoldAreReplaced)
{
    FakeMachine machine;
    // In order: two control characters, three bytes that begin nothing valid, an encoded
    // surrogate, U+FFFF, a character cut short after two bytes, then markup, a valid letter and a
    // tab that must survive.
    std::string name = "Deb\x01ian\x1b[31m \xff\xc0\x80 \xed\xa0\x80 \xef\xbf\xbf \xe2\x82 & <x> \xc3\xa4\t";
    // The NUL is appended separately, because a string built from a literal would end at it.
    name += std::string(1, '\0') + "tail";
    machine.write("/etc/os-release", "PRETTY_NAME=\"" + name + "\"\n");
    MachineInventory inventory(machine);
    // The inventory keeps the raw bytes; the replacement happens only when the report is written.
    ASSERT_EQ(inventory.os.name, name);
    std::string written = report(inventory, kAllOptions);
    const std::string r = "\xEF\xBF\xBD";
    // One U+FFFD stands for each bad byte and not for each bad character: the surrogate and U+FFFF
    // give three each, the cut character two.
    std::string expected = "Deb" + r + "ian" + r + "[31m " + r + r + r + " " + r + r + r + " " + r + r + r + " " + r +
                           r + " &amp; &lt;x&gt; \xc3\xa4\t" + r + "tail";
    EXPECT_NE(written.find(">" + expected + "</String>"), std::string::npos) << written;
    EXPECT_TRUE(holdsOnlyXmlCharacters(written));
    // Handed out as UTF-16 text, the whole report arrives: no NUL cuts it.
    WText wide = utf8ToWide(written);
    // A string built from the bare pointer ends at the first NUL, so equal sizes show that there
    // is none.
    EXPECT_EQ(WText(wide.c_str()).size(), wide.size());
}

TEST(RequirementReport, optionTokens)
{
    EXPECT_EQ(splitOptions("win32://memory;win32://memory"),
              (std::vector<std::string>{"win32://memory", "win32://memory"}));
    // Semicolons and spaces both separate options, and the empty pieces between them are dropped.
    // Repeated options are kept, as the line above shows.
    EXPECT_EQ(splitOptions("a; b;;c "), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(splitOptions("").empty());
}

TEST(RequirementReport, emptyMachineShowsDefaults)
{
    FakeMachine machine; // nothing laid out
    MachineInventory inventory(machine);
    std::string written = report(inventory, "win32://memory;win32://memory win32://fixeddrives;directx://videocards");
    size_t first = written.find("<Map name=\"Computer\">");
    ASSERT_NE(first, std::string::npos);
    // The search starts one past the first hit, so it can only succeed on a second Computer map.
    EXPECT_NE(written.find("<Map name=\"Computer\">", first + 1), std::string::npos);
    // A list without members is still written, with its open and close tags.
    EXPECT_NE(written.find("  <List name=\"FixedDrives\">\n  </List>\n"), std::string::npos);
    // No adapter: still one member, with the defaults and video memory unknown.
    EXPECT_NE(written.find("      <String name=\"Name\">Missing</String>\n      <Map name=\"ChipsetID\">\n"
                           "        <Integer name=\"Vendor\">0</Integer>\n"),
              std::string::npos);
    EXPECT_NE(written.find("<Integer name=\"Memory\">unknown</Integer>"), std::string::npos);
    EXPECT_EQ(written.find("Extras"), std::string::npos);
}

TEST(RequirementReport, listWalksLeaveCursorsWhereTheyStarted)
{
    FakeMachine machine;
    machine.layOutTypical();
    // This device has a class file and nothing else, so it is counted as a network adapter but has
    // no name to show; the typical machine supplies the other adapter.
    machine.write("/sys/bus/pci/devices/0000:03:00.0/class", "0x028000\n");
    MachineInventory inventory(machine);
    ASSERT_EQ(inventory.networkAdapters.count, 2u);
    // Moves the cursor off its start, so that a walk that merely reset it to 0 would be noticed.
    inventory.nextNetworkAdapter();
    EXPECT_EQ(inventory.networkAdapters.cursor, 1u);
    std::string written = report(inventory, "win32://connections");
    EXPECT_EQ(inventory.networkAdapters.cursor, 1u);
    // Both adapters are listed, the one at the cursor first.
    size_t unnamed =
        written.find("<String name=\"Name\">Net</String>\n      <String name=\"Description\">Missing</String>");
    ASSERT_NE(unnamed, std::string::npos);
    // Starting at the unnamed adapter at 1, the walk goes round to the adapter at 0.
    EXPECT_LT(unnamed, written.find("I219-V"));
}

TEST(RequirementReport, machineIdentifierIsRandomAndKept)
{
    std::string first = loadMachineIdentifier();
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The second call must find the stored identifier and not draw a new one.
    EXPECT_EQ(loadMachineIdentifier(), first);
    EXPECT_EQ(readRegistryValueText("HKEY_LOCAL_MACHINE\\SOFTWARE\\CorvaneSoft\\ZSetup\\Snowflake"), first);
}

TEST(RequirementReport, registryValuesOutsideTheCheckersKeyAreNotRead)
{
    ZRegistry::Key key;
    ASSERT_EQ(ZRegistry::Key().create("Software\\Other", key), ZRegistry::Status::Ok);
    // The value really exists, so the warning for it below comes from the refusal of its key and
    // not from a missing value.
    ASSERT_EQ(key.setString("Secret", "hunter2"), ZRegistry::Status::Ok);
    const std::string warning = "WARNING - no such value in registry";
    // A key outside the checker's own, a short root name, a missing value and a path without a
    // value name all give the same text, so the report does not tell them apart.
    EXPECT_EQ(readRegistryValueText("HKEY_CURRENT_USER\\Software\\Other\\Secret"), warning);
    EXPECT_EQ(readRegistryValueText("HKCU\\SOFTWARE\\CorvaneSoft\\ZSetup\\Snowflake"), warning);
    EXPECT_EQ(readRegistryValueText("HKEY_CURRENT_USER\\SOFTWARE\\CorvaneSoft\\ZSetup\\Nothing"), warning);
    EXPECT_EQ(readRegistryValueText("HKEY_CURRENT_USER\\NoBackslash"), warning);
}

} // namespace
