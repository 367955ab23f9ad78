// The interface descriptions of the application's plan elements: the group each builds
// on a property page in the editor host (its label, every value's key, texts and
// settings in order), and values that read and write a real element: integers, flags,
// floats, texts, colours and vectors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "showplan/PlanElements.h"
#include "zanimation/KeyTrack.h"
#include "zscene/Transform.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptionstest/StudioHost.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;
using ZUtils::UUID;

// The fixture builds property pages in a test version of the editor host. The host's state is
// shared, so it is reset before and after each test, and no page or recorded call carries over
// into the next one.
class ElementInterfaceDescriptions : public ::testing::Test {
protected:
    void SetUp() override { StudioHost::reset(); }
    void TearDown() override { StudioHost::reset(); }

    // The element's page, built through the description of class `descClass`.
    Ptr<StudioHost::InterfaceGroup> pageOf(const UUID& descClass, ZUtils::Unknown* element)
    {
        auto description = ZTest::create<ZStudio::InterfaceDesc>(descClass);
        // An unknown class id gives an empty group instead of a crash here; the tests then stop at
        // their own ASSERT_TRUE on the group.
        if (!description)
            return {};
        mEntries.push_back(StudioHost::entryOf(element));
        return StudioHost::buildGroup(description.get(), mEntries.back().get());
    }

private:
    // buildGroup receives only a raw pointer to the entry, so the entries are held here until the
    // fixture is destroyed. The vector holds pointers, so its growth does not move an entry that a
    // page already uses.
    std::vector<Ptr<StudioHost::Entry>> mEntries;
};

// The descriptions are reached by these ids alone. If one stops matching its registered class,
// creation yields nothing and the tests that use it fail at their first assertion.
const UUID kFadeScreenDesc = UUID::literal("{697501FE-1D1B-11DD-98B3-00FFF469CF58}");
const UUID kHV1Desc = UUID::literal("{106FDCC3-071A-11DE-9D68-00FFF4C7A94C}");
const UUID kKeyCaptureDesc = UUID::literal("{6D2FA464-C0C1-11DF-99ED-001CDF9D2E58}");
const UUID kParentNodeDesc = UUID::literal("{8BEFA523-DCD4-11DD-AC81-00FF0F6F5C16}");
const UUID kSetDateDesc = UUID::literal("{B45CDB32-B71A-11DE-8BCB-00044B03032B}");
const UUID kSetDateSpeedDesc = UUID::literal("{C2E38ED2-0384-11E0-BFCB-001CDF9D2E58}");
const UUID kTextDesc = UUID::literal("{59167982-F63C-11DF-9685-001CDF9D2E58}");

TEST_F(ElementInterfaceDescriptions, EachElementsGroupListsItsPropertiesInOrder)
{
    const std::string prefix = "name:halvoran:showplan:";
    // The position of a key in its list is the row number on the page. The other tests address
    // rows by that number, for instance row 3 of the text page for TextElementText, so a property
    // inserted in the middle shifts the rows they use as well.
    const struct {
        UUID descClass;
        UUID elementClass;
        UUID interfaceId;
        const char* name;
        const char* description;
        const char* group;
        std::vector<std::string> keys;
    } cases[] = {
        {kHV1Desc,
         HV::CHV1PlayAnimationElement::kCLSID,
         HV::HV1PlayAnimationElement::kIID,
         "HV 1 Play Animation Element",
         "An Element that plays an Halvoran 1 animation on an attribute provider.",
         "HV1 Play Animation Element",
         {"HV1PlayAnimationElementStartOffset", "HV1PlayAnimationElementEndOffset", "HV1PlayAnimationElementAnimation",
          "HV1PlayAnimationElementAttributeProvider", "PlayAnimationElementAnimationDuration",
          "PlayAnimationElementSpeed", "PlayAnimationElementScale"}},
        {kFadeScreenDesc,
         HV::CFadeScreenElement::kCLSID,
         HV::FadeScreenElement::kIID,
         "Fade Screen Element",
         "An Element that fades the screen",
         "Fade Screen Element",
         {"FadeScreenElementStartAlpha", "FadeScreenElementEndAlpha", "FadeScreenElementColor"}},
        {kKeyCaptureDesc,
         HV::CKeyAnimationCaptureElement::kCLSID,
         HV::KeyAnimationCaptureElement::kIID,
         "Key Animation Capture Element",
         "A timeline element that captures animation keys and plays them back.",
         "Key Animation Capture Element",
         {"KeyAnimationCaptureElementAttributeProvider", "KeyAnimationCaptureElementKeyCount",
          "KeyAnimationCaptureElementCurrentKeyIndex", "KeyAnimationCaptureElementCurrentKeyPosition",
          "KeyAnimationCaptureElementCurrentKeyOrientation", "KeyAnimationCaptureElementCurrentKeyTime",
          "KeyAnimationCaptureElementCapture", "KeyAnimationCaptureElementViewCurrentKey"}},
        {kParentNodeDesc,
         HV::CParentNodeElement::kCLSID,
         HV::ParentNodeElement::kIID,
         "Parent Node Element",
         "An Element that parents a node.",
         "Parent Node",
         {"ParentNodeElementNode1", "ParentNodeElementNode2"}},
        {kSetDateDesc,
         HV::CSetDateElement::kCLSID,
         HV::SetDateElement::kIID,
         "Set Date Element",
         "An Element that sets the date",
         "Set Date Element",
         {"SetDateElementYear", "SetDateElementMonth", "SetDateElementDay", "SetDateElementHour",
          "SetDateElementMinute", "SetDateElementSecond", "SetDateElementSetToCurrentDate"}},
        {kSetDateSpeedDesc,
         HV::CSetDateSpeedElement::kCLSID,
         HV::SetDateSpeedElement::kIID,
         "Set Date Speed Element",
         "An Element that sets the speed of the date",
         "Set Date Speed Element",
         {"SetDateSpeedElementSpeed"}},
        {kTextDesc,
         HV::CTextElement::kCLSID,
         HV::TextElement::kIID,
         "Text Element",
         "An Element that displays text",
         "Text Element",
         {"TextElementPosition", "TextElementExtent", "TextElementColor", "TextElementText", "TextElementPointSize",
          "TextElementLineSpacing", "TextElementMargin", "TextElementFadeInTime", "TextElementFadeOutTime",
          "TextElementZoomEnabled", "TextElementZoomStart"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto description = ZTest::create<ZStudio::InterfaceDesc>(c.descClass);
        ASSERT_TRUE(description);
        // Creating the class twice must give the same object. A description therefore serves every
        // page of its kind, and anything it remembered about one element would show up on the next
        // page.
        EXPECT_EQ(ZTest::create<ZStudio::InterfaceDesc>(c.descClass).get(), description.get()) << "one instance";
        UUID id{};
        description->getUUID(&id);
        EXPECT_EQ(id, c.interfaceId);
        EXPECT_STREQ(description->getName(), c.name);
        EXPECT_STREQ(description->getDescription(), c.description);

        // A pointer constructed from a class id creates the object, which lets one loop handle all
        // element types through their plain Unknown interface.
        Ptr<ZUtils::Unknown> element(c.elementClass);
        auto group = pageOf(c.descClass, element.get());
        ASSERT_TRUE(group);
        EXPECT_EQ(group->interfaceId, c.interfaceId);
        Ptr<ZStudio::ControlDesc> groupDesc;
        group->getDesc(groupDesc.put());
        // callsOf returns the settings a control description received as texts in call order, so
        // this comparison fixes the order of the calls as well as their values. The group itself
        // gets a label, but its tip and help stay empty.
        EXPECT_EQ(StudioHost::callsOf(groupDesc.get()),
                  (std::vector<std::string>{std::string("label:") + c.group, "option:0", "tip:", "help:"}));
        // The sizes must match before the loop, which uses the index of the expected key to ask
        // the group for its row.
        ASSERT_EQ(group->controls.size(), c.keys.size());
        for (uint32_t row = 0; row < c.keys.size(); ++row) {
            auto calls = StudioHost::callsOf(group->descOf(row).get());
            ASSERT_FALSE(calls.empty()) << row;
            // The name has to be the first call on every row, and it is the full key: the shared
            // prefix followed by the property's own part.
            EXPECT_EQ(calls[0], prefix + c.keys[row]);
            ASSERT_TRUE(group->value(row));
            // Only the animation's duration is shown without being edited.
            EXPECT_EQ(group->value(row)->isReadOnly(), c.keys[row] == "PlayAnimationElementAnimationDuration");
        }
    }
}

TEST_F(ElementInterfaceDescriptions, RangesColoursAndTextsGetTheirSettings)
{
    HV::CFadeScreenElement fade;
    auto fadeGroup = pageOf(kFadeScreenDesc, fade.get());
    HV::CTextElement text;
    auto textGroup = pageOf(kTextDesc, text.get());
    ASSERT_TRUE(fadeGroup && textGroup);
    // Rows 0 and 2 of the same page show the difference between the kinds of control: an alpha
    // gets a minimum, a maximum and an increment after its option, while the colour ends with the
    // option.
    EXPECT_EQ(
        StudioHost::callsOf(fadeGroup->descOf(0).get()),
        (std::vector<std::string>{"name:halvoran:showplan:FadeScreenElementStartAlpha", "tip:The alpha at the start",
                                  "help:<H3>Start Alpha</H3><P>The alpha at the start.</P>", "label:Start Alpha",
                                  "option:1", "minimum:0", "maximum:1", "increment:0.1"}));
    EXPECT_EQ(StudioHost::callsOf(fadeGroup->descOf(2).get()),
              (std::vector<std::string>{"name:halvoran:showplan:FadeScreenElementColor", "tip:The color",
                                        "help:<H3>Color</H3><P>The color.</P>", "label:Color", "option:0"}));
    // The kind of control is decided by the class of its description, so the casts are the real
    // check. The fade's colour has three components and the text's has four, yet both must get a
    // colour control.
    EXPECT_TRUE(dynamic_cast<StudioHost::ColourDesc*>(fadeGroup->descOf(2).get()));
    EXPECT_TRUE(dynamic_cast<StudioHost::ColourDesc*>(textGroup->descOf(2).get()));
    EXPECT_TRUE(dynamic_cast<StudioHost::TextDesc*>(textGroup->descOf(3).get()));
    EXPECT_EQ(StudioHost::callsOf(textGroup->descOf(3).get()),
              (std::vector<std::string>{"name:halvoran:showplan:TextElementText", "tip:PositionText",
                                        "help:<H3>Text</H3><P>Text.</P>", "label:Text", "option:1"}));
    EXPECT_EQ(StudioHost::callsOf(textGroup->descOf(4).get()),
              (std::vector<std::string>{"name:halvoran:showplan:TextElementPointSize", "tip:PointSize",
                                        "help:<H3>PointSize</H3><P>PointSize.</P>", "label:PointSize", "option:0"}));
    EXPECT_EQ(StudioHost::callsOf(textGroup->descOf(10).get()).back(), "increment:0.1");

    HV::CKeyAnimationCaptureElement capture;
    auto captureGroup = pageOf(kKeyCaptureDesc, capture.get());
    ASSERT_TRUE(captureGroup);
    auto count = StudioHost::callsOf(captureGroup->descOf(1).get());
    // The first four calls are the name, tip, help and label. They are skipped so that only the
    // numeric settings are compared.
    EXPECT_EQ(std::vector<std::string>(count.begin() + 4, count.end()),
              (std::vector<std::string>{"option:0", "minimum:0", "maximum:1000000", "increment:1"}));
    EXPECT_EQ(StudioHost::callsOf(captureGroup->descOf(0).get()).back(), "settings:1,true,true");
    auto* provider = dynamic_cast<StudioHost::ObjectDesc*>(captureGroup->descOf(0).get());
    ASSERT_TRUE(provider && provider->filter);
    // The filter limits what the page offers for this row to objects that are attribute providers,
    // the type the element's setter takes.
    EXPECT_EQ(provider->filter->accepted, ZShell::AttributeProvider::kIID);
}

TEST_F(ElementInterfaceDescriptions, ValuesWriteTheElementsOwnTypes)
{
    HV::CSetDateElement date;
    auto dateGroup = pageOf(kSetDateDesc, date.get());
    HV::CTextElement text;
    auto textGroup = pageOf(kTextDesc, text.get());
    HV::CFadeScreenElement fade;
    auto fadeGroup = pageOf(kFadeScreenDesc, fade.get());
    ASSERT_TRUE(dateGroup && textGroup && fadeGroup);

    // The host passes every edit as a variant, and each row has to turn it into the type its
    // setter takes. The steps below go through an integer, floats, a text, a flag, vectors of two,
    // three and four components, an unsigned count and a quaternion.
    Ptr<ZStudio::Variant> year(ZStudio::kVariantClass);
    year->setInt(1969);
    EXPECT_EQ(dateGroup->value(0)->setValue(year.get()), ZUtils::kSuccess);
    EXPECT_EQ(date->getYear(), 1969);
    Ptr<ZStudio::Variant> second(ZStudio::kVariantClass);
    second->setFloat(30.5f);
    EXPECT_EQ(dateGroup->value(5)->setValue(second.get()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(date->getSecond(), 30.5f);

    EXPECT_EQ(textGroup->value(3)->setValue(StudioHost::textVariant("One small step").get()), ZUtils::kSuccess);
    EXPECT_STREQ(text->getText(), "One small step");
    Ptr<ZStudio::Variant> zoom(ZStudio::kVariantClass);
    // The opposite of the current flag is written, so the test does not depend on the default and
    // a write that does nothing is noticed.
    zoom->setBool(!text->getZoomEnabled());
    // This has to be worked out before setValue, because afterwards the same expression would give
    // the old state.
    const bool wanted = !text->getZoomEnabled();
    EXPECT_EQ(textGroup->value(9)->setValue(zoom.get()), ZUtils::kSuccess);
    EXPECT_EQ(text->getZoomEnabled(), wanted);
    Ptr<ZStudio::Variant> colour(ZStudio::kVariantClass);
    colour->setVec4(ZMath::Vec4f(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(textGroup->value(2)->setValue(colour.get()), ZUtils::kSuccess);
    // The value starts at zero so that a getter that fills in nothing cannot pass the comparison.
    ZMath::Vec4f held(0.0f);
    text->getColor(held);
    EXPECT_EQ(held, ZMath::Vec4f(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(textGroup->value(0)->setValue(StudioHost::vec2Variant(0.5f, 0.25f).get()), ZUtils::kSuccess);
    ZMath::Vec2<float> position{0.0f, 0.0f};
    text->getPosition(position);
    EXPECT_EQ(position, (ZMath::Vec2<float>{0.5f, 0.25f}));

    Ptr<ZStudio::Variant> grey(ZStudio::kVariantClass);
    // The fade's colour has no alpha component, so it travels as three values here, where the
    // text's colour was sent as four.
    grey->setVec3({0.5f, 0.5f, 0.5f});
    EXPECT_EQ(fadeGroup->value(2)->setValue(grey.get()), ZUtils::kSuccess);
    ZMath::Vec3<float> fadeColour{0.0f, 0.0f, 0.0f};
    fade->getColor(fadeColour);
    EXPECT_EQ(fadeColour, (ZMath::Vec3<float>{0.5f, 0.5f, 0.5f}));
    HV::CKeyAnimationCaptureElement capture;
    auto captureGroup = pageOf(kKeyCaptureDesc, capture.get());
    ASSERT_TRUE(captureGroup);
    Ptr<ZStudio::Variant> keys(ZStudio::kVariantClass);
    // A new capture element already has two keys, so three is the smallest count that shows a
    // write took place.
    keys->setUInt(3);
    EXPECT_EQ(captureGroup->value(1)->setValue(keys.get()), ZUtils::kSuccess);
    EXPECT_EQ(capture->getKeyCount(), 3u);
    // This is a unit quaternion, as 0.36 + 0.64 = 1. It is sent as a plain vector of four, and the
    // exact comparison below shows that no component was reordered or rescaled on the way.
    const ZMath::Quat4f turned(0.0f, 0.6f, 0.0f, 0.8f);
    Ptr<ZStudio::Variant> orientation(ZStudio::kVariantClass);
    orientation->setVec4(turned.vec());
    EXPECT_EQ(captureGroup->value(4)->setValue(orientation.get()), ZUtils::kSuccess);
    ZMath::Quat4f key(0.0f);
    capture->getCurrentKeyOrientation(key);
    EXPECT_EQ(key.vec(), turned.vec());

    // A colour equal to the one shown reaches no setter and sends nothing more.
    const size_t sent = StudioHost::valueChanges(fadeGroup->value(2).get()).size();
    // Setting an equal value still answers kSuccess, so the result alone does not tell it from a
    // real write. The unchanged number of change notices does.
    EXPECT_EQ(fadeGroup->value(2)->setValue(grey.get()), ZUtils::kSuccess);
    EXPECT_EQ(StudioHost::valueChanges(fadeGroup->value(2).get()).size(), sent);
}

// A four-second animation of the position.
Ptr<ZAnimation::Animation> fourSecondAnimation()
{
    // One track in slot 0 is enough, because this test looks only at the length of the animation
    // and never plays it. The end of 4 s is the limit the offsets are held to.
    ZAnimation::CVec3fKeyTrack track;
    track->addKey(ZAnimation::kKeyLinear, 0.0f, ZMath::Vec3<float>(0, 0, 0), nullptr);
    track->addKey(ZAnimation::kKeyLinear, 4.0f, ZMath::Vec3<float>(4, 0, 0), nullptr);
    ZAnimation::CTrackSet tracks;
    tracks->setTrack(ZScene::kAttrPosition, 0, track.get());
    ZAnimation::CTrackAnimation animation;
    animation->setTrackSet(tracks.get());
    animation->setStart(0.0f);
    animation->setEnd(4.0f);
    return Ptr<ZAnimation::Animation>(animation.get());
}

TEST_F(ElementInterfaceDescriptions, PlayAnimationOffsetsAreSecondsKeptWithinTheAnimation)
{
    // These are the row numbers of the page and must follow the order of the keys listed for this
    // element above. kAnimating is row 3, the attribute provider.
    enum { kStart, kEnd, kAnimation, kAnimating, kDuration, kSpeed, kScale };
    HV::CHV1PlayAnimationElement element;
    auto group = pageOf(kHV1Desc, element.get());
    ASSERT_TRUE(group);
    auto animation = fourSecondAnimation();
    // The animation has to be set first: without one the element has no window, and an offset
    // would read back as 0.
    EXPECT_EQ(group->value(kAnimation)->setValue(StudioHost::objectVariant(animation.get()).get()), ZUtils::kSuccess);
    Ptr<ZStudio::Variant> read;
    group->value(kDuration)->getValue(read.put());
    EXPECT_FLOAT_EQ(StudioHost::floatOf(read.get()), 4.0f);

    EXPECT_EQ(group->value(kStart)->setValue(StudioHost::floatVariant(1.5f).get()), ZUtils::kSuccess);
    ZShowPlan::Time offset;
    element->getStartOffset(&offset);
    // The page works in seconds as floats and the element in whole microseconds, so 1.5 becomes
    // 1500000.
    EXPECT_EQ(offset.value(), 1500000);
    // Beyond the animation the element keeps the offset at its end.
    EXPECT_EQ(group->value(kEnd)->setValue(StudioHost::floatVariant(6.0f).get()), ZStudio::kValueAdjusted);
    // The 6 s typed were cut to the 4 s of the animation. The kValueAdjusted answer tells the page
    // that the value was taken but changed.
    element->getEndOffset(&offset);
    EXPECT_EQ(offset.value(), 4000000);
    // The page must also be sent the value the element really holds, so the last change notice
    // carries 4 and not the 6 that was typed.
    auto changes = StudioHost::valueChanges(group->value(kEnd).get());
    ASSERT_FALSE(changes.empty());
    EXPECT_FLOAT_EQ(StudioHost::floatOf(changes.back().get()), 4.0f);
    // The duration cannot be typed.
    EXPECT_EQ(group->value(kDuration)->setValue(StudioHost::floatVariant(9.0f).get()), ZUtils::kSuccess);
    // The write above reports success although the row is read-only, so the element itself is
    // asked whether its duration is still 4 s.
    element->getAnimationDuration(&offset);
    EXPECT_EQ(offset.value(), 4000000);

    // The animation and the speed are watched.
    ASSERT_EQ(group->watchers.size(), 1u);
    auto* watcher = dynamic_cast<StudioHost::Watcher*>(group->watchers[0].get());
    ASSERT_NE(watcher, nullptr);
    // These two rows feed the element's timing: a new animation resets the window and its length,
    // and the speed divides the window into the element's duration.
    ASSERT_EQ(watcher->watched.size(), 2u);
    EXPECT_EQ(watcher->watched[0].get(), group->value(kAnimation).get());
    EXPECT_EQ(watcher->watched[1].get(), group->value(kSpeed).get());

    // Both offsets are kept within the duration shown on the page.
    auto list = ZUtils::make<StudioHost::ConstraintList>();
    auto description = ZTest::create<ZStudio::InterfaceDesc>(kHV1Desc);
    EXPECT_EQ(description->createConstraints(static_cast<ZStudio::ControlGroup*>(group.get()), list.get()),
              ZUtils::kSuccess);
    ASSERT_EQ(list->constraints.size(), 2u);
    // The constraints come in row order, first the start and then the end. Each takes its limit
    // from the duration row as source, so both follow whatever duration the page shows.
    for (int i = 0; i < 2; ++i) {
        auto* constraint = dynamic_cast<StudioHost::SourceConstraint*>(list->constraints[i].get());
        ASSERT_NE(constraint, nullptr);
        EXPECT_EQ(constraint->source.get(), group->value(kDuration).get());
        EXPECT_EQ(constraint->constrained.get(), group->value(i == 0 ? kStart : kEnd).get());
    }
    // Elements without constraints add none.
    auto none = ZUtils::make<StudioHost::ConstraintList>();
    // The group passed in is the play animation page, not a text page. That is enough here, since
    // the description is only expected to leave the list empty.
    ZTest::create<ZStudio::InterfaceDesc>(kTextDesc)->createConstraints(
        static_cast<ZStudio::ControlGroup*>(group.get()), none.get());
    EXPECT_TRUE(none->constraints.empty());
}

} // namespace
