/*
 * Gives the element tests an object with attributes to act on and a small plan to run. Target
 * serves attributes by symbol from a map; PlanRun puts elements into a plan, hands it to an
 * executive and moves time only when a test calls tick.
 */
#include "ElementTestSupport.h"

#include <gtest/gtest.h>

#include "zmessage/TickBroadcaster.h"
#include "zutils/Collectors.h"

namespace PlanElementsTest {

ZShell::Attribute* Target::add(uint32_t symbol)
{
    auto& attribute = mAttributes[symbol];
    // A symbol added twice keeps its first attribute and value. The map owns it; the caller gets a
    // borrowed pointer.
    if (!attribute) {
        attribute = ZShell::CAttribute();
        attribute->setId(symbol);
    }
    return attribute.get();
}

ZUtils::Result Target::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    *out = nullptr;
    auto found = mAttributes.find(id);
    // Only slot 0 exists here.
    if (slot != 0 || found == mAttributes.end())
        return ZShell::kNoSuchAttribute;
    *out = ZUtils::Ptr<ZShell::Attribute>(found->second).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result Target::getAttributes(ZUtils::UnknownCollector** out)
{
    ZUtils::CUnknownCollector all;
    for (auto& [symbol, attribute] : mAttributes) {
        ZUtils::Unknown* item = attribute.get();
        all->add(1, &item);
    }
    *out = all.detach();
    return ZUtils::kSuccess;
}

PlanRun::PlanRun(std::initializer_list<ZUtils::Unknown*> elements)
{
    for (auto* element : elements) {
        ZUtils::Ptr<ZShowPlan::Element> child;
        // ASSERT cannot be used in a constructor.
        EXPECT_EQ(child.query(element), ZUtils::kSuccess);
        EXPECT_EQ(plan->addChild(child.get()), ZUtils::kSuccess);
    }
    executive->setPlan(plan.get());
}

PlanRun::~PlanRun()
{
    // Ends a run the test left going, before the members are destroyed.
    executive->stop();
}

void PlanRun::tick(float seconds)
{
    // Never handed to the executive, so ticks must reach it through what the broadcaster instances
    // share.
    ZMessage::CTickBroadcaster ticks;
    ticks->tick(seconds);
}

ZUtils::Ptr<ZMessage::Field> floatField(float value)
{
    ZMessage::CField field;
    field->setFloat(value);
    return ZUtils::Ptr<ZMessage::Field>(field.get());
}

} // namespace PlanElementsTest
