// Stand-ins of the services the menu object calls, a menu object built on them, and a
// click on the UI manager's root as the manager routes one.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "HalvoranUIImpl.h"
#include "content/AttractServices.h"
#include "navigator/AttractShots.h"
#include "navigator/Clickables.h"
#include "navigator/Startup.h"
#include "navigatortest/InertClickable.h"
#include "planet/NavigatorBase.h"
#include "zutils/Config.h"
#include "zutils/Implement.h"

namespace MenuTest {

// The display modes offered and the one selected; it keeps its listeners.
class ResolutionManagerDouble final : public ZUtils::Implement<HV::ResolutionManager> {
public:
    uint32_t getModeCount() override { return uint32_t(modes.size()); }
    uint32_t getEnumeratedModeCount() override { return uint32_t(modes.size()); }
    ZUtils::Result getMode(int32_t index, HV::ModeSize* mode) override;
    ZUtils::Result selectMode(int32_t index) override;
    int32_t getSelectedMode() override { return selected; }
    ZUtils::Result addListener(HV::ResolutionChangeListener* listener) override;
    ZUtils::Result removeListener(HV::ResolutionChangeListener* listener) override;
    ZUtils::Result findOrAddMode(int32_t*, const HV::ModeSize&) override { return ZUtils::kNotImplemented; }

    std::vector<HV::ModeSize> modes{{1024, 768}, {7680, 1440}, {2560, 800}};
    int32_t selected = 0;
    std::vector<HV::ResolutionChangeListener*> listeners;
};

// The process's resolution manager (the stand-in this test program installs).
ResolutionManagerDouble& resolutions();

// The launcher's start-up service: developer mode as the test chooses (off unless set).
class StartupServiceDouble final : public ZUtils::Implement<HV::StartupService> {
public:
    bool isDeveloperModeAllowed() override { return developerMode; }
    ZUtils::Result setDeveloperCaption(const char*) override { return ZUtils::kSuccess; }
    ZUtils::Result setDeveloperMode(bool) override { return ZUtils::kSuccess; }
    ZUtils::Result enablePixProfile() override { return ZUtils::kSuccess; }

    static inline bool developerMode = false;
};

// Records the commands the menu hands it.
class NavigatorDouble final : public HV::NavigatorBase {
public:
    ZUtils::Result handleCommand(uint32_t command) override
    {
        commands.push_back(command);
        return ZUtils::kSuccess;
    }
    std::vector<uint32_t> commands;
    // The clickable the navigator is at (none unless set).
    ZUtils::Ptr<HV::Clickable> current;
    ZUtils::Result getCurrentClickable(HV::Clickable** out) override { return ZUtils::handOutOrFail(current, out); }
    // The clickables listed (none unless set).
    ZUtils::Ptr<HV::ClickableManager> clickables;
    ZUtils::Result getClickableManager(HV::ClickableManager** out) override
    {
        return ZUtils::handOutOrFail(clickables, out);
    }
    ZUtils::Result playDocumentary(HV::Documentary* documentary) override
    {
        played.emplace_back(documentary);
        return ZUtils::kSuccess;
    }
    std::vector<ZUtils::Ptr<HV::Documentary>> played;
    ZUtils::Result goToTarget(HV::Clickable* clickable) override
    {
        flights.emplace_back(clickable);
        return ZUtils::kSuccess;
    }
    std::vector<ZUtils::Ptr<HV::Clickable>> flights;
    ZUtils::Result setFrameRate(float rate) override
    {
        frameRate = rate;
        return ZUtils::kSuccess;
    }
    float getFrameRate() override { return frameRate; }
    float frameRate = 60.0f;
    bool isEnabled() override { return true; }
    bool hasStarted() override { return true; }
};

// The attract shot selector's proportions and showcase mode, as the settings page
// reads and writes them; the rest of the selector is not used by the menu.
class AttractSelectorDouble final : public ZUtils::Implement<HV::AttractShotSelector> {
public:
    ZUtils::Result setShowcaseMode(bool on) override
    {
        showcase = on;
        return ZUtils::kSuccess;
    }
    bool getShowcaseMode() override { return showcase; }
    ZUtils::Result setProportions(float earthShare, float solarSystemShare) override
    {
        earth = earthShare;
        solarSystem = solarSystemShare;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getProportions(float& earthShare, float& solarSystemShare) override
    {
        earthShare = earth;
        solarSystemShare = solarSystem;
        return ZUtils::kSuccess;
    }

    ZUtils::Result setRandomOrder(bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setDirection(int32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setShotClass(uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result nextShot(HV::AttractShot**, HV::Clickable**, HV::AttractShot**, HV::Clickable**) override
    {
        return ZUtils::kNotImplemented;
    }
    ZUtils::Result getStartingShot(HV::AttractShot**, HV::Clickable**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getBenchmarkShot(HV::AttractShot**, HV::Clickable**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setBenchmarkShot(HV::AttractShot*, HV::Clickable*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setStartingShot(HV::AttractShot*, HV::Clickable*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result addShowcaseShot(HV::AttractShot*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result removeShowcaseShot(HV::AttractShot*) override { return ZUtils::kNotImplemented; }

    bool showcase = false;
    float earth = 0.4f;
    float solarSystem = 0.3f;
};

// The process's attract shot selector (the stand-in this test program installs).
AttractSelectorDouble& attractSelector();

// Values of a section of the default configuration set by a test. When it goes, a
// section that was missing is removed and the values that were there come back.
class ConfigurationValues {
public:
    explicit ConfigurationValues(const char* section);
    ~ConfigurationValues();
    ConfigurationValues(const ConfigurationValues&) = delete;
    ConfigurationValues& operator=(const ConfigurationValues&) = delete;

    void set(const char* name, uint32_t value);
    // The value; -1 when it is missing.
    int64_t get(const char* name);

private:
    ZUtils::CDefaultConfig mConfig;
    std::string mSection;
    ZUtils::Ptr<ZUtils::ConfigEntry> mEntry;
    bool mHadSection = false;
    std::map<std::string, uint32_t> mBefore;
};

// A marker as the marker panel sees it: its markup's fade, the side of its label, its
// screen point (none until projected) and the render phase of its label.
class MarkerDouble final : public ZUtils::Implement<HV::Marker, HV::Markup> {
public:
    float getFade() override { return fade; }
    ZUtils::Result setFade(float value) override
    {
        fade = value;
        return ZUtils::kSuccess;
    }
    ZUtils::Result fadeTo(float, float) override { return ZUtils::kNotImplemented; }
    bool isLabelBelow() override { return labelBelow; }
    ZUtils::Result getLabelScreenPosition(ZMath::Vec3<float>& out) override
    {
        out = point;
        return projected ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    uint32_t getRenderPhase() override { return phase; }
    const char* getLabel() override { return label.c_str(); }

    // The rest of the marker is not used by the panel.
    float getSize() override { return 0.0f; }
    ZUtils::Result setHighlighted(bool) override { return ZUtils::kNotImplemented; }
    float getViewingDistance() override { return 0.0f; }
    ZUtils::Result getNode(ZScene::Node** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }

    float fade = 1.0f;
    bool labelBelow = true;
    bool projected = true;
    ZMath::Vec3<float> point{0.0f, 0.0f, 0.5f};
    uint32_t phase = 0xFFFFFFFFu;
    std::string label;
};

// The clickables of a scene, each at its index; a null entry stands for a point without
// clickable.
class ClickableManagerDouble final : public ZUtils::Implement<HV::ClickableManager> {
public:
    uint32_t getClickableCount() override { return uint32_t(entries.size()); }
    ZUtils::Result getClickable(uint32_t index, HV::Clickable** out) override
    {
        *out = index < entries.size() ? ZUtils::Ptr<HV::Clickable>(entries[index]).detach() : nullptr;
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }

    std::vector<ZUtils::Ptr<HV::Clickable>> entries;
};

// A clickable marking a node, with its name, its description, its class and its marker.
class ClickableDouble final : public NavigatorTest::InertClickable {
public:
    ZUtils::Result getNode(ZScene::Node** out) override { return ZUtils::handOutOrFail(node, out); }
    const char* getName() override { return name.c_str(); }
    const char* getSecondName() override { return description.c_str(); }
    uint32_t getClickableClass() override { return clickableClass; }
    ZUtils::Result getMarker(HV::Marker** out) override { return ZUtils::handOutOrFail(marker, out); }

    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<HV::Marker> marker;
    std::string name = "Mars";
    std::string description;
    uint32_t clickableClass = 0;
};

// A documentary with its title and the class of the clickables it is about.
class DocumentaryDouble final : public ZUtils::Implement<HV::Documentary> {
public:
    DocumentaryDouble(const char* title, uint32_t clickableClass) : title(title), clickableClass(clickableClass) {}
    ZUtils::Result getPlan(ZUtils::Unknown** out) override
    {
        *out = nullptr;
        return ZUtils::kFailure;
    }
    const char* getTitle() override { return title.c_str(); }
    uint32_t getClickableClass() override { return clickableClass; }

    std::string title;
    uint32_t clickableClass;
};

// The documentaries listed, each at its index (an emptied entry is null); it tells no
// menu of them: the tests do.
class DocumentaryManagerDouble final : public ZUtils::Implement<HV::DocumentaryManager> {
public:
    ZUtils::Result addDocumentary(HV::Documentary* documentary) override
    {
        entries.emplace_back(documentary);
        return ZUtils::kSuccess;
    }
    ZUtils::Result removeDocumentary(HV::Documentary*) override { return ZUtils::kNotImplemented; }
    uint32_t getCount() override { return uint32_t(entries.size()); }
    ZUtils::Result getDocumentary(uint32_t index, HV::Documentary** out) override
    {
        if (index >= entries.size())
            return ZUtils::kInvalidData;
        *out = ZUtils::Ptr<HV::Documentary>(entries[index]).detach();
        return ZUtils::kSuccess;
    }

    std::vector<ZUtils::Ptr<HV::Documentary>> entries;
};

// The process's documentary manager (the stand-in this test program installs).
DocumentaryManagerDouble& documentaries();

// The UI manager's root container; null without a manager or a root.
ZUtils::Ptr<HV::UIControlContainer> uiRoot();

// The pointer moved to the point, pressed, released and clicked with the button, as the
// UI manager routes a click to its root.
void click(HV::UIControlContainer* root, ZMath::Vec2<float> point, int32_t button = 0);

// The page of the menu with that page symbol; null when there is none.
HV::UIPanel* findPage(HV::HalvoranUIImpl& menu, uint32_t symbol);
// The page symbols of the pages shown now, in page-list order.
std::vector<uint32_t> openPages(HV::HalvoranUIImpl& menu);
// The button of the container (or of a container in it) whose label is the text; null
// when there is none.
HV::UIButton* findButton(HV::UIControlContainer* container, const char* label);
// The centre of a control on the screen.
ZMath::Vec2<float> centreOf(HV::UIControl* control);
// Whether the control is visible (a control without the attribute is); its action
// symbol, 0 without one.
bool visible(HV::UIControl* control);
uint32_t actionOf(HV::UIControl* control);
// Whether the control is faded in (its alpha above 0).
bool shown(HV::UIControl* control);

// How an editor's label prints its value: a real, a whole number, or a colour channel
// with its letter.
enum class Print { Real, Whole, Red, Green, Blue };
std::string printed(Print how, float value);

} // namespace MenuTest
