// Every standard element is made by class id, answers the interfaces of its kind (and
// no others), stores itself under its own class id and version 1 only, and can be
// aggregated.
#include <gtest/gtest.h>

#include <vector>

#include "ElementTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zsshowplandesign/StandardElements.h"

namespace PlanElementsTest {
namespace {

// What one class must answer. The two flags are compared for equality, so an interface answered
// against a false flag fails the test just as a missing one does.
struct ElementClass {
    const char* name;
    ZUtils::UUID clsid;
    // The interface that tells this class from the others; no row with a different one may answer
    // it.
    ZUtils::UUID own;
    bool taggable;
    // Whether the element itself answers TimeElementExecutor. The factory interface is expected of
    // every row, also of the junction, which does not execute.
    bool executes;
};

const ElementClass kClasses[] = {
    {"change attribute", ZShowPlan::CChangeAttributeElement::kCLSID, ZShowPlan::ChangeAttributeElement::kIID, true,
     true},
    {"junction", ZShowPlan::CJunctionElement::kCLSID, ZShowPlan::JunctionElement::kIID, false, false},
    {"hide node", ZShowPlan::CHideNodeElement::kCLSID, ZShowPlan::HideNodeElement::kIID, false, true},
    {"play animation", ZShowPlan::CPlayAnimationElement::kCLSID, ZShowPlan::PlayAnimationElement::kIID, true, true},
    {"play 2D audio", ZShowPlan::CPlay2DAudioElement::kCLSID, ZShowPlan::Play2DAudioElement::kIID, true, true},
    {"puppet mode", ZShowPlan::CPuppetModeElement::kCLSID, ZShowPlan::PuppetModeElement::kIID, false, true},
    {"puppet stop", ZShowPlan::CPuppetStopElement::kCLSID, ZShowPlan::PuppetStopElement::kIID, false, true},
};

// The reference gained by a successful query is held in `found` and released on return, so asking
// leaves the element's count as it was.
bool answers(ZUtils::Unknown* object, const ZUtils::UUID& iid)
{
    ZUtils::Ptr<ZUtils::Unknown> found;
    return ZUtils::succeeded(object->queryInterface(iid, found.putVoid()));
}

TEST(ElementClasses, AnswerTheirInterfacesAndStoreThemselves)
{
    for (const ElementClass& row : kClasses) {
        SCOPED_TRACE(row.name);
        // Made from the class id alone, as a stored plan would need it. If this fails, the ASSERT
        // ends the whole test and the later rows are not tried.
        ZUtils::Ptr<ZUtils::Unknown> element(row.clsid);
        ASSERT_TRUE(element);
        EXPECT_TRUE(answers(element.get(), row.own));
        EXPECT_TRUE(answers(element.get(), ZShowPlan::Element::kIID));
        EXPECT_TRUE(answers(element.get(), ZShowPlan::TimeElement::kIID));
        EXPECT_TRUE(answers(element.get(), ZShowPlan::TimeElementExecutorFactory::kIID));
        EXPECT_EQ(answers(element.get(), ZShowPlan::TaggableElement::kIID), row.taggable);
        EXPECT_EQ(answers(element.get(), ZShowPlan::TimeElementExecutor::kIID), row.executes);
        EXPECT_FALSE(answers(element.get(), ZShowPlan::ElementGroup::kIID));
        for (const ElementClass& other : kClasses) {
            // The row's own interface was expected above, so only the foreign ones are refused
            // here.
            if (other.own != row.own) {
                EXPECT_FALSE(answers(element.get(), other.own)) << other.name;
            }
        }

        ZUtils::Ptr<ZShowPlan::TimeElement> timed;
        timed.query(element.get());
        // Compares two booleans, so it also fails if another class begins to accept a duration.
        EXPECT_EQ(timed->canSetDuration(), row.clsid == ZShowPlan::CChangeAttributeElement::kCLSID)
            << "only the change of an attribute takes its duration from outside";
        EXPECT_EQ(timeOf(element.get(), ZShowPlan::kStartPoint), Time(0));
        EXPECT_EQ(timeOf(element.get(), ZShowPlan::kEndPoint), Time(0));

        ShowPlanTest::expectStoredAs(element.get(), row.clsid, 1);
        ZIO::CBinaryCodec codec;
        EXPECT_EQ(ZTest::as<ZIO::Persistent>(element.get())->persist(codec.get(), 2), ZUtils::kFailure)
            << "an unknown version";

        // Inside an outer object only the inner unknown is given.
        auto outer = ZUtils::make<Target>();
        // A raw pointer, because the inner object's own count is reached through ndRelease; an
        // ordinary release on an aggregated object goes to the outer one.
        ZUtils::NDUnknown* inner = nullptr;
        EXPECT_EQ(ZUtils::PtrBase::createInstance(row.clsid, outer.get(), ZUtils::Unknown::kIID,
                                                  reinterpret_cast<void**>(&inner)),
                  ZUtils::kSuccess);
        ASSERT_TRUE(inner);
        // Gives back the reference from createInstance while `outer` is still alive.
        inner->ndRelease();
        ZUtils::Ptr<ZUtils::Unknown> refused;
        // Any other interface must be refused at creation: its counting would go to the outer
        // object, leaving the creator no way to release the inner one.
        EXPECT_EQ(ZUtils::PtrBase::createInstance(row.clsid, outer.get(), row.own, refused.putVoid()),
                  ZUtils::kNoAggregation);
    }
}

} // namespace
} // namespace PlanElementsTest
