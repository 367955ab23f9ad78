// The resolution manager against a fake display: which modes pass, which is chosen,
// and what a selection applies, records and announces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiscTestSupport.h"
#include "ModeChoice.h"
#include "ResolutionManagerImpl.h"
#include "zwindow/FakeWindowSystem.h"

namespace {

using Sizes = std::vector<std::pair<uint32_t, uint32_t>>;

// Tests the choice of display modes in two layers. The ModeChoice tests call estimateAspect,
// offeredModes and firstChoice directly with made-up mode lists. The ResolutionManager tests build
// the whole manager over a fake window system, a recording device and the real settings store,
// then compare the selected index, the device calls, the stored values and what listeners heard.
// Displays and stored values must be in place before the manager is made, because its first
// selection depends on them.
ZWindow::DisplayMode mode(uint32_t width, uint32_t height, uint32_t bits = 32, uint32_t hertz = 60)
{
    return {width, height, bits, hertz};
}

// Keeps order and duplicates, so a comparison with the result also checks the order of the modes
// and that a repeated one is offered once.
Sizes sizesOf(const std::vector<HV::OfferedMode>& modes)
{
    Sizes sizes;
    for (const auto& m : modes)
        sizes.emplace_back(m.width, m.height);
    return sizes;
}

TEST(ModeChoice, TheMonitorsAspectComesFromItsPixelsUnlessTheyAreFourThirdsOrFiveFourths)
{
    // The sizes in millimetres disagree slightly with the pixels on purpose: 531 / 299 is about
    // 1.7759 and 1920 / 1080 about 1.7778, so the first row shows which of the two was used.
    const struct {
        uint32_t widthMm, heightMm, width, height;
        float estimate;
    } cases[] = {
        {531, 299, 1920, 1080, 1920.0f / 1080.0f},
        {510, 287, 1024, 768, 510.0f / 287.0f},    // 4:3 desktop on a wide monitor
        {510, 287, 1280, 1024, 510.0f / 287.0f},   // 5:4 desktop
        {0, 0, 1920, 1080, 4.0f / 3.0f},           // unknown size
        {300, 480, 1080, 1920, 1080.0f / 1920.0f}, // upright
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_FLOAT_EQ(HV::estimateAspect(c.widthMm, c.heightMm, c.width, c.height), c.estimate);
    }
}

TEST(ModeChoice, TheDesktopsShapeDecidesWhichModesPass)
{
    // Some entries differ from a passing one in a single respect: 1920 x 1200 has the 1.6 shape of
    // 1680 x 1050 but 16 bits, and 2560 x 1440 has the shape of 1920 x 1080 but runs at 75 Hz.
    // Neither passes for any desktop below, nor does 1280 x 720.
    const std::vector<ZWindow::DisplayMode> available{
        mode(1280, 720),      mode(1280, 1024),         mode(1600, 900),  mode(1680, 1050), mode(1920, 1080),
        mode(1920, 1080), // listed twice by the system
        mode(1920, 1200, 16), mode(2560, 1440, 32, 75), mode(3840, 1080), mode(3440, 1440), mode(1024, 768)};
    const struct {
        ZWindow::DisplayMode desktop;
        Sizes passing;
    } cases[] = {
        {mode(1920, 1080), {{1600, 900}, {1680, 1050}, {1920, 1080}, {3840, 1080}, {3440, 1440}}},
        {mode(1280, 1024), {{1280, 1024}, {1024, 768}}},
        {mode(3840, 1080), {{3840, 1080}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desktop.width << "x" << c.desktop.height);
        const float estimate = static_cast<float>(c.desktop.width) / static_cast<float>(c.desktop.height);
        EXPECT_EQ(sizesOf(HV::offeredModes(available, estimate, c.desktop, 0, 0).modes), c.passing);
    }
    // A mode whose rate the system does not say passes as a 60 Hz one.
    EXPECT_EQ(sizesOf(HV::offeredModes({mode(1920, 1080, 32, 0)}, 1.7777778f, mode(1920, 1080), 0, 0).modes),
              (Sizes{{1920, 1080}}));
    // An upright monitor: the minimum turns upright and every shape passes.
    const auto upright =
        HV::offeredModes({mode(1080, 1920), mode(1024, 768), mode(768, 1024)}, 0.5625f, mode(1080, 1920), 0, 0);
    EXPECT_EQ(sizesOf(upright.modes), (Sizes{{1080, 1920}, {768, 1024}}));
}

TEST(ModeChoice, TheStoredModeWinsWhileTheMonitorIsUnchangedThenTheDesktopThenTheBest)
{
    const std::vector<ZWindow::DisplayMode> available{mode(1600, 900), mode(1920, 1080), mode(1680, 1050)};
    // The last two arguments are the stored width and height; 0, 0 elsewhere means nothing is
    // stored. All three modes pass in their given order, so 1600 x 900 is index 0 and the
    // desktop's mode index 1.
    const auto list = HV::offeredModes(available, 1.7777778f, mode(1920, 1080), 1600, 900);
    EXPECT_EQ(list.stored, 0);
    EXPECT_EQ(list.desktop, 1);
    EXPECT_EQ(HV::firstChoice(list, false), 0);
    // True says the monitor has changed: the stored index 0 is passed over and the desktop's index
    // 1 is taken.
    EXPECT_EQ(HV::firstChoice(list, true), 1);

    // The 2560 x 1440 desktop is not among the modes and nothing is stored, which leaves only the
    // nearest shape to decide.
    const auto noDesktop = HV::offeredModes(available, 1.6f, mode(2560, 1440), 0, 0);
    EXPECT_EQ(HV::firstChoice(noDesktop, true), 2) << "1680 x 1050 is nearest 1.6";
    EXPECT_EQ(HV::firstChoice(HV::ModeList{}, false), -1);

    // Ranks 0.0005 and 0.0009 count as equal: the later wins only when no smaller.
    const float estimate = 1.6005f;
    const ZWindow::DisplayMode upright = mode(600, 800); // lets every shape pass
    // 1280 / 800 is 1.6 and 8007 / 5000 is 1.6014, so they lie 0.0005 and 0.0009 from the
    // estimate. The larger mode wins in either order: as the later one here, and as the earlier
    // one in the next list.
    const auto larger = HV::offeredModes({mode(1280, 800), mode(8007, 5000)}, estimate, upright, 0, 0);
    EXPECT_EQ(larger.best, 1);
    const auto tied = HV::offeredModes({mode(8007, 5000), mode(1280, 800)}, estimate, upright, 0, 0);
    EXPECT_EQ(tied.best, 0);
}

class Listener : public ZUtils::Implement<HV::ResolutionChangeListener> {
public:
    void resolutionChanged(const HV::ModeSize& mode) override { heard.emplace_back(mode.width, mode.height); }
    Sizes heard;
};

// A draw device that records what a selection did to it.
struct DeviceLog {
    // Starts at the desktop size that the fixture's display reports, so selecting the desktop's
    // mode needs no resize.
    uint32_t width = 1920;
    uint32_t height = 1080;
    std::vector<std::string> calls;
};

// Keeps its state in the fixture's DeviceLog, not in itself. The manager gets a new device from
// each call of the factory, and the size set by one must be what the next reports. The log has to
// outlive every device.
class RecordingDevice : public HV::ModeDevice {
public:
    explicit RecordingDevice(DeviceLog& log) : mLog(log) {}
    bool getExtent(uint32_t& width, uint32_t& height) override
    {
        width = mLog.width;
        height = mLog.height;
        return true;
    }
    void present() override { mLog.calls.push_back("present"); }
    void resize(uint32_t width, uint32_t height) override
    {
        mLog.calls.push_back("resize " + std::to_string(width) + "x" + std::to_string(height));
        mLog.width = width;
        mLog.height = height;
    }

private:
    DeviceLog& mLog;
};

class ResolutionManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        MiscTest::removeSection(HV::kAppSection);
        ZWindow::Display display;
        display.widthMm = 531;
        display.heightMm = 299;
        display.desktopMode = mode(1920, 1080);
        display.modes = {mode(1024, 768), mode(1600, 900), mode(1920, 1080), mode(1280, 720)};
        windows.setDisplays({display});
    }
    void TearDown() override { MiscTest::removeSection(HV::kAppSection); }

    // The factory reads hasDevice each time it is called, so a test can take the device away after
    // the manager has been made. It captures the fixture, which must outlive the manager.
    ZUtils::Ptr<HV::ResolutionManagerImpl> make()
    {
        return ZUtils::make<HV::ResolutionManagerImpl>([this]() -> std::unique_ptr<HV::ModeDevice> {
            if (!hasDevice)
                return nullptr;
            return std::make_unique<RecordingDevice>(device);
        });
    }
    std::pair<uint32_t, uint32_t> extent() const { return {device.width, device.height}; }
    // A missing value leaves the 0 in place, so 0 also stands for not recorded.
    int32_t stored(const char* name)
    {
        int32_t value = 0;
        settings->getInt(name, &value, HV::kAppSection);
        return value;
    }
    std::string storedText(const char* name)
    {
        char text[64] = {};
        settings->getString(name, text, sizeof text, HV::kAppSection);
        return text;
    }

    ZWindow::FakeWindowSystem windows;
    // Declared after windows, which it refers to, so that it is destroyed first.
    ZWindow::ScopedWindowSystem installed{windows};
    DeviceLog device;
    bool hasDevice = true;
    ZUtils::Ptr<HV::HVRegistryConfig> settings{HV::kHVRegistryConfigClass};
};

TEST_F(ResolutionManager, TheFirstStartTakesTheDesktopModeAndRecordsIt)
{
    auto manager = make();
    ASSERT_EQ(manager->getModeCount(), 2u) << "1600 x 900 and 1920 x 1080";
    EXPECT_TRUE(device.calls.empty()) << "the device has the desktop's size already";
    EXPECT_EQ(manager->getEnumeratedModeCount(), 2u);
    EXPECT_EQ(manager->getSelectedMode(), 1);
    EXPECT_EQ(stored("SelectedHorizontalResolution"), 1920);
    EXPECT_EQ(stored("SelectedVerticalResolution"), 1080);
    // The ratio is kept as text with six decimals: 1920 / 1080 gives 1.777778, where the size in
    // millimetres would give 1.775920.
    EXPECT_EQ(storedText("SelectedVirtualAspectRatio"), "1.777778");
    EXPECT_EQ(storedText("PreviousEstimatedScreenAspectRatio"), "1.777778");
}

TEST_F(ResolutionManager, AStoredChoiceStaysUntilTheMonitorChanges)
{
    ASSERT_TRUE(settings->setInt("SelectedHorizontalResolution", 1600, HV::kAppSection));
    ASSERT_TRUE(settings->setInt("SelectedVerticalResolution", 900, HV::kAppSection));
    // This text equals the estimate for the fixture's display, which marks the monitor as
    // unchanged and lets the stored 1600 x 900 win.
    ASSERT_TRUE(settings->setString("PreviousEstimatedScreenAspectRatio", "1.777778", HV::kAppSection));
    EXPECT_EQ(make()->getSelectedMode(), 0);
    EXPECT_EQ(extent(), (std::pair<uint32_t, uint32_t>{1600, 900})) << "the device was resized";

    // Only the recorded estimate is altered. 1600 x 900 is still the stored choice, but 1.600000
    // no longer matches 1.777778, so the desktop's mode at index 1 is taken and the device goes
    // back to its size.
    ASSERT_TRUE(settings->setString("PreviousEstimatedScreenAspectRatio", "1.600000", HV::kAppSection));
    EXPECT_EQ(make()->getSelectedMode(), 1);
    EXPECT_EQ(extent(), (std::pair<uint32_t, uint32_t>{1920, 1080}));
}

TEST_F(ResolutionManager, SelectingAppliesRecordsAndAnnouncesAndRefusesIndicesOutsideTheList)
{
    auto manager = make();
    auto listener = ZUtils::make<Listener>();
    manager->addListener(listener.get());
    // Added twice on purpose: the two selections below must give two entries in heard, not four.
    manager->addListener(listener.get());
    EXPECT_EQ(manager->selectMode(0), ZUtils::kSuccess);
    EXPECT_EQ(manager->selectMode(0), ZUtils::kSuccess);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"present", "resize 1600x900"}))
        << "the same mode again: nothing to present or resize";
    EXPECT_EQ(listener->heard, (Sizes{{1600, 900}, {1600, 900}})) << "told once per selection";
    EXPECT_EQ(stored("SelectedHorizontalResolution"), 1600);

    const ZUtils::Result outside = ZUtils::resultCode(0x80000003);
    // The 7 is a marker that shows a refused getMode leaves its output alone. Of the indices
    // tried, 2 is the first one past the two modes.
    HV::ModeSize size{7, 7};
    for (int32_t index : {-1, 2, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(manager->selectMode(index), outside);
        EXPECT_EQ(manager->getMode(index, &size), outside);
    }
    EXPECT_EQ(size.width, 7u);
    EXPECT_EQ(manager->getSelectedMode(), 0);

    manager->removeListener(listener.get());
    // The second removal finds nothing to remove and must do no harm. The selection after it
    // leaves heard at its two entries.
    manager->removeListener(listener.get());
    manager->selectMode(1);
    EXPECT_EQ(listener->heard.size(), 2u);
}

TEST_F(ResolutionManager, ModesAreAddedOnceAndWithoutADeviceTheIndexIsOnlyKept)
{
    auto manager = make();
    int32_t index = -1;
    EXPECT_EQ(manager->findOrAddMode(&index, {1920, 1080}), ZUtils::kSuccess);
    EXPECT_EQ(index, 1);
    // An unlisted size is appended behind the enumerated modes, so indices 0 and 1 keep their
    // meaning. The total grows to 3 while the enumerated count stays at 2.
    EXPECT_EQ(manager->findOrAddMode(&index, {2560, 1080}), ZUtils::kSuccess);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(manager->getModeCount(), 3u);
    EXPECT_EQ(manager->getEnumeratedModeCount(), 2u);

    hasDevice = false;
    // The call fails yet the index moves to 2. The stored width is still the 1920 recorded when
    // the manager was made.
    EXPECT_EQ(manager->selectMode(2), ZUtils::kFailure);
    EXPECT_EQ(manager->getSelectedMode(), 2);
    EXPECT_EQ(stored("SelectedHorizontalResolution"), 1920) << "nothing recorded";
}

TEST_F(ResolutionManager, NoPassingModeSelectsNothing)
{
    ZWindow::Display display = windows.displays().front();
    // The second mode has the desktop's size but only 16 bits, so matching the desktop does not
    // let it pass.
    display.modes = {mode(800, 600), mode(1920, 1080, 16)};
    windows.setDisplays({display});
    auto manager = make();
    EXPECT_EQ(manager->getModeCount(), 0u);
    EXPECT_EQ(manager->getSelectedMode(), -1);
    HV::ModeSize size;
    // The -1 for no selection is refused by getMode like any index outside the list, so a caller
    // has to check the result before using size.
    EXPECT_NE(manager->getMode(manager->getSelectedMode(), &size), ZUtils::kSuccess);
    EXPECT_EQ(extent(), (std::pair<uint32_t, uint32_t>{1920, 1080}));
}

} // namespace
