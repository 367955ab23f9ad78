#include "ElementClassDescs.h"

#include "showplan/PlanElements.h"
#include "zsshowplanbase/Element.h"

namespace HV {

namespace {

constexpr uint32_t kElementFlags = 0x104;
constexpr const char* kCategory = "Timeline Element";

} // namespace

ElementClassDesc::ElementClassDesc(const ZUtils::UUID& classId, const char* name, const char* description,
                                   std::initializer_list<ZUtils::UUID> interfaceIds)
{
    setClassId(classId);
    setName(name);
    setDescription(description);
    setFlagA(true);
    setFlagB(false);
    setFlags(kElementFlags);
    setCategory(kCategory);
    for (const ZUtils::UUID& id : interfaceIds)
        addInterfaceId(id);
}

HV1PlayAnimationElementClassDesc::HV1PlayAnimationElementClassDesc()
    : ElementClassDesc(CHV1PlayAnimationElement::kCLSID, "HV Play Animation",
                       "A timeline element that plays an animation.",
                       {ZShowPlan::Element::kIID, ZShowPlan::TimeElement::kIID, ZShowPlan::TaggableElement::kIID,
                        HV1PlayAnimationElement::kIID})
{}

FadeScreenElementClassDesc::FadeScreenElementClassDesc()
    : ElementClassDesc(CFadeScreenElement::kCLSID, "Fade Screen", "A timeline element that fades the screen",
                       {ZShowPlan::Element::kIID, ZShowPlan::TimeElement::kIID, ZShowPlan::TaggableElement::kIID,
                        FadeScreenElement::kIID})
{}

KeyAnimationCaptureElementClassDesc::KeyAnimationCaptureElementClassDesc()
    : ElementClassDesc(CKeyAnimationCaptureElement::kCLSID, "Key Animation Capture Element",
                       "A timeline element that captures animation keys and plays them back.",
                       {ZShowPlan::Element::kIID, ZShowPlan::TimeElement::kIID, KeyAnimationCaptureElement::kIID})
{}

ParentNodeElementClassDesc::ParentNodeElementClassDesc()
    : ElementClassDesc(CParentNodeElement::kCLSID, "Parent Node", "A timeline element that parents a node.",
                       {ZShowPlan::Element::kIID, ZShowPlan::TimeElement::kIID, ParentNodeElement::kIID})
{}

SetDateElementClassDesc::SetDateElementClassDesc()
    : ElementClassDesc(CSetDateElement::kCLSID, "Set Date", "A timeline element sets the date.",
                       {ZShowPlan::Element::kIID, ZShowPlan::TimeElement::kIID, SetDateElement::kIID})
{}

SetDateSpeedElementClassDesc::SetDateSpeedElementClassDesc()
    : ElementClassDesc(CSetDateSpeedElement::kCLSID, "Set Date Speed", "A timeline element sets the speed of the date.",
                       {ZShowPlan::Element::kIID, ZShowPlan::TimeElement::kIID, SetDateSpeedElement::kIID})
{}

TextElementClassDesc::TextElementClassDesc()
    : ElementClassDesc(
          CTextElement::kCLSID, "Text", "A timeline element that displays text.",
          {ZShowPlan::Element::kIID, ZShowPlan::TimeElement::kIID, ZShowPlan::TaggableElement::kIID, TextElement::kIID})
{}

} // namespace HV
