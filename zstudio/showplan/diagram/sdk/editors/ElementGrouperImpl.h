// The element grouper: a drag of an element's body shows a translucent marker at the
// pointer, in the accepting look over a group that would take the element and the
// refusing look elsewhere; letting it go over such a group (or over empty diagram
// space: the plan's top group) moves the element there with the plan's "Add Group
// Elements" command.
#pragma once

#include "DiagramEditorBase.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Mesh.h"
#include "zsshowplanbase/ElementGroup.h"

namespace ZStudio {

class ElementGrouperImpl final : public DiagramEditorBase<ElementGrouper> {
public:
    ~ElementGrouperImpl() override;

    ZUtils::Result getItem(Entry** out) override;
    ZUtils::Result setItem(Entry* entry) override;
    // The group a drop at the diagram point goes to; null for none.
    ZUtils::Ptr<ZShowPlan::ElementGroup> findGroup(const ZMath::Vec2<float>& point);
    bool isValidTarget(ZShowPlan::ElementGroup* group);
    // Whether the marker shows the accepting look.
    bool showsAccepting() const { return mAccepting; }

private:
    void onBegin() override;
    void drag(const ZMath::Vec2<int32_t>& pixel) override;
    void createGhost();
    void showLook(bool accepting);

    ZUtils::Ptr<Entry> mEntry;
    ZUtils::Ptr<ZShowPlan::Element> mElement;
    ZUtils::Ptr<ZShowPlan::ElementGroup> mStartGroup;
    ZUtils::Ptr<ZShowPlan::ElementGroup> mTarget;
    ZUtils::Ptr<ZScene::Zone> mZone;
    ZUtils::Ptr<ZScene::Transform> mMarker;
    // The accepting look's fill and outline, then the refusing look's.
    ZUtils::Ptr<ZScene::Mesh> mParts[4];
    bool mAccepting = false;
    // Whether one look's parts are in the diagram's zone.
    bool mLookShown = false;
};

} // namespace ZStudio
