// The documentaries of the menu: one command and one button on the Documentary page
// per documentary that the documentary manager lists, named "Documentary%d" after its
// index; a click plays it through the navigator.
#include "HalvoranUIImpl.h"
#include "content/AttractServices.h"
#include "menu/MenuSymbols.h"

namespace HV {

namespace {

// The documentary at the index; null when the manager has none there.
ZUtils::Ptr<Documentary> documentaryAt(int32_t index)
{
    ZUtils::Ptr<DocumentaryManager> documentaries(kDocumentaryManagerClass);
    ZUtils::Ptr<Documentary> documentary;
    if (!documentaries || index < 0 ||
        ZUtils::failed(documentaries->getDocumentary(uint32_t(index), documentary.put())))
        return nullptr;
    return documentary;
}

} // namespace

void HalvoranUIImpl::addDocumentary(int32_t index)
{
    ZUtils::Ptr<Documentary> documentary = documentaryAt(index);
    if (!documentary)
        return;
    const uint32_t symbol = indexedSymbol("Documentary", uint32_t(index), true);
    addMenuCommand(documentary->getTitle(), symbol, &HalvoranUIImpl::documentaryCommand);
    if (!mDocumentaryPage)
        return;
    ZUtils::Ptr<UIButton> item = makeControl<UIButton>(kUIButtonClass, mDocumentaryPage.get());
    if (!item)
        return;
    makeButton(item.get(), symbol, UIButton::Push);
    item->setCommand(symbol);
    if (mManager)
        mManager->requestLayout();
}

void HalvoranUIImpl::removeDocumentary(int32_t index)
{
    if (!documentaryAt(index))
        return;
    const uint32_t symbol = indexedSymbol("Documentary", uint32_t(index), true);
    ZUtils::Ptr<UIControl> item;
    if (mRoot && mDocumentaryPage && ZUtils::succeeded(mRoot->findControl(symbol, item.put())) && item)
        mDocumentaryPage->removeControl(item.get());
    removeMenuCommand(symbol);
    if (mManager)
        mManager->requestLayout();
}

ZUtils::Result HalvoranUIImpl::documentaryCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<DocumentaryManager> documentaries(kDocumentaryManagerClass);
    if (!mNavigator || !documentaries)
        return ZUtils::kSuccess;
    const uint32_t count = documentaries->getCount();
    for (uint32_t i = 0; i < count; ++i) {
        if (indexedSymbol("Documentary", i, false) != symbol)
            continue;
        ZUtils::Ptr<Documentary> documentary;
        if (ZUtils::succeeded(documentaries->getDocumentary(i, documentary.put())) && documentary)
            mNavigator->playDocumentary(documentary.get());
        togglePage(MenuCloseAll);
        break;
    }
    return ZUtils::kSuccess;
}

} // namespace HV
