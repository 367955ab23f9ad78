// Timeline groups ("ZShowPlan::CTimelineGroup") and timeline plans
// ("ZShowPlan::CTimelinePlan"): taggable time elements that hold child elements and
// keep their own extent fitted to them. A plan is the top of a tree of elements.
#pragma once

#include <stdint.h>

#include "GroupCore.h"
#include "zio/CodedGroup.h"
#include "zio/Persistent.h"
#include "zsshowplanbase/ElementBase.h"
#include "zsshowplanbase/ElementGroup.h"

namespace ZShowPlan {

// Carries what groups and plans have in common: child handling is forwarded to mGroup and the
// element's own state lives in the inherited mCore. GroupInterface is the interface that tells the
// two apart, ElementGroup or ShowPlan.
template <class GroupInterface>
class TimelineGroupBase
    : public TaggableElementBase<TaggableElement, TimeElementGroup, GroupInterface, ZIO::Persistent> {
public:
    // The group core is handed mCore, which belongs to the base and so is already constructed when
    // mGroup is. The "this->" is required because the base depends on the template parameter.
    explicit TimelineGroupBase(ZUtils::Unknown* outer)
        : TaggableElementBase<TaggableElement, TimeElementGroup, GroupInterface, ZIO::Persistent>(outer),
          mGroup(static_cast<GroupInterface*>(this), this->mCore)
    {}

    uint32_t getChildCount() override { return mGroup.getChildCount(); }
    ZUtils::Result getChild(uint32_t index, Element** out) override { return mGroup.getChild(index, out); }
    ZUtils::Result removeChildAt(uint32_t index) override { return mGroup.removeChildAt(index); }
    ZUtils::Result removeChild(Element* element) override { return mGroup.removeChild(element); }
    bool canContainClass(const ZUtils::UUID& clsid) override { return mGroup.canContainClass(clsid); }
    bool canAddChild(Element* element) override { return mGroup.canAddChild(element); }
    ZUtils::Result addChild(Element* element) override
    {
        // The question goes through the virtual canAddChild, so a plan's stricter answer counts.
        // Asking mGroup directly would let a plan take children whose time providers lie outside
        // it.
        return mGroup.addChild(element, static_cast<GroupInterface*>(this)->canAddChild(element));
    }
    // Which child changed makes no difference; the core is only told that one did.
    ZUtils::Result childChanged(Element*) override { return mGroup.childChanged(); }
    ZUtils::Result getTimeLimits(Time* min, Time* max) override { return mGroup.getTimeLimits(min, max); }

    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override
    {
        // Must stay in step with the version both getPersistentInfo methods report, which is 1.
        if (version != 1)
            return ZUtils::kFailure;
        // The children are coded first and the taggable part second, each in its own named group.
        // Names and order belong to the stored form, for reading and writing alike. If the first
        // group fails, the second is not attempted and the failure is returned.
        ZUtils::Result result = ZIO::codeInGroup(codec, "ElementGroupImplBase", [&] { return mGroup.persist(codec); });
        if (ZUtils::succeeded(result))
            result =
                ZIO::codeInGroup(codec, "TaggableElementImplBase", [&] { return this->mCore.persistTaggable(codec); });
        return result;
    }
    ZUtils::Result onLoaded() override
    {
        this->mCore.rebind();
        return ZUtils::kSuccess;
    }

protected:
    // Protected because TimelinePlanImpl::canAddChild asks the core first, before applying its own
    // rule.
    GroupCore mGroup;
};

class TimelineGroupImpl final : public TimelineGroupBase<ElementGroup> {
public:
    static constexpr ZUtils::UUID kCLSID = CTimelineGroup::kCLSID;

    explicit TimelineGroupImpl(ZUtils::Unknown* outer) : TimelineGroupBase(outer) {}

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
};

class TimelinePlanImpl final : public TimelineGroupBase<ShowPlan> {
public:
    static constexpr ZUtils::UUID kCLSID = CTimelinePlan::kCLSID;

    explicit TimelinePlanImpl(ZUtils::Unknown* outer) : TimelineGroupBase(outer) {}

    // A time element whose time providers, when the plan's own ends are driven, all
    // lie inside the plan.
    bool canAddChild(Element* element) override;
    ZUtils::Result reservedPlanOperation() override { return ZUtils::kSuccess; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
};

} // namespace ZShowPlan
