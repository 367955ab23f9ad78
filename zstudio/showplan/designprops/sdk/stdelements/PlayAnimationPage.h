// The play-animation element as the editor host lists and shows it: its class
// description ("Play Animation", with an "Edit" entry in the context menu of an element
// that has a binding) and the "Play Animation" page of the PlayAnimationElement
// interface: the Animation combo (the animations of the binding's set, by name), Start
// Offset and End Offset (seconds, kept within the Animation Duration), the
// AnimationSetLink, the read-only Animation Duration, Speed, and the toggle of the
// element's "Play Animation Editor".
#pragma once

#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "common/EntryComboHandler.h"
#include "common/EntryControl.h"
#include "zanimation/Animation.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZShowPlan {

namespace StdElemPlayAnimationHelpers {

// The Qt face of the animation combo's handler.
class AnimationHandlerSS : public QObject {
    Q_OBJECT

protected slots:
    virtual void onAnimationActivated(int index) = 0;
};

// The animation combo, filled once: the animations of the element's binding sorted by
// name (an element naming no known animation takes the first). A choice sets the
// element's animation through the host's value change (one undo step), which resets
// the offsets to the whole of the new animation.
class AnimationHandlerImpl final : public AnimationHandlerSS, public EntryComboHandler {
public:
    AnimationHandlerImpl(ZUtils::Unknown* parent, ZStudio::Control* control);
    ZUtils::Result update() override { return ZUtils::kSuccess; }

    struct Row {
        uint32_t key;
        std::string name;
        ZUtils::Ptr<ZAnimation::Animation> animation;
    };
    // After every row whose name is not greater; at the place of a row of the same key.
    static void insertSorted(std::vector<Row>& rows, Row row);

protected:
    void onAnimationActivated(int index) override;

private:
    void fill();
    std::vector<Row> mRows;
};

using AnimationDescImpl = EntryControlDesc<AnimationHandlerImpl>;

} // namespace StdElemPlayAnimationHelpers

class CPlayAnimationElementDescImpl final : public ZStudio::ClassDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C323E290-2770-11DB-AFDA-00FFE4CA8D1F}");
    CPlayAnimationElementDescImpl();
    // "Edit" for an element with a binding; no Create entry.
    ZUtils::Result addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu) override;
    // The host's Edit on the object shows its editor.
    ZUtils::Result activateObject(ZUtils::Unknown* object, const ZUtils::UUID& verb,
                                  ZUtils::Unknown* argument) override;
};

class PlayAnimationElementDescImpl final : public ZStudio::ValueGroupDescBase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B3ECD1A0-2770-11DB-AFDA-00FFE4CA8D1F}");
    PlayAnimationElementDescImpl();
    // A set of the host listing the entry of the element's binding.
    ZUtils::Result getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* flag, ZUtils::Unknown* reserved,
                                        ZUtils::Unknown** out) override;

private:
    void addLeadingControls(ZStudio::InterfaceControlGroup* group, ZStudio::Entry* entry) override;
    // The offsets within the duration, the page read again when the binding or the
    // speed changes, and the editor's toggle.
    void addWatchers(ZStudio::InterfaceControlGroup* group,
                     const std::vector<ZUtils::Ptr<ZStudio::Value>>& values) override;
    ZUtils::Ptr<StdElemPlayAnimationHelpers::AnimationDescImpl> mAnimation;
    ZUtils::Ptr<ZStudio::ControlDesc> mToggle;
};

} // namespace ZShowPlan
