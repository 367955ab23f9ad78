// The radio button group: a group container that takes only buttons, makes them
// remote-driven and, when one of them is clicked, selects it and deselects the
// others. It fires nothing of its own and lets clicks on its empty area through.
#pragma once

#include <vector>

#include "uihelp/EventHandlerBase.h"
#include "uihelp/UIButton.h"
#include "uihelp/UIControlContainerBaseExt.h"

namespace HV {

class RadioButtonGroupImpl final : public UIControlContainerBaseExt<UIControlContainer, ZShellExt::EventHandler>,
                                   public ZShellExt::EventHandlerBase<RadioButtonGroupImpl> {
public:
    RadioButtonGroupImpl();
    ~RadioButtonGroupImpl() override;

    // Only buttons: made remote-driven and listened to, then added; kFailure (with a
    // warning) for any other control.
    ZUtils::Result addControl(UIControl* control) override;
    ZUtils::Result handleEvent(ZUtils::Unknown* source, ZShellExt::Event* event) override
    {
        return dispatch(source, event);
    }

    // Selects the clicked button among the children; kFalse when the source is no button.
    uint32_t onButtonClicked(ZUtils::Unknown* source, ZShellExt::Event* event, ZMath::Vec2<float> point,
                             int32_t button);

private:
    // Every button the group listens to, also those removed since: the group leaves
    // them all when it goes.
    std::vector<ZUtils::Ptr<UIButton>> mListenedTo;
};

} // namespace HV
