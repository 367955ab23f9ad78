// What every time element group shares: its children, and the fitting of its own
// extent (its "start" and "end" connectors) to them whenever they change.
#pragma once

#include <stdint.h>

#include <vector>

#include "zio/Persistent.h"
#include "zsshowplanbase/ElementCore.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

class GroupCore {
public:
    // `self` is the group; `element` its element data (both belong to the group).
    GroupCore(ElementGroup* self, ElementCore& element) : mSelf(self), mElement(element) {}
    GroupCore(const GroupCore&) = delete;
    GroupCore& operator=(const GroupCore&) = delete;

    uint32_t getChildCount()
    {
        settle();
        return static_cast<uint32_t>(mChildren.size());
    }
    ZUtils::Result getChild(uint32_t index, Element** out);
    ZUtils::Result removeChildAt(uint32_t index);
    ZUtils::Result removeChild(Element* element);
    bool canContainClass(const ZUtils::UUID& clsid);
    // Not null and not a child yet.
    bool canAddChild(Element* element);
    // `allowed`: what the group's own canAddChild answered.
    ZUtils::Result addChild(Element* element, bool allowed);
    ZUtils::Result childChanged();
    ZUtils::Result getTimeLimits(Time* min, Time* max);

    // Codes "ElementGroupImplBase".
    ZUtils::Result persist(ZIO::Codec* codec);

private:
    // Fits the extent unless a fitting is under way.
    void fitGuarded();
    void fit();
    void postChildNotice(Element* child, bool added);
    // Takes in the children that loading delivered (see persist).
    void settle();

    ElementGroup* mSelf;
    ElementCore& mElement;
    std::vector<ZUtils::Ptr<Element>> mChildren;
    // Where loading delivers the children: a stored child may arrive after the group's
    // own record was read, so its slot must outlive the read. Kept until the next read.
    std::vector<ZUtils::Ptr<Element>> mLoaded;
    bool mSettled = true;
    bool mUpdating = false;
};

} // namespace ZShowPlan
