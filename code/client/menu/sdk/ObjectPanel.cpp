// The object panel: the hidden page beside a right-clicked object with its name, its
// description, the topographic view toggle, the ocean switch, the planet's height
// scales, the editor entries and the list of documentaries about it.
#include "HalvoranUIImpl.h"
#include "hui/Layouts.h"
#include "menu/MenuSymbols.h"
#include "navigator/Clickables.h"
#include "planet/Planet.h"
#include "uihelp/UIAttributeAccess.h"

namespace HV {

namespace {

constexpr float kHeightScales[3] = {1.0f, 1.5f, 2.0f};

} // namespace

void HalvoranUIImpl::buildObjectPanel()
{
    constexpr int32_t kRemote = UIButton::RemoteDriven;
    mObjectPanel = makeControl<UIPanel>(kUIPanelClass, mRoot.get());
    if (!mObjectPanel)
        return;
    keepOverlay(mObjectPanel.get());
    UIPanel* panel = mObjectPanel.get();
    panel->setArrows(true, false, false, false);
    panel->setCommand(PageObjectPanel);
    ZUtils::Ptr<UILayout> layout(kVerticalLayoutClass);
    panel->setLayout(layout.get());
    setUIVec2f(panel, UIAttrPosition, kPagePosition);
    setUIVec2f(panel, UIAttrSize, ZMath::Vec2<float>(600.0f, 400.0f));
    setUIFloat(panel, UIAttrAlpha, 0.0f);

    mObjectTitle = makeControl<UILabel>(kUILabelClass, panel);
    mObjectDescription = makeControl<UILabel>(kUILabelClass, panel);
    for (const ZUtils::Ptr<UILabel>& label : {mObjectTitle, mObjectDescription})
        if (label)
            label->setText("--");
    mTopographyToggle = makeControl<UIButton>(kUIButtonClass, panel);
    if (mTopographyToggle) {
        mTopographyToggle->setLabel("Topograpic view");
        mTopographyToggle->setStyle(kRemote);
        mTopographyToggle->addEventHandler(UIEventPointerClicked, this);
    }
    addButton(panel, CommandRenderOcean, kRemote);
    makeControl<UIControl>(kUISpacerClass, panel);
    addLabel(panel, "Planet Height Scale");
    addChoices(panel, {CommandHeightScale1, CommandHeightScale1 + 1, CommandHeightScale2});
    setMark(CommandHeightScale1, true);
    makeControl<UIControl>(kUISpacerClass, panel);
    addButton(panel, CommandEditPlanet, kRemote);
    addButton(panel, CommandEditStar, kRemote);
    makeControl<UIControl>(kUISpacerClass, panel);
    addLabel(panel, "Documentaries:");
    mDocumentaryList = makeControl<UIControlContainer>(kUIGroupClass, panel);
    if (mDocumentaryList) {
        ZUtils::Ptr<UILayout> vertical(kVerticalLayoutClass);
        mDocumentaryList->setLayout(vertical.get());
    }
}

ZUtils::Result HalvoranUIImpl::heightScaleCommand(uint32_t symbol, UIControl*, ZShellExt::Event*)
{
    ZUtils::Ptr<Clickable> current;
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Ptr<Planet> planet;
    if (!mNavigator || ZUtils::failed(mNavigator->getCurrentClickable(current.put())) || !current ||
        ZUtils::failed(current->getNode(node.put())) || ZUtils::failed(planet.query(node.get())))
        return ZUtils::kSuccess;
    planet->setHeightScale(kHeightScales[symbol - CommandHeightScale1]);
    for (uint32_t i = 0; i < 3; ++i)
        setMark(CommandHeightScale1 + i, CommandHeightScale1 + i == symbol);
    return ZUtils::kSuccess;
}

} // namespace HV
