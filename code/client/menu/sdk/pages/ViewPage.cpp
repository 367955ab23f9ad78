/*
 * Builds the View page and keeps the Documentary page in step with the documentary manager.
 * build() makes both pages; addDocumentary() and removeDocumentary() then add or take away one
 * command and one button at a time. The symbol made from the documentary's index ties the command,
 * the button and the click together, so all three methods derive it from the same name.
 */
#include "ViewPage.h"
#include "content/AttractServices.h"
#include "menu/MenuSymbols.h"

namespace HV {

namespace {

// The documentary at the index; null when the manager has none there.
ZUtils::Ptr<Documentary> documentaryAt(int32_t index)
{
    ZUtils::Ptr<DocumentaryManager> documentaries(kDocumentaryManagerClass);
    ZUtils::Ptr<Documentary> documentary;
    // The sign is checked before the cast, which would turn -1 into a huge unsigned index.
    if (!documentaries || index < 0 ||
        ZUtils::failed(documentaries->getDocumentary(uint32_t(index), documentary.put())))
        return nullptr;
    return documentary;
}

} // namespace

ViewPage::ViewPage(MenuContext& menu) : mMenu(menu) {}

void ViewPage::build()
{
    if (ZUtils::Ptr<UIPanel> view = mMenu.makePage(PageView, "< View", PageMainMenu)) {
        for (uint32_t symbol : {CommandRunBenchmark, CommandAttractMode, PageDocumentary})
            mMenu.addButton(view.get(), symbol, UIButton::Push);
    }
    // The panel is kept because its buttons come later, one with each addDocumentary call.
    mDocumentaries = mMenu.makePage(PageDocumentary, "< Documentary", PageView);
}

void ViewPage::addDocumentary(int32_t index)
{
    ZUtils::Ptr<Documentary> documentary = documentaryAt(index);
    if (!documentary)
        return;
    const uint32_t symbol = MenuContext::indexedSymbol("Documentary", uint32_t(index), true);
    // The command is registered even when the page does not exist; only the button needs the page.
    mMenu.addCommand(documentary->getTitle(), symbol, this, &ViewPage::documentaryCommand);
    if (!mDocumentaries)
        return;
    ZUtils::Ptr<UIButton> item = mMenu.makeControl<UIButton>(kUIButtonClass, mDocumentaries.get());
    if (!item)
        return;
    mMenu.makeButton(item.get(), symbol, UIButton::Push);
    item->setCommand(symbol);
    mMenu.requestLayout();
}

void ViewPage::removeDocumentary(int32_t index)
{
    // The manager must still list the documentary at this moment; otherwise the method returns and
    // the button and command stay.
    if (!documentaryAt(index))
        return;
    const uint32_t symbol = MenuContext::indexedSymbol("Documentary", uint32_t(index), true);
    ZUtils::Ptr<UIControl> item;
    // The button may be missing, but the command is removed below in either case.
    if (mMenu.root && mDocumentaries && ZUtils::succeeded(mMenu.root->findControl(symbol, item.put())) && item)
        mDocumentaries->removeControl(item.get());
    mMenu.removeCommand(symbol);
    mMenu.requestLayout();
}

ZUtils::Result ViewPage::documentaryCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<DocumentaryManager> documentaries(kDocumentaryManagerClass);
    if (!mMenu.navigator || !documentaries)
        return ZUtils::kSuccess;
    const uint32_t count = documentaries->getCount();
    // A symbol does not carry its index, so the name of each index is turned into its symbol until
    // one equals the clicked symbol.
    for (uint32_t i = 0; i < count; ++i) {
        if (MenuContext::indexedSymbol("Documentary", i, false) != symbol)
            continue;
        ZUtils::Ptr<Documentary> documentary;
        if (ZUtils::succeeded(documentaries->getDocumentary(i, documentary.put())) && documentary)
            mMenu.navigator->playDocumentary(documentary.get());
        // The pages close even when the documentary could not be fetched.
        mMenu.togglePage(MenuCloseAll);
        break;
    }
    return ZUtils::kSuccess;
}

} // namespace HV
