/*
 * Keeps the menu's command table and builds the controls that run it. Commands are stored by
 * symbol; a button made here takes its text from the table, carries the symbol as its action and
 * reports clicks to one shared event handler, and runCommand turns a symbol back into a handler
 * call. Pages are built hidden under the root and shown one at a time by togglePage. The remaining
 * helpers find controls by symbol, read and write settings, and get from the navigator to the
 * current clickable and its planet. Register commands before making their buttons, and pages
 * before the first toggle.
 */
#include "MenuContext.h"

#include <array>

#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "uihelp/UIAttributeAccess.h"
#include "uihelp/UIImage.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// The pages that take part in page switching, in the page table's order; developer
// mode adds the developer page.
constexpr std::array<uint32_t, 16> kPageTable = {
    PageMainMenu,
    PageGraphicsSettings,
    PageSettings,
    PageVideoSettings,
    PageAttractModeSettings,
    PageView,
    PageTime,
    PageHelp,
    PageDinosaurs,
    PageDocumentary,
    PageAbout,
    PageWhatsCool,
    PageWhatsNew,
    PageWhatsNext,
    PageCredits,
    PageObjectPanel,
};

} // namespace

MenuContext::MenuContext(ZShellExt::EventHandler* clicks) : mClicks(clicks) {}

void MenuContext::addCommand(const char* label, uint32_t symbol, MenuCommand::Handler handler)
{
    // Replaces a command already stored under the symbol. Buttons made earlier keep the text they
    // were given.
    mCommands[symbol] = MenuCommand{label ? label : "", std::move(handler)};
}

bool MenuContext::removeCommand(uint32_t symbol)
{
    return mCommands.erase(symbol) > 0;
}

void MenuContext::runCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event)
{
    auto found = mCommands.find(symbol);
    // A symbol without a command is ignored, and so is the empty command that makeButton can leave
    // in the table.
    if (found == mCommands.end() || !found->second.handler)
        return;
    // A copy: the handler may replace its own command.
    const MenuCommand::Handler handler = found->second.handler;
    handler(symbol, clicked, event);
}

std::vector<uint32_t> MenuContext::pageTable() const
{
    std::vector<uint32_t> rows(kPageTable.begin(), kPageTable.end());
    if (developerMode)
        rows.push_back(PageDeveloperSettings);
    return rows;
}

// Shows the page with this symbol if it was hidden and hides the other pages in the table. The
// symbol of the page that shows closes it, and a symbol that no row has closes them all.
void MenuContext::togglePage(uint32_t symbol)
{
    const std::vector<uint32_t> rows = pageTable();
    // The controls are looked up once, on the first call that has a root. A page missing from the
    // tree at that time stays null in its row and is skipped from then on.
    if (!mPageRowsFound && root) {
        mPageRowsFound = true;
        mPageRows.resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            root->findControl(rows[i], mPageRows[i].put());
    }
    for (size_t i = 0; i < mPageRows.size(); ++i) {
        UIControl* page = mPageRows[i].get();
        if (!page)
            continue;
        // The old alpha decides: a page at 0 goes to 1, the same page at 1 goes back to 0.
        const bool show = rows[i] == symbol && getUIFloat(page, UIAttrAlpha, 0.0f) <= 0.0f;
        setUIFloat(page, UIAttrAlpha, show ? 1.0f : 0.0f);
    }
}

void MenuContext::keepOverlay(UIControl* control)
{
    if (control)
        mOverlays.emplace_back(control);
}

// Puts the control at the given point moved by pageOffset: (10, 20) with an offset of (5, 0) gives
// (15, 20).
void MenuContext::placeAside(UIControl* control, ZMath::Vec2<float> at)
{
    if (!control)
        return;
    const ZMath::Vec2<float> position(at.x + pageOffset.x, at.y + pageOffset.y);
    const ZMath::Vec2<float> current = getUIVec2f(control, UIAttrPosition);
    // Written only on a change, so repeated calls with the same point don't set the attribute
    // again.
    if (current.x != position.x || current.y != position.y)
        setUIVec2f(control, UIAttrPosition, position);
}

void MenuContext::makeTextButton(UIButton* button, uint32_t symbol, const char* text, int32_t style)
{
    if (!button)
        return;
    button->setLabel(text);
    // Only a RemoteDriven button gets the symbol as its command. The other styles carry it just as
    // their action, as the back button of a page does with the page it leads to.
    if (style == UIButton::RemoteDriven)
        button->setCommand(symbol);
    setUIUInt(button, UIAttrAction, symbol);
    button->setStyle(style);
    button->addEventHandler(UIEventPointerClicked, mClicks);
}

void MenuContext::makeButton(UIButton* button, uint32_t symbol, int32_t style)
{
    // A symbol the table lacks gets an empty command: no text, no handler.
    const std::string label = mCommands[symbol].label;
    // A null button is let through, because makeTextButton checks for it; addButton relies on this
    // when the control can't be made.
    makeTextButton(button, symbol, label.c_str(), style);
}

ZUtils::Ptr<UIButton> MenuContext::addButton(UIControlContainer* container, uint32_t symbol, int32_t style)
{
    ZUtils::Ptr<UIButton> button = makeControl<UIButton>(kUIButtonClass, container);
    makeButton(button.get(), symbol, style);
    return button;
}

ZUtils::Ptr<UILabel> MenuContext::addLabel(UIControlContainer* container, const char* text)
{
    ZUtils::Ptr<UILabel> label = makeControl<UILabel>(kUILabelClass, container);
    if (label)
        label->setText(text);
    return label;
}

ZUtils::Ptr<UIControlContainer> MenuContext::addGroup(UIControlContainer* container, bool vertical)
{
    ZUtils::Ptr<UIControlContainer> row = makeControl<UIControlContainer>(kUIGroupClass, container);
    if (row) {
        ZUtils::Ptr<UILayout> layout(vertical ? kVerticalLayoutClass : kHorizontalLayoutClass);
        row->setLayout(layout.get());
    }
    return row;
}

ZUtils::Ptr<UIControlContainer> MenuContext::addChoices(UIControlContainer* container,
                                                        std::initializer_list<uint32_t> symbols)
{
    ZUtils::Ptr<UIControlContainer> row = addGroup(container, false);
    if (!row)
        return nullptr;
    for (uint32_t symbol : symbols)
        addButton(row.get(), symbol, UIButton::RemoteDriven);
    return row;
}

void MenuContext::addSpacer(UIControlContainer* container)
{
    makeControl<UIControl>(kUISpacerClass, container);
}

// Builds a page with its back button and a spacer on top; the caller adds the rest below them.
ZUtils::Ptr<UIPanel> MenuContext::makePage(uint32_t symbol, const char* backText, uint32_t backTarget, bool grows,
                                           ZMath::Vec2<float> size)
{
    ZUtils::Ptr<UIPanel> page = makeControl<UIPanel>(kUIPanelClass, root.get());
    if (!page)
        return nullptr;
    page->setArrows(true, false, false, false);
    // One positive part is enough to set both: (0, 300) also sets the width to 0. With (0, 0) the
    // panel keeps the size it came with.
    if (size.x > 0.0f || size.y > 0.0f)
        setUIVec2f(page.get(), UIAttrSize, size);
    // The symbol by which togglePage later looks for the page under the root.
    page->setCommand(symbol);
    ZUtils::Ptr<UILayout> layout(grows ? kVerticalGrowLayoutClass : kVerticalLayoutClass);
    page->setLayout(layout.get());
    setUIVec2f(page.get(), UIAttrPosition, kPagePosition);
    // Hidden until togglePage shows it.
    setUIFloat(page.get(), UIAttrAlpha, 0.0f);
    mPages.push_back(page);
    ZUtils::Ptr<UIButton> back = makeControl<UIButton>(kUIButtonClass, page.get());
    makeTextButton(back.get(), backTarget, backText, UIButton::Push);
    addSpacer(page.get());
    return page;
}

ZUtils::Ptr<UIControl> MenuContext::findControl(uint32_t symbol)
{
    ZUtils::Ptr<UIControl> control;
    if (!root || ZUtils::failed(root->findControl(symbol, control.put())))
        return nullptr;
    return control;
}

// Null also when the control exists but is not a button.
ZUtils::Ptr<UIButton> MenuContext::findItem(uint32_t symbol)
{
    ZUtils::Ptr<UIControl> item = findControl(symbol);
    ZUtils::Ptr<UIButton> button;
    if (!item || ZUtils::failed(button.query(item.get())))
        return nullptr;
    return button;
}

void MenuContext::setMark(uint32_t symbol, bool checked)
{
    if (ZUtils::Ptr<UIButton> item = findItem(symbol))
        item->setValue(checked);
}

void MenuContext::requestLayout()
{
    if (manager)
        manager->requestLayout();
}

// Reads a setting and stores the fallback when the key is missing, so the key exists from then on
// and saveIfStoredDiffers can update it.
int32_t MenuContext::savedSetting(const char* key, int32_t fallback)
{
    int32_t value = fallback;
    if (settings && !settings->getInt(key, &value, kAppSection)) {
        // Set again so that the result doesn't depend on what the failed read left behind.
        value = fallback;
        settings->setInt(key, fallback, kAppSection);
    }
    return value;
}

void MenuContext::saveIfStoredDiffers(const char* key, int32_t value)
{
    int32_t stored = 0;
    // A missing key is left missing. With 1 stored, a value of 2 is written and a value of 1 is
    // not.
    if (settings && settings->getInt(key, &stored, kAppSection) && stored != value)
        settings->setInt(key, value, kAppSection);
}

// The prefix "MarkerLabel" with index 7 gives the symbol of "MarkerLabel7". Without a symbol
// manager the result is 0.
uint32_t MenuContext::indexedSymbol(const char* prefix, uint32_t index, bool create)
{
    ZUtils::CSymbolManager symbols;
    if (!symbols)
        return 0;
    const std::string name = prefix + std::to_string(index);
    return create ? symbols->intern(name.c_str()) : symbols->lookup(name.c_str());
}

// Null for a null clickable, one without a node, or a node that is no planet.
ZUtils::Ptr<Planet> MenuContext::planetOf(Clickable* clickable)
{
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<Planet> planet;
    if (!clickable || ZUtils::failed(clickable->getNode(node.put())) || !node ||
        ZUtils::failed(planet.query(node.get())))
        return nullptr;
    return planet;
}

ZUtils::Ptr<Clickable> MenuContext::currentClickable()
{
    ZUtils::Ptr<Clickable> current;
    if (!navigator || ZUtils::failed(navigator->getCurrentClickable(current.put())))
        return nullptr;
    return current;
}

ZUtils::Ptr<Planet> MenuContext::currentPlanet()
{
    ZUtils::Ptr<Clickable> current = currentClickable();
    // No current clickable needs no check here: planetOf answers null with null.
    return planetOf(current.get());
}

} // namespace HV
