/*
 * Keeps at most one child button selected after a click. addControl() hands the state of a button
 * over to the group and subscribes to its events; a click then comes back through handleEvent()
 * and dispatch() to onButtonClicked(), which rewrites the value of each child button.
 */
#include "RadioButtonGroupImpl.h"

namespace HV {

RadioButtonGroupImpl::RadioButtonGroupImpl()
{
    mConsumesPointer = false;
    addDelegate(UIEventPointerClicked, &RadioButtonGroupImpl::onButtonClicked);
}

RadioButtonGroupImpl::~RadioButtonGroupImpl()
{
    // The buttons hold the group as a handler, so it has to leave them before it is gone. The
    // list's own references keep them reachable here, even those no longer among the children.
    for (const ZUtils::Ptr<UIButton>& button : mListenedTo)
        button->removeEventHandler(this);
}

ZUtils::Result RadioButtonGroupImpl::addControl(UIControl* control)
{
    ZUtils::Ptr<UIButton> button;
    if (!control || ZUtils::failed(button.query(control))) {
        Z_LOG_WARNING(kUICategory, "RadioButtonGroup::addControl() can only accept buttons");
        return ZUtils::kFailure;
    }
    ZUtils::Result result = button->setStyle(UIButton::RemoteDriven);
    if (ZUtils::failed(result))
        return result;
    result = button->addEventHandler(0, this);
    if (ZUtils::failed(result))
        return result;
    mListenedTo.push_back(button);
    return UIControlContainerBaseExt<UIControlContainer, ZShellExt::EventHandler>::addControl(control);
}

uint32_t RadioButtonGroupImpl::onButtonClicked(ZUtils::Unknown* source, ZShellExt::Event*, ZMath::Vec2<float>, int32_t)
{
    ZUtils::Ptr<UIButton> clicked;
    if (!source || ZUtils::failed(clicked.query(source)))
        return ZUtils::kFalse;
    for (const ZUtils::Ptr<UIControl>& child : snapshot()) {
        ZUtils::Ptr<UIButton> button;
        // Both pointers come from a query for UIButton, so like is compared with like; the source
        // may arrive as another interface of the same object. Clicking the selected button leaves
        // it selected.
        if (ZUtils::succeeded(button.query(child.get())))
            button->setValue(button.get() == clicked.get());
    }
    return ZUtils::kSuccess;
}

} // namespace HV
