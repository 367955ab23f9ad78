/*
 * Describes the property page of each plan element as a list of rows, set up in the constructor. A
 * row pairs a value description (key, label, tip, help and, for some, a range) with a binding to
 * the getter and setter of the element's interface, so an edit on the page ends in a setter call
 * on the element. The play animation page also hooks into page building: addWatchers and
 * createConstraints pick out its rows by their HV1Row number, which ties the enum to the order of
 * the addRow calls. The fade screen page changes only the result reported by the base class.
 */
#include "ElementInterfaceDescs.h"

#include <string>

#include "showplan/PlanElements.h"
#include "zscene/Node.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zshell/Attribute.h"

namespace HV {

namespace {

using ZStudio::bindValue;
using ZStudio::createColorValueDesc;
using ZStudio::makeFloatValueDesc;
using ZStudio::makeObjectValueDesc;
using ZStudio::makePlainValueDesc;
using ZStudio::makeTextValueDesc;

// For properties whose getter returns the value and whose setter takes it by value, as with
// `int32_t get()` and `set(int32_t)` in the date element's table.
template <class I, class T>
using Fn = ZStudio::FnValueImpl<I, T>;
// For properties whose getter fills a reference and whose setter takes a const reference, such as
// the fade screen's getColor(Vec3&) and setColor(const Vec3&). Vectors and the quaternion go this
// way, plain numbers through Fn.
template <class I, class T>
using Ref = ZStudio::RefFnValueImpl<I, T>;

// Plan times shown and typed as float seconds.
struct Seconds {
    // Applied on the way from the element to the page; toStored is its counterpart for edits. A
    // binding without a setter, like the animation duration, needs this direction only.
    static float toShown(ZShowPlan::Time time) { return time.toSeconds(); }
    static ZShowPlan::Time toStored(float seconds) { return ZShowPlan::Time::fromSeconds(seconds); }
};
// The page side of this binding handles float and the element side ZShowPlan::Time, with Seconds
// converting between them, so the element's getters and setters need not know about the shown
// unit.
template <class I>
using SecondsValue = ZStudio::AdaptFnValueImpl<I, float, ZShowPlan::Time, Seconds>;

// The largest finite 32-bit float. As a range end it stands for "no practical limit", and its
// negative does the same at the lower end for speed and scale.
constexpr float kLargestFloat = 3.4028235e38f;

// The rows of the HV1 play animation element's page.
enum HV1Row : uint32_t { kStartOffset, kEndOffset, kAnimation, kAnimating, kAnimationDuration, kSpeed, kScale };

} // namespace

// The addRow calls must run in the order of HV1Row: start offset is row 0, end offset 1, animation
// 2, animating 3, duration 4, speed 5 and scale 6. A row inserted or moved here without the same
// change in the enum would make addWatchers and createConstraints work on the wrong values, with
// no error from the compiler.
HV1PlayAnimationElementDesc::HV1PlayAnimationElementDesc()
{
    // The id is that of the element's interface, not this description's kCLSID; it is what links
    // the page to objects offering HV1PlayAnimationElement.
    setId(HV1PlayAnimationElement::kIID);
    setName("HV 1 Play Animation Element");
    setDescription("An Element that plays an Halvoran 1 animation on an attribute provider.");
    setGroup(ZStudio::makeGroupDesc("HV1 Play Animation Element", 0));
    using E = HV1PlayAnimationElement;
    const char* const windowHelp = "This element does not have to play the entire animation. The start and end "
                                   "times define a window within the animation duration that is played.";
    // The two help texts differ only in their heading. They are named locals because c_str()
    // points into them, so the characters must still exist while the description is being made
    // from them.
    const std::string startHelp = std::string("<H3>Start Offset</H3><P>") + windowHelp + "</P>";
    const std::string endHelp = std::string("<H3>End Offset</H3><P>") + windowHelp + "</P>";
    // The range only keeps the offset from going below 0. The upper limit depends on the chosen
    // animation and can't be a constant here, so it comes from createConstraints, which ties this
    // row to the duration row.
    addRow(makeFloatValueDesc({"halvoran:showplan:HV1PlayAnimationElementStartOffset", "Start Offset",
                               "Time offset within the animation to start playback", startHelp.c_str()},
                              1, 0.0f, kLargestFloat, 0.001f),
           bindValue<SecondsValue<E>>(&E::getStartOffset, &E::setStartOffset));
    addRow(makeFloatValueDesc({"halvoran:showplan:HV1PlayAnimationElementEndOffset", "End Offset",
                               "Time offset within the animation to finish playback", endHelp.c_str()},
                              1, 0.0f, kLargestFloat, 0.001f),
           bindValue<SecondsValue<E>>(&E::getEndOffset, &E::setEndOffset));
    // The interface id given to the description and the type given to the binding must name the
    // same interface: the first says which objects the row takes, the second which pointer type
    // the getter and setter exchange. The same holds for the object rows of the other pages.
    addRow(makeObjectValueDesc(
               {"halvoran:showplan:HV1PlayAnimationElementAnimation", "Animation", "The animation.", nullptr},
               ZAnimation::Animation::kIID, 1, true, true),
           bindValue<ZStudio::PtrFnValueImpl<E, ZAnimation::Animation>>(&E::getAnimation, &E::setAnimation));
    addRow(makeObjectValueDesc({"halvoran:showplan:HV1PlayAnimationElementAttributeProvider", "Animating",
                                "The attribute provider that will be animated.", nullptr},
                               ZShell::AttributeProvider::kIID, 1, true, true),
           bindValue<ZStudio::PtrFnValueImpl<E, ZShell::AttributeProvider>>(&E::getAttributeProvider,
                                                                            &E::setAttributeProvider));
    // A null setter makes the row read-only: it shows the duration the element reports, and no
    // edit can reach the element. createConstraints looks this row up as the limit for both
    // offsets, so it is needed even if nobody reads it on the page.
    addRow(makePlainValueDesc({"halvoran:showplan:PlayAnimationElementAnimationDuration", "Animation Duration",
                               "The duration of the animation", nullptr},
                              0),
           bindValue<SecondsValue<E>>(&E::getAnimationDuration, nullptr));
    // The range is open on both sides of 0 because a negative speed is meaningful: it plays the
    // animation backwards.
    addRow(makeFloatValueDesc({"halvoran:showplan:PlayAnimationElementSpeed", "Speed",
                               "A multiplier for the speed at which the animation is played",
                               "<H3>Speed</H3><P>The speed controls allows you to modify the speed at which the "
                               "animation is played out. A negative speed will also reverse the direction of the "
                               "animation.</P>"},
                              1, -kLargestFloat, kLargestFloat, 0.1f),
           bindValue<Fn<E, float>>(&E::getSpeed, &E::setSpeed));
    addRow(makeFloatValueDesc(
               {"halvoran:showplan:PlayAnimationElementScale", "Scale", "Scale", "<H3>Scale</H3><P>Scale.</P>"}, 1,
               -kLargestFloat, kLargestFloat, 0.1f),
           bindValue<Fn<E, float>>(&E::getScale, &E::setScale));
}

// `values` is indexed by HV1Row, so it must hold at least six entries (kSpeed is 5) in the order
// of the addRow calls. If the host can't make a watcher, the page is still built, only without
// this one.
void HV1PlayAnimationElementDesc::addWatchers(ZStudio::InterfaceControlGroup* group,
                                              const std::vector<ZUtils::Ptr<ZStudio::Value>>& values)
{
    ZUtils::Ptr<ZStudio::ValueWatcher> watcher;
    if (ZUtils::failed(watcher.create(ZStudio::kValueWatcherClass)))
        return;
    // Both values are handed to the watcher before it joins the group. A further row whose change
    // affects other shown values would be added here.
    watcher->watchValue(values[kAnimation].get());
    watcher->watchValue(values[kSpeed].get());
    group->addValue(watcher.get());
}

// Runs on a finished page: it finds the values by their row descriptions and links them. A null
// argument, a page that is no ControlGroup or a list that is no ConstraintList gives kNoInterface
// before anything is added.
ZUtils::Result HV1PlayAnimationElementDesc::createConstraints(ZUtils::Unknown* page, ZUtils::Unknown* constraints)
{
    ZUtils::Ptr<ZStudio::ControlGroup> values;
    ZUtils::Ptr<ZStudio::ConstraintList> list;
    if (!page || !constraints || ZUtils::failed(values.query(page)) || ZUtils::failed(list.query(constraints)))
        return ZUtils::kNoInterface;
    ZUtils::Ptr<ZStudio::Value> duration;
    // Looked up once, outside the loop, because the same duration value limits both offsets.
    values->findValue(rowDesc(kAnimationDuration), duration.put());
    for (HV1Row offsetRow : {kStartOffset, kEndOffset}) {
        ZUtils::Ptr<ZStudio::Value> offset;
        values->findValue(rowDesc(offsetRow), offset.put());
        ZUtils::Ptr<ZStudio::SourceValueConstraint> constraint;
        // A constraint that can't be made costs only its own offset the limit; the loop goes on to
        // the other one, and the method still reports success.
        if (ZUtils::failed(constraint.create(ZStudio::kSourceValueConstraintClass)))
            continue;
        // The order of the arguments matters: the duration comes first, as the source, and the
        // offset that has to stay within it second. Swapped, the read-only duration would take the
        // offset's place.
        constraint->setValues(duration.get(), offset.get());
        list->addConstraint(constraint.get());
    }
    return ZUtils::kSuccess;
}

FadeScreenElementDesc::FadeScreenElementDesc()
{
    setId(FadeScreenElement::kIID);
    setName("Fade Screen Element");
    setDescription("An Element that fades the screen");
    setGroup(ZStudio::makeGroupDesc("Fade Screen Element", 0));
    using E = FadeScreenElement;
    // Both alphas are limited to 0 to 1. The element blends linearly from the start value to the
    // end value, so either may be the larger: 0 to 1 fades the colour in over the scene, 1 to 0
    // fades it out.
    addRow(makeFloatValueDesc({"halvoran:showplan:FadeScreenElementStartAlpha", "Start Alpha", "The alpha at the start",
                               "<H3>Start Alpha</H3><P>The alpha at the start.</P>"},
                              1, 0.0f, 1.0f, 0.1f),
           bindValue<Fn<E, float>>(&E::getStartAlpha, &E::setStartAlpha));
    addRow(makeFloatValueDesc({"halvoran:showplan:FadeScreenElementEndAlpha", "End Alpha", "The alpha at the end",
                               "<H3>End Alpha</H3><P>The alpha at the end.</P>"},
                              1, 0.0f, 1.0f, 0.1f),
           bindValue<Fn<E, float>>(&E::getEndAlpha, &E::setEndAlpha));
    // The colour has three components and no alpha of its own, since the two rows above supply the
    // alpha over time.
    addRow(
        createColorValueDesc(
            {"halvoran:showplan:FadeScreenElementColor", "Color", "The color", "<H3>Color</H3><P>The color.</P>"}, 0),
        bindValue<Ref<E, ZMath::Vec3<float>>>(&E::getColor, &E::setColor));
}

// Only kNoInterface passes through. Any other result of the base class, failures included, becomes
// kSuccess, so a caller can't tell from the answer whether adding the group to the page failed.
ZUtils::Result FadeScreenElementDesc::createControls(ZUtils::Unknown* object, ZUtils::Unknown* page)
{
    ZUtils::Result result = ValueGroupDescBase::createControls(object, page);
    return result == ZUtils::kNoInterface ? result : ZUtils::kSuccess;
}

KeyAnimationCaptureElementDesc::KeyAnimationCaptureElementDesc()
{
    setId(KeyAnimationCaptureElement::kIID);
    setName("Key Animation Capture Element");
    setDescription("A timeline element that captures animation keys and plays them back.");
    setGroup(ZStudio::makeGroupDesc("Key Animation Capture Element", 0));
    using E = KeyAnimationCaptureElement;
    addRow(makeObjectValueDesc({"halvoran:showplan:KeyAnimationCaptureElementAttributeProvider", "Attribute provider",
                                "The attribute provider.", "<H3>Attribute provider</H3><P>The attribute provider.</P>"},
                               ZShell::AttributeProvider::kIID, 1, true, true),
           bindValue<ZStudio::PtrFnValueImpl<E, ZShell::AttributeProvider>>(&E::getAttributeProvider,
                                                                            &E::setAttributeProvider));
    // Key count and current key index share the fixed range 0 to 1000000. The index row isn't tied
    // to the count row: this class adds no constraint, unlike the play animation page.
    addRow(ZStudio::createUIntValueDesc({"halvoran:showplan:KeyAnimationCaptureElementKeyCount", "Key Count",
                                         "The key count", "<H3>Key Count</H3><P>The key count.</P>"},
                                        0, 0, 1000000, 1),
           bindValue<Fn<E, uint32_t>>(&E::getKeyCount, &E::setKeyCount));
    addRow(ZStudio::createUIntValueDesc({"halvoran:showplan:KeyAnimationCaptureElementCurrentKeyIndex",
                                         "Current Key Index", "The current key index",
                                         "<H3>Current Key Index</H3><P>The current key index.</P>"},
                                        0, 0, 1000000, 1),
           bindValue<Fn<E, uint32_t>>(&E::getCurrentKeyIndex, &E::setCurrentKeyIndex));
    // Position, orientation and time describe one key, the current one, so these rows are to be
    // read together with the index row above.
    addRow(makePlainValueDesc({"halvoran:showplan:KeyAnimationCaptureElementCurrentKeyPosition", "Current Key Position",
                               "The current key position",
                               "<H3>Current Key Position</H3><P>The current key position.</P>"},
                              1),
           bindValue<Ref<E, ZMath::Vec3<float>>>(&E::getCurrentKeyPosition, &E::setCurrentKeyPosition));
    addRow(makePlainValueDesc({"halvoran:showplan:KeyAnimationCaptureElementCurrentKeyOrientation",
                               "Current Key Orientation", "The current key orientation",
                               "<H3>Current Key Orientation</H3><P>The current key orientation.</P>"},
                              1),
           bindValue<Ref<E, ZMath::Quat4f>>(&E::getCurrentKeyOrientation, &E::setCurrentKeyOrientation));
    // Bound as a plain float, without the Seconds conversion, because this getter and setter
    // exchange a float rather than a ZShowPlan::Time.
    addRow(makePlainValueDesc({"halvoran:showplan:KeyAnimationCaptureElementCurrentKeyTime", "Current Key Time",
                               "The current key time", "<H3>Current Key Time</H3><P>The current key time.</P>"},
                              1),
           bindValue<Fn<E, float>>(&E::getCurrentKeyTime, &E::setCurrentKeyTime));
    // The two switches are the tools' commands: every change captures or shows the key.
    addRow(makePlainValueDesc({"halvoran:showplan:KeyAnimationCaptureElementCapture", "Capture Current Key",
                               "Captures the current key from the attribute provider",
                               "<H3>Capture Current Key</H3><P>Captures the current key from the attribute "
                               "provider.</P>"},
                              0),
           bindValue<Fn<E, bool>>(&E::getCaptureToggle, &E::setCaptureToggle));
    addRow(makePlainValueDesc({"halvoran:showplan:KeyAnimationCaptureElementViewCurrentKey", "View Current Key",
                               "Views the current key via the attribute provider",
                               "<H3>View Current Key</H3><P>Views the current key via the attribute provider.</P>"},
                              0),
           bindValue<Fn<E, bool>>(&E::getViewToggle, &E::setViewToggle));
}

ParentNodeElementDesc::ParentNodeElementDesc()
{
    setId(ParentNodeElement::kIID);
    setName("Parent Node Element");
    setDescription("An Element that parents a node.");
    setGroup(ZStudio::makeGroupDesc("Parent Node", 0));
    using E = ParentNodeElement;
    using NodeValue = ZStudio::PtrFnValueImpl<E, ZScene::Node>;
    // Node 1 is the child and node 2 the parent. Both rows use the same binding type, so
    // exchanging their getters or setters would compile and silently reverse the parenting.
    addRow(makeObjectValueDesc({"halvoran:showplan:ParentNodeElementNode1", "Node 1", "The node to be affected.",
                                "<H3>Node 1</H3><P>The node object that will be parented.</P>"},
                               ZScene::Node::kIID, 2, true, true),
           bindValue<NodeValue>(&E::getNode1, &E::setNode1));
    addRow(makeObjectValueDesc({"halvoran:showplan:ParentNodeElementNode2", "Node 2", "The other node.",
                                "<H3>Node 2</H3><P>Node 1 gets put into node 2's container,and node 2 becomes the "
                                "parent of node 1.</P>"},
                               ZScene::Node::kIID, 2, true, true),
           bindValue<NodeValue>(&E::getNode2, &E::setNode2));
}

SetDateElementDesc::SetDateElementDesc()
{
    setId(SetDateElement::kIID);
    setName("Set Date Element");
    setDescription("An Element that sets the date");
    setGroup(ZStudio::makeGroupDesc("Set Date Element", 0));
    using E = SetDateElement;
    // Year to minute share one pair of signatures, so a table of member function pointers can
    // drive a single loop. A property of another type doesn't fit it, which is why the second
    // (float) and the switch (bool) are added separately below.
    const struct {
        const char* key;
        const char* label;
        const char* tip;
        const char* help;
        int32_t (E::*get)();
        ZUtils::Result (E::*set)(int32_t);
    } fields[] = {
        {"halvoran:showplan:SetDateElementYear", "Year", "The year", "<H3>Year</H3><P>The year.</P>", &E::getYear,
         &E::setYear},
        {"halvoran:showplan:SetDateElementMonth", "Month", "The month", "<H3>Month</H3><P>The month.</P>", &E::getMonth,
         &E::setMonth},
        {"halvoran:showplan:SetDateElementDay", "Day", "The day", "<H3>Day</H3><P>The day.</P>", &E::getDay,
         &E::setDay},
        {"halvoran:showplan:SetDateElementHour", "Hour", "The hour", "<H3>Hour</H3><P>The hour.</P>", &E::getHour,
         &E::setHour},
        {"halvoran:showplan:SetDateElementMinute", "Minute", "The minute", "<H3>Minute</H3><P>The minute.</P>",
         &E::getMinute, &E::setMinute},
    };
    // The rows appear in table order, so reordering the table reorders the page. Plain
    // descriptions are given no range, so no limits such as 1 to 12 for the month are set here.
    for (const auto& field : fields)
        addRow(makePlainValueDesc({field.key, field.label, field.tip, field.help}, 0),
               bindValue<Fn<E, int32_t>>(field.get, field.set));
    // The second is a float, so fractions such as 12.5 can be entered, while the fields above take
    // whole numbers.
    addRow(
        makePlainValueDesc(
            {"halvoran:showplan:SetDateElementSecond", "Second", "The second", "<H3>Second</H3><P>The second.</P>"}, 0),
        bindValue<Fn<E, float>>(&E::getSecond, &E::setSecond));
    // A command in the form of a bool row, bound to a toggle getter and setter like the capture
    // element's two switches.
    addRow(
        makePlainValueDesc({"halvoran:showplan:SetDateElementSetToCurrentDate", "Set To Current Date",
                            "Sets to the current date", "<H3>Set To Current Date</H3><P>Sets to the current date.</P>"},
                           0),
        bindValue<Fn<E, bool>>(&E::getCurrentDateToggle, &E::setCurrentDateToggle));
}

SetDateSpeedElementDesc::SetDateSpeedElementDesc()
{
    setId(SetDateSpeedElement::kIID);
    setName("Set Date Speed Element");
    setDescription("An Element that sets the speed of the date");
    setGroup(ZStudio::makeGroupDesc("Set Date Speed Element", 0));
    using E = SetDateSpeedElement;
    // No range is given, so the description itself rules out neither 0 nor negative speeds.
    addRow(
        makePlainValueDesc(
            {"halvoran:showplan:SetDateSpeedElementSpeed", "Speed", "The speed", "<H3>Speed</H3><P>The speed.</P>"}, 0),
        bindValue<Fn<E, float>>(&E::getSpeed, &E::setSpeed));
}

TextElementDesc::TextElementDesc()
{
    setId(TextElement::kIID);
    setName("Text Element");
    setDescription("An Element that displays text");
    setGroup(ZStudio::makeGroupDesc("Text Element", 0));
    using E = TextElement;
    // Position and extent are two-component vectors and go through Ref, as their getters fill a
    // reference.
    addRow(
        makePlainValueDesc(
            {"halvoran:showplan:TextElementPosition", "Position", "Position", "<H3>Position</H3><P>Position.</P>"}, 1),
        bindValue<Ref<E, ZMath::Vec2<float>>>(&E::getPosition, &E::setPosition));
    addRow(makePlainValueDesc(
               {"halvoran:showplan:TextElementExtent", "Extent", "Extent", "<H3>Extent</H3><P>Extent.</P>"}, 1),
           bindValue<Ref<E, ZMath::Vec2<float>>>(&E::getExtent, &E::setExtent));
    // Unlike the fade screen's colour, this one is a four-component vector, so the value type here
    // must stay Vec4f to match the getter and setter.
    addRow(createColorValueDesc(
               {"halvoran:showplan:TextElementColor", "Color", "The color", "<H3>Color</H3><P>The color.</P>"}, 1),
           bindValue<Ref<E, ZMath::Vec4f>>(&E::getColor, &E::setColor));
    // The text is exchanged as a C string: the getter returns the pointer and the setter takes
    // one, which is why Fn fits here rather than Ref.
    addRow(makeTextValueDesc({"halvoran:showplan:TextElementText", "Text", "PositionText", "<H3>Text</H3><P>Text.</P>"},
                             1),
           bindValue<Fn<E, const char*>>(&E::getText, &E::setText));
    // Works like the date element's table, with float signatures and without a tip column. The two
    // fade times are plain floats as well, not plan times, so they need no Seconds conversion.
    const struct {
        const char* key;
        const char* label;
        const char* help;
        float (E::*get)();
        ZUtils::Result (E::*set)(float);
    } floats[] = {
        {"halvoran:showplan:TextElementPointSize", "PointSize", "<H3>PointSize</H3><P>PointSize.</P>", &E::getPointSize,
         &E::setPointSize},
        {"halvoran:showplan:TextElementLineSpacing", "LineSpacing", "<H3>LineSpacing</H3><P>LineSpacing.</P>",
         &E::getLineSpacing, &E::setLineSpacing},
        {"halvoran:showplan:TextElementMargin", "Margin", "<H3>Margin</H3><P>Margin.</P>", &E::getMargin,
         &E::setMargin},
        {"halvoran:showplan:TextElementFadeInTime", "FadeInTime", "<H3>FadeInTime</H3><P>FadeInTime.</P>",
         &E::getFadeInTime, &E::setFadeInTime},
        {"halvoran:showplan:TextElementFadeOutTime", "FadeOutTime", "<H3>FadeOutTime</H3><P>FadeOutTime.</P>",
         &E::getFadeOutTime, &E::setFadeOutTime},
    };
    // These five show their label as their tip.
    for (const auto& value : floats)
        addRow(makePlainValueDesc({value.key, value.label, value.label, value.help}, 0),
               bindValue<Fn<E, float>>(value.get, value.set));
    addRow(makePlainValueDesc({"halvoran:showplan:TextElementZoomEnabled", "Zoom Enabled", "Whether zoom is enabled",
                               "<H3>Zoom Enabled</H3><P>Whether zoom is enabled.</P>"},
                              0),
           bindValue<Fn<E, bool>>(&E::getZoomEnabled, &E::setZoomEnabled));
    // The zoom start is limited to 0 to 1. The row is present whether or not zoom is enabled, as
    // nothing here links it to the switch above.
    addRow(makeFloatValueDesc({"halvoran:showplan:TextElementZoomStart", "Zoom Start", "The start of the zoom",
                               "<H3>Zoom Start</H3><P>The start of the zoom.</P>"},
                              1, 0.0f, 1.0f, 0.1f),
           bindValue<Fn<E, float>>(&E::getZoomStart, &E::setZoomStart));
}

} // namespace HV
