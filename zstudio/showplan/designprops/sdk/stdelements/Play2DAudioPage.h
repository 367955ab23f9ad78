// The play-2D-audio element as the editor host lists and shows it: its class
// description ("Play 2D Audio ", with an "Edit" entry in the context menu of an element
// that has a sample) and the "Play 2D Audio Element" page of the Play2DAudioElement
// interface: Fade In, Fade Out (seconds), Volume (decibels, -100 to 0), Start Offset and
// End offset (seconds, kept within the sample and in order), the Sample (a media object
// of an "audio/" type), the read-only Sample Duration, and the toggle of the element's
// "Play 2D Audio Editor".
#pragma once

#include <vector>

#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

class CPlay2DAudioElementDescImpl final : public ZStudio::ClassDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{DA8CFFF0-2770-11DB-AFDA-00FFE4CA8D1F}");
    CPlay2DAudioElementDescImpl();
    // "Edit" for an element with a sample; no Create entry.
    ZUtils::Result addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu) override;
    // The host's Edit on the object shows its editor.
    ZUtils::Result activateObject(ZUtils::Unknown* object, const ZUtils::UUID& verb,
                                  ZUtils::Unknown* argument) override;
};

class Play2DAudioElementDescImpl final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{D3049150-2770-11DB-AFDA-00FFE4CA8D1F}");
    Play2DAudioElementDescImpl();
    // A set of the host listing the entry of the element's sample.
    ZUtils::Result getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* flag, ZUtils::Unknown* reserved,
                                        ZUtils::Unknown** out) override;
    // Each fade within the element's duration less the other fade (the host's
    // remainder constraint, its duration from the time element's page).
    ZUtils::Result createConstraints(ZUtils::Unknown* object, ZUtils::Unknown* page) override;

private:
    // The offsets within the sample and in order, the page read again when a value
    // changes (a new sample resets the offsets), and the editor's toggle.
    void addWatchers(ZStudio::InterfaceControlGroup* group,
                     const std::vector<ZUtils::Ptr<ZStudio::Value>>& values) override;
    ZUtils::Ptr<ZStudio::ControlDesc> mToggle;
};

} // namespace ZShowPlan
