/*
 * Fills the descriptions of the junction, timeline group and timeline plan classes, and of the
 * junction interface, as each is constructed. A constructor hands itself, its texts and an icon to
 * a shared helper, which sets the common fields; what a class implements beyond the helper's
 * interfaces is added afterwards. Plain elements and groups have separate helpers, which differ in
 * flags and interface ids. The icons are drawn from the character pictures below.
 */
#include "PlanClassDescs.h"

#include <string>
#include <vector>

#include "common/PlanIcons.h"
#include "zsframework/HandlerHelpers.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"

namespace ZShowPlan {

namespace {

constexpr const char* kCategory = "Timeline Element";
// Handed to the host as they are.
constexpr uint32_t kElementFlags = 0x104;
// The element flags with the bit 0x1000 added: 0x104 | 0x1000 = 0x1104.
constexpr uint32_t kGroupFlags = 0x1104;

// Four lines meeting at a ring.
const std::vector<const char*> kJunctionPicture = {
    "       ##       ", "       ##       ", "       ##       ", "       ##       ",
    "      oooo      ", "     o....o     ", "#####o.xx.o#####", "#####o.xx.o#####",
    "     o....o     ", "      oooo      ", "       ##       ", "       ##       ",
    "       ##       ", "       ##       ", "       ##       ", "                ",
};
// Bars on a time line; the plan's frame is drawn round them.
const std::vector<const char*> kTimelineGroupPicture = {
    "                ", "                ", " ..........     ", " ..........     ",
    "                ", "     .......... ", "     .......... ", "                ",
    "   ........     ", "   ........     ", "                ", "################",
    "#  #  #  #  #  #", "                ", "                ", "                ",
};
// The bars lie on the same rows as in the group picture but are shorter, to leave room for the
// frame: the first is 9 cells wide here and 10 there.
const std::vector<const char*> kPlanPicture = {
    "oooooooooooooooo", "o              o", "o .........    o", "o .........    o",
    "o              o", "o     ........ o", "o     ........ o", "o              o",
    "o   .......    o", "o   .......    o", "o              o", "o##############o",
    "o# # # # # # # o", "o              o", "oooooooooooooooo", "                ",
};

// One icon object for both junction descriptions, made on first use.
ZStudio::Icon* junctionIcon()
{
    // The static pointer keeps its reference after the call, so the raw pointer handed out stays
    // valid for later callers, who do not own it.
    static const ZUtils::Ptr<ZStudio::Icon> sIcon =
        pictureIcon("zstudio:showplan:junction", kJunctionPicture,
                    {"  c None", "# c #404850", ". c #F0F4F8", "x c #3070C0", "o c #202428"});
    return sIcon.get();
}

// Serves both timeline pictures, so a character used in either needs its entry here; 'o' occurs
// only in the plan's frame.
const std::vector<std::string> kTimelineColours = {"  c None", "# c #404850", ". c #50A060", "o c #8090A0"};

// The counterpart of describeElementClass for classes that hold elements: it sets the group flags
// and adds ElementGroup and TaggableElement to the interfaces.
void describeTimeline(ZStudio::ClassDescBase& description, const char* name, const char* text, ZStudio::Icon* icon)
{
    description.setName(name);
    description.setDescription(text);
    description.setIcon(icon);
    description.setFlagB(false);
    description.setFlagA(true);
    description.setFlags(kGroupFlags);
    description.setCategory(kCategory);
    description.addInterfaceId(Element::kIID);
    description.addInterfaceId(ElementGroup::kIID);
    description.addInterfaceId(TimeElement::kIID);
    description.addInterfaceId(TaggableElement::kIID);
}

} // namespace

// Leaves the class id alone: for descriptions derived from PlanClassDescOf, the base constructor
// has set it before this runs.
void describeElementClass(ZStudio::ClassDescBase& description, const char* name, const char* text, ZStudio::Icon* icon)
{
    description.setName(name);
    description.setDescription(text);
    description.setIcon(icon);
    description.setFlagB(false);
    description.setFlagA(true);
    description.setFlags(kElementFlags);
    description.setCategory(kCategory);
    description.addInterfaceId(Element::kIID);
    description.addInterfaceId(TimeElement::kIID);
}

// The id is that of the interface being described, not the description's own class id such as
// JunctionElementDescImpl::kCLSID.
void describeInterface(ZStudio::InterfaceDescBase& description, const ZUtils::UUID& id, const char* name,
                       const char* text, ZStudio::Icon* icon)
{
    description.setId(id);
    description.setName(name);
    description.setDescription(text);
    description.setIcon(icon);
}

CJunctionElementClassDescBase::CJunctionElementClassDescBase()
{
    describeElementClass(*this, "Junction", "Serves as a connection nexus for other elements.", junctionIcon());
    addInterfaceId(JunctionElement::kIID);
}

CTimelineGroupClassDescBase::CTimelineGroupClassDescBase()
{
    // The temporary pointer from pictureIcon lives until the end of this full expression, so the
    // icon exists throughout the call.
    describeTimeline(*this, "Timeline Group", "A collection of timeline elements.",
                     pictureIcon("zstudio:showplan:timelinegroup", kTimelineGroupPicture, kTimelineColours).get());
}

CTimelinePlanClassDescBase::CTimelinePlanClassDescBase()
{
    describeTimeline(*this, "Timeline Plan", "A top-level show plan for a timeline.",
                     pictureIcon("zstudio:showplan:timelineplan", kPlanPicture, kTimelineColours).get());
    // Comes after the four ids of describeTimeline, as a plan is also a group, a timed and a
    // taggable element.
    addInterfaceId(ShowPlan::kIID);
}

JunctionElementDescImpl::JunctionElementDescImpl()
{
    // Uses the same icon object as the junction's class description.
    describeInterface(*this, JunctionElement::kIID, "Junction Element",
                      "An Element that is used to provide a convenient connection point for other elements",
                      junctionIcon());
}

} // namespace ZShowPlan
