// The pages of the main menu that inform: Help with its picture, Dinosaurs, About, the
// three "What's" pages with their texts and Credits. The help picture keeps to the
// screen's height.
#pragma once

#include "MenuContext.h"
#include "uihelp/UIImage.h"
#include "zmath/Vector.h"
#include "zutils/Ptr.h"

namespace HV {

class InformationPages {
public:
    explicit InformationPages(MenuContext& menu);

    void build();
    // The help picture scaled down where the screen is too low for it: the page ends
    // above the date's line at the bottom, which it would otherwise cover (at 1280x720).
    void fitToScreen(ZMath::Vec2<float> screen);

private:
    void buildCredits();

    MenuContext& mMenu;
    ZUtils::Ptr<UIPanel> mHelpPage;
    ZUtils::Ptr<UIImage> mHelpPicture;
};

} // namespace HV
