// What the menu's pages share: the UI manager and its root, the command table every
// button's action symbol is looked up in, the page table that opens one page at a
// time, the engine services the pages act on, and the making of the controls the
// pages are built of. A click on a made control goes to the menu object's handler.
#pragma once

#include <stdint.h>

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "misc/AppServices.h"
#include "planet/Navigator.h"
#include "planet/Planet.h"
#include "planet/PlanetManager.h"
#include "uihelp/UIButton.h"
#include "uihelp/UILabel.h"
#include "uihelp/UIManager.h"
#include "uihelp/UIPanel.h"
#include "zshellext/EventSource.h"
#include "zutils/Ptr.h"

namespace HV {

class Clickable;

// Where every navigation page and the logo icon stand (before a wide display's offset).
inline constexpr ZMath::Vec2<float> kPagePosition(100.0f, 20.0f);
inline constexpr ZMath::Vec2<float> kLogoIconPosition(10.0f, 10.0f);

// A command: its label (the text of the buttons made for it) and the handler a click
// runs; a command without handler does nothing.
struct MenuCommand {
    using Handler = std::function<ZUtils::Result(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event)>;
    std::string label;
    Handler handler;
};

class MenuContext {
public:
    // `clicks` receives the clicks and value changes of every control made here.
    explicit MenuContext(ZShellExt::EventHandler* clicks);
    MenuContext(const MenuContext&) = delete;
    MenuContext& operator=(const MenuContext&) = delete;

    // The services the pages act on (each null when it could not be made).
    ZUtils::Ptr<Navigator> navigator;
    ZUtils::Ptr<UIManager> manager;
    ZUtils::Ptr<UIControlContainer> root;
    ZUtils::Ptr<ResolutionManager> resolutions;
    ZUtils::Ptr<PlanetManager> planets;
    ZUtils::Ptr<HVRegistryConfig> settings;
    bool developerMode = false;
    // Asks the UI manager for a layout on the next tick.
    bool relayoutPending = false;
    // Where a wide display moves the pages and the logo icon.
    ZMath::Vec2<float> pageOffset = ZMath::Vec2<float>(0.0f, 0.0f);

    void addCommand(const char* label, uint32_t symbol, MenuCommand::Handler handler);
    // A member of a page as the command's handler.
    template <class Page>
    void addCommand(const char* label, uint32_t symbol, Page* page,
                    ZUtils::Result (Page::*member)(uint32_t, UIControl*, ZShellExt::Event*))
    {
        addCommand(label, symbol,
                   [page, member](uint32_t s, UIControl* c, ZShellExt::Event* e) { return (page->*member)(s, c, e); });
    }
    bool removeCommand(uint32_t symbol);
    void runCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    const std::map<uint32_t, MenuCommand>& commands() const { return mCommands; }
    // The handler of the clicks and value changes of the menu's controls.
    ZShellExt::EventHandler* clicks() const { return mClicks; }

    // The page symbols of the page table, in its order: 16 rows, 17 in developer mode.
    std::vector<uint32_t> pageTable() const;
    // Opens the page of the symbol when it is hidden and closes every other page of the
    // page table; the symbol of the open page, or 0, closes them all.
    void togglePage(uint32_t symbol);
    // The navigation pages in creation order (the object panel is not one of them).
    const std::vector<ZUtils::Ptr<UIPanel>>& pages() const { return mPages; }
    // The controls made directly in the root besides the pages, in creation order.
    const std::vector<ZUtils::Ptr<UIControl>>& overlays() const { return mOverlays; }
    // Lists a control made directly in the root, to take it off the root at the end.
    void keepOverlay(UIControl* control);
    // Moves the control to the point plus the page offset, when it stands elsewhere.
    void placeAside(UIControl* control, ZMath::Vec2<float> at);

    // Creates a control of the class, loads its images and adds it to the container;
    // null (and the control released) when either fails.
    template <class I>
    ZUtils::Ptr<I> makeControl(const ZUtils::UUID& classId, UIControlContainer* container);
    // A button labelled with the command's label.
    ZUtils::Ptr<UIButton> addButton(UIControlContainer* container, uint32_t symbol, int32_t style);
    void makeButton(UIButton* button, uint32_t symbol, int32_t style);
    void makeTextButton(UIButton* button, uint32_t symbol, const char* text, int32_t style);
    // A label row, and a row of choices: remote-driven buttons side by side in a group.
    ZUtils::Ptr<UILabel> addLabel(UIControlContainer* container, const char* text);
    ZUtils::Ptr<UIControlContainer> addChoices(UIControlContainer* container, std::initializer_list<uint32_t> symbols);
    // A group in the container laid out vertically or side by side.
    ZUtils::Ptr<UIControlContainer> addGroup(UIControlContainer* container, bool vertical);
    // A spacer row.
    void addSpacer(UIControlContainer* container);
    // A hidden navigation page at the page position, with its back button and a spacer.
    ZUtils::Ptr<UIPanel> makePage(uint32_t symbol, const char* backText, uint32_t backTarget, bool grows = false,
                                  ZMath::Vec2<float> size = ZMath::Vec2<float>(0.0f, 0.0f));
    // The button of the root whose command symbol that is; null when there is none.
    ZUtils::Ptr<UIButton> findItem(uint32_t symbol);
    void setMark(uint32_t symbol, bool checked);
    // The control of the root with that command symbol; null when there is none.
    ZUtils::Ptr<UIControl> findControl(uint32_t symbol);
    // The UI manager lays the root out again.
    void requestLayout();

    // The saved value of the key; the fallback, then saved, when it is missing.
    int32_t savedSetting(const char* key, int32_t fallback);
    // Saves the value when the key is saved already with another value.
    void saveIfStoredDiffers(const char* key, int32_t value);

    // The symbol of the name made of the prefix and the decimal index; made when
    // `create`, else 0 when the name has no symbol yet.
    static uint32_t indexedSymbol(const char* prefix, uint32_t index, bool create);
    // The planet that the clickable marks; null when it marks none.
    static ZUtils::Ptr<Planet> planetOf(Clickable* clickable);
    // The navigator's current clickable and its planet; null when there is none.
    ZUtils::Ptr<Clickable> currentClickable();
    ZUtils::Ptr<Planet> currentPlanet();
    // The planet's first global renderer of the interface; null when it has none.
    template <class R>
    static ZUtils::Ptr<R> globalRenderer(Planet* planet);

private:
    ZShellExt::EventHandler* mClicks;
    std::map<uint32_t, MenuCommand> mCommands;
    std::vector<ZUtils::Ptr<UIPanel>> mPages;
    std::vector<ZUtils::Ptr<UIControl>> mOverlays;
    // The page table's controls, looked up on first use; a row stays empty when the
    // root lacks its page.
    std::vector<ZUtils::Ptr<UIControl>> mPageRows;
    bool mPageRowsFound = false;
};

template <class I>
ZUtils::Ptr<I> MenuContext::makeControl(const ZUtils::UUID& classId, UIControlContainer* container)
{
    ZUtils::Ptr<I> control(classId);
    if (!control || !container || ZUtils::failed(control->loadImages()) ||
        ZUtils::failed(container->addControl(control.get())))
        return nullptr;
    return control;
}

template <class R>
ZUtils::Ptr<R> MenuContext::globalRenderer(Planet* planet)
{
    ZUtils::Ptr<ZUtils::Unknown> found;
    ZUtils::Ptr<R> renderer;
    if (planet && ZUtils::succeeded(planet->findGlobalRenderer(R::kIID, found.put())) && found &&
        ZUtils::failed(renderer.query(found.get())))
        return nullptr;
    return renderer;
}

} // namespace HV
