// The marker panel: the label bubble that hangs under or over a 3D marker. Each frame
// it takes the marker's fade, draws in the render phase right after the marker's, is
// placed by the marker's projected point (hidden while off screen) and drawn at the
// marker's depth. Its frame is the dark callout picture with an arrow towards the
// marker; its child (the label button) is laid out inside the margins.
//
//     ZUtils::Ptr<HV::MarkerPanel> panel(HV::kMarkerPanelClass);
//     root->addControl(panel.get());
//     panel->setLayout(singleChildLayout);
//     HV::setUIFloat(panel.get(), HV::UIAttrAlpha, 1.0f);
//     panel->setMarker(marker);
//     panel->addControl(labelButton);
#pragma once

#include "navigator/Clickables.h"
#include "uihelp/UIControl.h"

namespace HV {

class MarkerPanel : public UIControlContainer {
public:
    Z_INTERFACE(MarkerPanel, UIControlContainer, "{FFF670E0-10DA-11DF-8400-00044B03032B}");

    // Replaces the marker the panel follows (null lets go of it); neither redraws nor
    // lays out at once.
    virtual ZUtils::Result setMarker(Marker* marker) = 0;
};

inline constexpr ZUtils::UUID kMarkerPanelClass = ZUtils::UUID::literal("{A5F9B749-774F-11DC-9900-0019D1030FFD}");

} // namespace HV
