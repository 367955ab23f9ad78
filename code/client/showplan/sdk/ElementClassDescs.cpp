/*
 * Fills in each class description once, in its constructor. Every derived constructor hands the
 * element's own class id (not the description's kCLSID), its texts and its interface ids to the
 * ElementClassDesc constructor, which adds the flags and category they share. The fade screen
 * alone goes further: once its base is filled, it has a grey ramp drawn as XPM text in two sizes,
 * wraps both pictures in an icon, offers that to the host's registry and sets it on itself.
 */
#include "ElementClassDescs.h"

#include <string>

#include "showplan/PlanElements.h"
#include "zsdescriptions/HostEntries.h"
#include "zsshowplanbase/Element.h"

namespace HV {

namespace {

constexpr uint32_t kElementFlags = 0x104;
constexpr const char* kCategory = "Timeline Element";

// The fade screen's picture: a vertical grey ramp, dark at the top, as an XPM text of
// `size` x `size` pixels (16 colours, one character each, over size / 16 rows each).
std::string fadeRampXpm(int size)
{
    // The first character of an entry is its pixel character, which the row loop reads as
    // entry[0]. The leading None entry counts towards the header's 17 colours, but no row uses it,
    // since the lookup starts at index 1.
    static const char* const kColours[] = {
        " \tc None",    "!\tc #454545", "#\tc #525252", "$\tc #5F5F5F", "%\tc #6C6C6C", "&\tc #787878",
        "'\tc #858585", "(\tc #929292", ")\tc #9F9F9F", "*\tc #ABABAB", "+\tc #B8B8B8", ",\tc #C5C5C5",
        "-\tc #D2D2D2", ".\tc #DEDEDE", "0\tc #EBEBEB", "1\tc #F8F8F8", "2\tc #FFFBF0",
    };
    // An XPM header gives width, height, number of colours and characters per pixel, so size 32
    // gives "32 32 17 1". The 17 must match the length of kColours.
    std::string xpm = std::to_string(size) + " " + std::to_string(size) + " 17 1\n";
    for (const char* colour : kColours)
        xpm += std::string(colour) + "\n";
    // `size` must be a multiple of 16, and not 0. At 32 each shade gets 2 rows, and the last row,
    // 31, reads index 1 + 31 / 2 = 16, the end of the table. At 24 the division would give 1 and
    // row 16 would already read index 17, beyond it.
    const int rowsPerShade = size / 16;
    for (int row = 0; row < size; ++row)
        xpm += std::string(static_cast<size_t>(size), kColours[1 + row / rowsPerShade][0]) + "\n";
    return xpm;
}

// The fade screen's icon in the host: its two pictures, small first, registered with
// the host's icons. Null when the host makes no icons.
ZUtils::Ptr<ZStudio::Icon> makeFadeScreenIcon()
{
    ZUtils::Ptr<ZStudio::Icon> icon;
    if (ZUtils::failed(icon.create(ZStudio::kIconClass)))
        return icon;
    ZUtils::Ptr<ZStudio::IconImage> images[2];
    for (int i = 0; i < 2; ++i) {
        if (ZUtils::failed(images[i].create(ZStudio::kIconImageClass)))
            return {};
        // 16 << i gives 16 pixels for the first picture and 32 for the second.
        images[i]->setXpm(fadeRampXpm(16 << i).c_str());
    }
    ZUtils::Ptr<ZStudio::IconEntry> entries[2];
    for (int i = 0; i < 2; ++i) {
        if (ZUtils::failed(entries[i].create(ZStudio::kIconEntryClass)))
            return {};
        entries[i]->setImage(images[i].get(), 0, i);
    }
    icon->setName("halvoran:showplan:fadescreen");
    for (const auto& entry : entries)
        icon->addEntry(entry.get());
    // Registration comes last, so a picture or entry that can't be made leaves the registry
    // untouched. Without a registry the icon is still returned and can be set on the description.
    ZUtils::Ptr<ZStudio::IconRegistry> registry(ZStudio::kIconRegistryClass);
    if (registry)
        registry->addIcon(icon.get());
    return icon;
}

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
    // By convention of the callers below, the element's own interface comes last; the description
    // in ElementInterfaceDescs.cpp carries the same id through setId.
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
{
    // The temporary pointer holds the icon until setIcon returns. If the icon could not be made,
    // setIcon is given null.
    setIcon(makeFadeScreenIcon().get());
}

// The list has no TaggableElement id, nor do those of the parent node and the two date elements;
// the play animation, fade screen and text elements do list it.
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
