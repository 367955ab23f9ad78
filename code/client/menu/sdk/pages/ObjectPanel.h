// The object panel: the hidden page beside a right-clicked object with its name, its
// description, the topographic view toggle, the ocean switch, the planet's height
// scales, the editor entries and the list of documentaries about it; and the
// topography key at the right of the screen.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "MenuContext.h"
#include "PlanetEditor.h"
#include "uihelp/UIImage.h"

namespace HV {

class ObjectPanel {
public:
    ObjectPanel(MenuContext& menu, PlanetEditor& editor);

    // The panel, hidden beside the page position.
    void build();
    // The topography key for a screen of that size, hidden.
    void buildKey(ZMath::Vec2<float> screen);
    // Fills the panel for the clickable: its name and description, the rows its body
    // offers (planet or star), the topographic view toggle and the documentaries about
    // it. Without a clickable the panel is hidden; a hidden panel is not filled.
    void openObjectPanel(Clickable* clickable);
    // Shows the panel at the point (when hidden) and fills it for the clickable.
    void openAt(ZMath::Vec2<float> at, Clickable* clickable);
    // A right click: the panel opened beside the pointer for the navigator's current
    // clickable, when it has one.
    void openAtPointer(ZShellExt::Event* event);
    // The topography key follows the topographic view of the navigator's current planet.
    void updatePlanetState();

    UIPanel* panel() const { return mPanel.get(); }
    UIImage* topographyKey() const { return mTopographyKey.get(); }
    UILabel* objectTitle() const { return mTitle.get(); }
    UILabel* objectDescription() const { return mDescription.get(); }
    UIButton* topographyToggle() const { return mTopographyToggle.get(); }
    UIButton* renderOceanItem() const { return mRenderOceanItem.get(); }
    UILabel* documentaryHeading() const { return mDocumentaryHeading.get(); }
    UIControlContainer* documentaryList() const { return mDocumentaryList.get(); }

private:
    // The topographic view toggle of a planet: its display mode flipped.
    ZUtils::Result topographyCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // A height scale for the navigator's current planet.
    ZUtils::Result heightScaleCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);
    // The toggle and the key shown for a planet with height, checked and shown while its
    // topographic view is on; both hidden for none.
    void refreshTopographyToggle(Planet* planet);

    MenuContext& mMenu;
    PlanetEditor& mEditor;
    ZUtils::Ptr<UIPanel> mPanel;
    ZUtils::Ptr<UILabel> mTitle;
    ZUtils::Ptr<UILabel> mDescription;
    ZUtils::Ptr<UIButton> mTopographyToggle;
    ZUtils::Ptr<UIButton> mRenderOceanItem;
    ZUtils::Ptr<UIControlContainer> mDocumentaryList;
    ZUtils::Ptr<UILabel> mDocumentaryHeading;
    std::vector<ZUtils::Ptr<UIButton>> mDocumentaryItems;
    // The rows the panel shows for a planet (the spacer and "Edit Planet") and for a
    // planet with height (the height scale caption and its choices), and for a star.
    std::vector<ZUtils::Ptr<UIControl>> mPlanetRows;
    std::vector<ZUtils::Ptr<UIControl>> mHeightScaleRows;
    ZUtils::Ptr<UIControl> mStarRow;
    // The spacers above the height scale and above the documentaries, shown only with
    // the rows they lead: an empty page (a city's) shows no bars under its text.
    ZUtils::Ptr<UIControl> mHeightScaleSpacer;
    ZUtils::Ptr<UIControl> mDocumentarySpacer;
    ZUtils::Ptr<UIImage> mTopographyKey;
    // The topographic view's command of each planet shown with height, made on first use.
    struct TopographyAction {
        uint32_t symbol;
        ZUtils::Ptr<Planet> planet;
    };
    std::map<Planet*, TopographyAction> mTopographyActions;
};

} // namespace HV
