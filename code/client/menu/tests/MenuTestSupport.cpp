#include "MenuTestSupport.h"

#include <stdio.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "misc/AppServices.h"
#include "uihelp/UIAttributeAccess.h"
#include "zmessage/TickBroadcaster.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace MenuTest {

namespace {

// The display's resolution manager is a class of the misc library, which the menu
// loads as it makes its settings store; the library's factory then takes the class over
// from a stand-in installed before. So the run loads the library first (and keeps it
// with a settings store held) and installs the stand-in over the class afterwards: every
// menu of the run gets the stand-in, which holds no menu.
class ResolutionStandIn final : public ::testing::Environment {
public:
    void SetUp() override
    {
        mSettings = ZUtils::Ptr<HV::HVRegistryConfig>(HV::kHVRegistryConfigClass);
        ASSERT_TRUE(mSettings);
        // The registration sits in an optional so that it can be made here, after the library is
        // loaded, and not as the object is constructed.
        mRegistration.emplace(HV::kResolutionManagerClass, "HV::CResolutionManager", "Resolution manager stand-in",
                              "menu_tests");
    }
    void TearDown() override
    {
        mRegistration.reset();
        mSettings = nullptr;
    }

private:
    ZUtils::Ptr<HV::HVRegistryConfig> mSettings;
    std::optional<ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<ResolutionManagerDouble>>> mRegistration;
};

::testing::Environment* const sResolutions = ::testing::AddGlobalTestEnvironment(new ResolutionStandIn);

// The process's menu, the class's singleton, is made by class id here and there (the
// class tests, a label looking for the keyboard as it ticks) and then lives to the end
// of the run, its pages on the UI manager's root beside those of the menus the tests
// make. The application has one menu on its root: so the run makes the process's menu
// first (with the stand-ins above) and takes it off the root, its ticks and the
// display's changes, as its end would.
class ProcessMenuOffTheRoot final : public ::testing::Environment {
public:
    void SetUp() override
    {
        ZUtils::Ptr<HV::UIControlContainer> root = uiRoot();
        ASSERT_TRUE(root);
        // The controls present beforehand are noted, so that only those the menu adds are removed.
        std::vector<HV::UIControl*> before;
        for (uint32_t i = 0; i < root->controlCount(); ++i)
            before.push_back(root->getControl(i));
        mMenu = ZUtils::Ptr<HV::HalvoranUI>(HV::kHalvoranUIClass);
        ASSERT_TRUE(mMenu);
        auto* menu = static_cast<HV::HalvoranUIImpl*>(mMenu.get());
        // Walking from the end keeps the indexes still to come valid as controls are removed. With
        // two controls before and two added, indexes 3 and 2 are removed and 1 and 0 stay.
        for (uint32_t i = root->controlCount(); i-- > 0;) {
            HV::UIControl* control = root->getControl(i);
            if (std::find(before.begin(), before.end(), control) == before.end())
                root->removeControl(control);
        }
        // The menu object lives on in mMenu, so it has to be unhooked from each source of events;
        // otherwise it would react alongside the menus of the tests.
        root->removeEventHandler(menu);
        ZMessage::CTickBroadcaster()->removeListener(menu);
        resolutions().removeListener(menu);
    }

private:
    ZUtils::Ptr<HV::HalvoranUI> mMenu;
};

::testing::Environment* const sProcessMenu = ::testing::AddGlobalTestEnvironment(new ProcessMenuOffTheRoot);

// This one has a plain factory, not a singleton one like the two below, whose accessors depend on
// the menu and the tests sharing one instance.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<StartupServiceDouble>> sStartup(
    HV::kStartupServiceClass, "HV::CStartupService", "Start-up service stand-in", "menu_tests");

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<AttractSelectorDouble>> sSelector(
    HV::kAttractShotSelectorClass, "HV::CAttractShotSelector", "Attract shot selector stand-in", "menu_tests");

const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<DocumentaryManagerDouble>> sDocumentaries(
    HV::kDocumentaryManagerClass, "HV::CDocumentaryManager", "Documentary manager stand-in", "menu_tests");

} // namespace

// The manager is fetched at the first call and held until the process ends. The downcast is valid
// because the registration above puts the double behind this class id; the other two accessors
// work the same way.
DocumentaryManagerDouble& documentaries()
{
    static ZUtils::Ptr<HV::DocumentaryManager> manager(HV::kDocumentaryManagerClass);
    return *static_cast<DocumentaryManagerDouble*>(manager.get());
}

AttractSelectorDouble& attractSelector()
{
    static ZUtils::Ptr<HV::AttractShotSelector> selector(HV::kAttractShotSelectorClass);
    return *static_cast<AttractSelectorDouble*>(selector.get());
}

ConfigurationValues::ConfigurationValues(const char* section) : mSection(section)
{
    // Whether the section existed before decides how the destructor cleans up, so it is first
    // opened without creating it.
    mHadSection = ZUtils::succeeded(mConfig->openEntry(section, false, mEntry.put())) && mEntry;
    if (!mHadSection) {
        // An ASSERT macro returns from the function, which a constructor does not allow, so this
        // is an EXPECT.
        EXPECT_EQ(mConfig->openEntry(section, true, mEntry.put()), ZUtils::kSuccess);
    }
}

ConfigurationValues::~ConfigurationValues()
{
    // A section that the test created is removed as a whole from the top entry; in one that was
    // there before, the recorded values are written back.
    if (!mHadSection) {
        ZUtils::Ptr<ZUtils::ConfigEntry> top;
        if (ZUtils::succeeded(mConfig->openEntry("", false, top.put())) && top)
            top->removeChild(mSection.c_str());
        return;
    }
    for (const auto& [name, value] : mBefore)
        mEntry->setUInt(name.c_str(), value);
}

void ConfigurationValues::set(const char* name, uint32_t value)
{
    uint32_t before = 0;
    // Only the first change of a name records its value. If 3 is stored and a test sets 1 and then
    // 2, the recorded value stays 3.
    if (mHadSection && !mBefore.count(name) && ZUtils::succeeded(mEntry->getUInt(name, &before)))
        mBefore[name] = before;
    ASSERT_EQ(mEntry->setUInt(name, value), ZUtils::kSuccess);
}

int64_t ConfigurationValues::get(const char* name)
{
    uint32_t value = 0;
    // The wider signed type keeps -1 free to mean a missing value, apart from every 32-bit value:
    // 0xFFFFFFFF comes back as 4294967295.
    return ZUtils::succeeded(mEntry->getUInt(name, &value)) ? int64_t(value) : -1;
}

ResolutionManagerDouble& resolutions()
{
    static ZUtils::Ptr<HV::ResolutionManager> manager(HV::kResolutionManagerClass);
    return *static_cast<ResolutionManagerDouble*>(manager.get());
}

ZUtils::Result ResolutionManagerDouble::getMode(int32_t index, HV::ModeSize* mode)
{
    // An index out of range fails and leaves the caller's mode untouched; the sign is tested
    // before the cast to an unsigned type.
    if (index < 0 || size_t(index) >= modes.size())
        return ZUtils::Result(0x80000003);
    *mode = modes[size_t(index)];
    return ZUtils::kSuccess;
}

ZUtils::Result ResolutionManagerDouble::selectMode(int32_t index)
{
    if (index < 0 || size_t(index) >= modes.size())
        return ZUtils::Result(0x80000003);
    // The selection is stored before the listeners are called, so one that reads it back sees the
    // new mode. Selecting the current mode again notifies them too. A listener must not add or
    // remove listeners during the call, since the loop runs over the list itself.
    selected = index;
    for (HV::ResolutionChangeListener* listener : listeners)
        listener->resolutionChanged(modes[size_t(index)]);
    return ZUtils::kSuccess;
}

ZUtils::Result ResolutionManagerDouble::addListener(HV::ResolutionChangeListener* listener)
{
    listeners.push_back(listener);
    return ZUtils::kSuccess;
}

ZUtils::Result ResolutionManagerDouble::removeListener(HV::ResolutionChangeListener* listener)
{
    // Every entry of the listener goes, even if it was added more than once.
    std::erase(listeners, listener);
    return ZUtils::kSuccess;
}

ZUtils::Ptr<HV::UIControlContainer> uiRoot()
{
    ZUtils::Ptr<HV::UIManager> manager(HV::kUIManagerClass);
    ZUtils::Ptr<HV::UIControlContainer> root;
    if (manager)
        manager->getRootControl(root.put());
    return root;
}

void click(HV::UIControlContainer* root, ZMath::Vec2<float> point, int32_t button)
{
    // The full sequence of a real click is replayed in order, starting with a move from (-1, -1)
    // to the point.
    root->pointerMoved(ZMath::Vec2<float>(-1, -1), point);
    root->pointerPressed(point, button);
    root->pointerReleased(point, button);
    root->pointerClicked(point, button);
}

// The pointer is borrowed from the menu's list of pages and is valid only while the menu keeps the
// page; null means no page has the symbol.
HV::UIPanel* findPage(HV::HalvoranUIImpl& menu, uint32_t symbol)
{
    for (const auto& page : menu.pages())
        if (page->getCommand() == symbol)
            return page.get();
    return nullptr;
}

std::vector<uint32_t> openPages(HV::HalvoranUIImpl& menu)
{
    std::vector<uint32_t> open;
    for (const auto& page : menu.pages())
        if (HV::getUIFloat(page.get(), HV::UIAttrAlpha, 0.0f) > 0.0f)
            open.push_back(page->getCommand());
    return open;
}

// Searches depth first and returns the first button with exactly this label. A control is tried as
// a button first, and only one that is not a button is searched as a container. A null container
// gives null.
HV::UIButton* findButton(HV::UIControlContainer* container, const char* label)
{
    for (uint32_t i = 0; container && i < container->controlCount(); ++i) {
        ZUtils::Ptr<HV::UIButton> button;
        ZUtils::Ptr<HV::UIControlContainer> inner;
        if (ZUtils::succeeded(button.query(container->getControl(i)))) {
            if (std::strcmp(button->getLabel(), label) == 0)
                return button.get();
        } else if (ZUtils::succeeded(inner.query(container->getControl(i)))) {
            if (HV::UIButton* found = findButton(inner.get(), label))
                return found;
        }
    }
    return nullptr;
}

ZMath::Vec2<float> centreOf(HV::UIControl* control)
{
    const ZMath::Box2f box = HV::getUIBox2f(control, HV::UIAttrRectangle);
    // A box from (10, 20) to (30, 60) gives (20, 40).
    return ZMath::Vec2<float>((box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2);
}

bool visible(HV::UIControl* control)
{
    ZUtils::Ptr<ZShell::Attribute> attribute = HV::uiAttribute(control, HV::UIAttrVisible);
    // A control without the attribute counts as visible.
    return !attribute || attribute->getBool();
}

uint32_t actionOf(HV::UIControl* control)
{
    ZUtils::Ptr<ZShell::Attribute> attribute = HV::uiAttribute(control, HV::UIAttrAction);
    return attribute ? attribute->getUInt() : 0;
}

bool shown(HV::UIControl* control)
{
    // This goes by the alpha, which is how pages and windows are opened and closed, and is
    // independent of the attribute that visible() reads.
    return HV::getUIFloat(control, HV::UIAttrAlpha, 0.0f) > 0.0f;
}

std::string printed(Print how, float value)
{
    char text[64];
    switch (how) {
    case Print::Real:
        snprintf(text, sizeof text, "%f ", double(value));
        break;
    case Print::Whole:
        snprintf(text, sizeof text, "%d ", int(value));
        break;
    default:
        snprintf(text, sizeof text, "%s : %d ", how == Print::Red ? "R" : how == Print::Green ? "G" : "B", int(value));
    }
    return text;
}

} // namespace MenuTest
