// Fixtures of the standard elements' tests: an object with free-standing attributes of
// every kind, and a plan run on the engine's ticks by a test clock.
#pragma once

#include <stdint.h>

#include <initializer_list>
#include <map>

#include "zmessage/Field.h"
#include "zshell/Attribute.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/TimelineExecutive.h"
#include "zsshowplantest/ElementChecks.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace PlanElementsTest {

using ZShowPlan::Time;

// An object whose attributes (slot 0) are free-standing attributes, made on first use
// by `add`.
class Target final : public ZUtils::Implement<ZShell::AttributeProvider> {
public:
    // The attribute under the symbol id (made when new).
    ZShell::Attribute* add(uint32_t symbol);
    ZShell::Attribute* operator[](uint32_t symbol) { return add(symbol); }

    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;

private:
    std::map<uint32_t, ZUtils::Ptr<ZShell::Attribute>> mAttributes;
};

using ShowPlanTest::connectorOf;
using ShowPlanTest::durationOf;
using ShowPlanTest::place;
using ShowPlanTest::seconds;
using ShowPlanTest::storedCopy;
using ShowPlanTest::timeOf;

// A plan of the elements run by an executive on the engine's ticks.
class PlanRun {
public:
    explicit PlanRun(std::initializer_list<ZUtils::Unknown*> elements);
    ~PlanRun();

    void start() { executive->start(); }
    // One engine tick of the test clock.
    void tick(float seconds);
    bool isRunning() { return executive->isRunning(); }

    ZShowPlan::CTimelinePlan plan;
    ZShowPlan::CTimelineExecutive executive;
};

// A new field holding the value.
ZUtils::Ptr<ZMessage::Field> floatField(float value);

} // namespace PlanElementsTest
