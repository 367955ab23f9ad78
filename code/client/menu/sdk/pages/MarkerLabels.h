// The marker labels: one command per clickable of the navigator that has a marker,
// named "MarkerLabel%d" after its index, and a label button in a marker panel that
// follows the marker. A click flies to the clickable, or opens the object panel beside
// the label when the camera is at it already.
#pragma once

#include <stdint.h>

#include "MenuContext.h"
#include "ObjectPanel.h"

namespace HV {

class MarkerLabels {
public:
    MarkerLabels(MenuContext& menu, ObjectPanel& objectPanel);

    // The group that will hold the marker panels, made first in the root so that every
    // overlay, the logo and each page lie above the labels: a label that a page's
    // button covers leaves the button its clicks.
    void buildLayer(UIControlContainer* root);
    // The commands, registered once, and a marker panel with its label button for each
    // marker, in the layer (in the container when there is none); nothing without a
    // navigator or while a point of its list has no clickable (tried afresh next time).
    void buildMarkerLabels(UIControlContainer* container);

private:
    ZUtils::Result registerMarkerLabels();
    ZUtils::Result buildLabels(UIControlContainer* container);
    // A label clicked: the object panel beside the label for the right button or for
    // the clickable the camera is at, else a flight to the clickable.
    ZUtils::Result labelCommand(uint32_t symbol, UIControl* clicked, ZShellExt::Event* event);

    MenuContext& mMenu;
    ObjectPanel& mObjectPanel;
    bool mRegistered = false;
    ZUtils::Ptr<UIControlContainer> mLayer;
};

} // namespace HV
