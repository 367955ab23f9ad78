// The class descriptions of the application's plan elements: one shared instance per
// class, with the element's name, description, flags, category and interfaces, and the
// fade screen's icon as the editor host receives it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "showplan/PlanElements.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptionstest/StudioHost.h"
#include "zsshowplanbase/Element.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;
using ZUtils::UUID;

// Each row creates a description by its own class id and checks that it points to the element's
// class, which is a different id. A new plan element needs a row here to have its palette entry
// checked.
TEST(ElementClassDescriptions, NameTheElementsForTheToolsPalette)
{
    struct Case {
        UUID descClass;
        UUID elementClass;
        const char* name;
        const char* description;
        // The interfaces in the order the description must list them, from index 0.
        std::vector<UUID> interfaces;
    };
    // Taggable appears only in the rows of the play animation, fade screen and text elements; the
    // other four go straight from the timed interface to their own.
    const UUID element = ZShowPlan::Element::kIID, timed = ZShowPlan::TimeElement::kIID,
               taggable = ZShowPlan::TaggableElement::kIID;
    const Case cases[] = {
        {UUID::literal("{62E0E763-071A-11DE-9D68-00FFF4C7A94C}"),
         HV::CHV1PlayAnimationElement::kCLSID,
         "HV Play Animation",
         "A timeline element that plays an animation.",
         {element, timed, taggable, HV::HV1PlayAnimationElement::kIID}},
        {UUID::literal("{C0E2446E-1D21-11DD-98B3-00FFF469CF58}"),
         HV::CFadeScreenElement::kCLSID,
         "Fade Screen",
         "A timeline element that fades the screen",
         {element, timed, taggable, HV::FadeScreenElement::kIID}},
        {UUID::literal("{59167983-F63C-11DF-9685-001CDF9D2E58}"),
         HV::CTextElement::kCLSID,
         "Text",
         "A timeline element that displays text.",
         {element, timed, taggable, HV::TextElement::kIID}},
        {UUID::literal("{761C3024-C0C1-11DF-99ED-001CDF9D2E58}"),
         HV::CKeyAnimationCaptureElement::kCLSID,
         "Key Animation Capture Element",
         "A timeline element that captures animation keys and plays them back.",
         {element, timed, HV::KeyAnimationCaptureElement::kIID}},
        {UUID::literal("{8BEFA524-DCD4-11DD-AC81-00FF0F6F5C16}"),
         HV::CParentNodeElement::kCLSID,
         "Parent Node",
         "A timeline element that parents a node.",
         {element, timed, HV::ParentNodeElement::kIID}},
        {UUID::literal("{B489B792-B71A-11DE-8BCB-00044B03032B}"),
         HV::CSetDateElement::kCLSID,
         "Set Date",
         "A timeline element sets the date.",
         {element, timed, HV::SetDateElement::kIID}},
        {UUID::literal("{C2E38ED3-0384-11E0-BFCB-001CDF9D2E58}"),
         HV::CSetDateSpeedElement::kCLSID,
         "Set Date Speed",
         "A timeline element sets the speed of the date.",
         {element, timed, HV::SetDateSpeedElement::kIID}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto desc = ZTest::create<ZStudio::ClassDesc>(c.descClass);
        ASSERT_TRUE(desc);
        // The first description is still held in desc here, so equal addresses mean the same
        // object and not memory used again.
        EXPECT_EQ(ZTest::create<ZStudio::ClassDesc>(c.descClass).get(), desc.get()) << "one shared instance";
        UUID id{};
        desc->getUUID(&id);
        EXPECT_EQ(id, c.elementClass);
        EXPECT_STREQ(desc->getName(), c.name);
        EXPECT_STREQ(desc->getDescription(), c.description);
        EXPECT_STREQ(desc->getCategory(), "Timeline Element");
        EXPECT_TRUE(desc->getFlagA());
        EXPECT_FALSE(desc->getFlagB());
        EXPECT_EQ(desc->getFlags(), 0x104u);
        // More interfaces than the row lists are allowed, but fewer end the test here, before the
        // loop asks for an index that is out of range.
        ASSERT_GE(desc->getInterfaceCount(), c.interfaces.size());
        for (uint32_t i = 0; i < c.interfaces.size(); ++i) {
            desc->getInterfaceId(i, &id);
            EXPECT_EQ(id, c.interfaces[i]) << "interface " << i;
        }
        // Any live object will do as the outer one. The request is for Unknown, the interface that
        // the element classes accept under aggregation in the last test, so the refusal comes from
        // the description's class itself.
        HV::CSetDateSpeedElement outer;
        void* refused = nullptr;
        EXPECT_EQ(ZUtils::PtrBase::createInstance(c.descClass, outer.get(), ZUtils::Unknown::kIID, &refused),
                  ZUtils::kNoAggregation);
        EXPECT_EQ(refused, nullptr);
    }
}

TEST(ElementClassDescriptions, TheFadeScreenShowsAGreyRampIcon)
{
    auto desc = ZTest::create<ZStudio::ClassDesc>(UUID::literal("{C0E2446E-1D21-11DD-98B3-00FFF469CF58}"));
    ASSERT_TRUE(desc);
    Ptr<ZUtils::Unknown> icon;
    ASSERT_EQ(desc->getIcon(icon.put()), ZUtils::kSuccess);
    // The host's own icon type gives access to the name and the images, which the test cannot read
    // through the plain interface pointer.
    auto* made = dynamic_cast<StudioHost::Icon*>(icon.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "halvoran:showplan:fadescreen");
    ASSERT_EQ(made->entries.size(), 2u);
    const auto& registered = StudioHost::state().registeredIcons;
    // Compares addresses: the icon handed out must be the very one registered with the host, not
    // an equal copy.
    EXPECT_TRUE(std::any_of(registered.begin(), registered.end(),
                            [&](const Ptr<ZStudio::Icon>& known) { return known.get() == made; }));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Entry 0 is 16 pixels square and entry 1 is 32.
        const int size = 16 << i;
        const auto& entry = *made->entries[i];
        EXPECT_EQ(entry.a, 0);
        EXPECT_EQ(entry.b, i);
        ASSERT_TRUE(entry.image);
        std::vector<std::string> lines;
        std::istringstream text(entry.image->xpm);
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        // One header line, 17 colour lines and one line for each pixel row: 34 lines for the small
        // icon and 50 for the large one. The fixed indices below rely on this count.
        ASSERT_EQ(lines.size(), 1u + 17u + size);
        // The XPM header gives width, height, number of colours and characters per pixel, so the
        // small icon starts with "16 16 17 1".
        EXPECT_EQ(lines[0], std::to_string(size) + " " + std::to_string(size) + " 17 1");
        // Colour lines fill indices 1 to 17: first the transparent one, written as a space, then
        // 16 greys from the darkest, '!', to the lightest, '2'.
        EXPECT_EQ(lines[1], " \tc None");
        EXPECT_EQ(lines[2], "!\tc #454545");
        EXPECT_EQ(lines[17], "2\tc #FFFBF0");
        // Dark at the top, light at the bottom, each shade over size / 16 rows.
        EXPECT_EQ(lines[18], std::string(size, '!'));
        // The pixel rows start at index 18, and a shade covers one row at size 16 and two at size
        // 32. The second shade therefore first appears at index 19 or 20.
        EXPECT_EQ(lines[18 + size / 16], std::string(size, '#'));
        EXPECT_EQ(lines.back(), std::string(size, '2'));
    }
}

// With an outer object, creation must ask for Unknown. Any other interface would already delegate
// to the outer object and leave its owner no way to control the inner one's lifetime.
TEST(ElementClasses, AggregateOnlyThroughTheirUnknown)
{
    HV::CSetDateSpeedElement outer;
    for (const UUID& elementClass :
         {HV::CFadeScreenElement::kCLSID, HV::CTextElement::kCLSID, HV::CSetDateElement::kCLSID,
          HV::CSetDateSpeedElement::kCLSID, HV::CParentNodeElement::kCLSID}) {
        void* inner = nullptr;
        // The refusal must also leave the result null, which the same variable shows before it is
        // used for the creation that succeeds.
        EXPECT_EQ(ZUtils::PtrBase::createInstance(elementClass, outer.get(), ZShowPlan::TimeElement::kIID, &inner),
                  ZUtils::kNoAggregation);
        EXPECT_EQ(inner, nullptr);
        ASSERT_EQ(ZUtils::PtrBase::createInstance(elementClass, outer.get(), ZUtils::Unknown::kIID, &inner),
                  ZUtils::kSuccess);
        ASSERT_NE(inner, nullptr);
        // The pointer is the inner object's own, non-delegating Unknown. It has to be released
        // through ndRelease, since an ordinary release on an aggregated object goes to the outer
        // object's count.
        static_cast<ZUtils::NDUnknown*>(inner)->ndRelease();
    }
}

} // namespace
