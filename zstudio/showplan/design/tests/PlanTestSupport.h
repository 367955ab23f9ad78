// Plans for the tests: a stored element that records what its executor is told, and
// helpers that connect elements and read their times.
#pragma once

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "zio/Persistent.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementBase.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplantest/ElementChecks.h"
#include "zutils/Ptr.h"

namespace PlanTest {

using ZShowPlan::Time;

inline constexpr ZUtils::UUID kRecordingElementClass = ZUtils::UUID::literal("{6B0F6B2E-5C1A-4E53-9E1B-2D6A1E3C4F50}");

// What every recording element's executor was told, in order: "A start", "A tick 1.5",
// "A stop", "A resume 2" (times in seconds).
std::vector<std::string>& events();

// A taggable element that is its own executor and records each call in events().
// `answer` decides what tick answers (keep running by default).
class RecordingElement final
    : public ZShowPlan::TaggableElementBase<ZShowPlan::TaggableElement, ZShowPlan::TimeElementExecutorFactory,
                                            ZShowPlan::TimeElementExecutor, ZIO::Persistent> {
public:
    explicit RecordingElement(ZUtils::Unknown* outer) : TaggableElementBase(outer) {}

    ZUtils::Result createExecutor(ZShowPlan::TimeElementExecutor** out) override;
    ZUtils::Result resume(Time current) override;
    ZUtils::Result start() override;
    ZUtils::Result tick(Time current) override;
    ZUtils::Result stop() override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    std::string name;
    std::function<ZUtils::Result(Time)> answer;
};

RecordingElement* recordingOf(ZUtils::Unknown* element);
// A new recording element (in no database) named `name`, from `start` lasting `duration`.
ZUtils::Ptr<ZShowPlan::TimeElement> makeElement(const char* name, Time start, Time duration);
ZUtils::Ptr<ZShowPlan::TimeConnector> connectorOf(ZShowPlan::Element* element, uint32_t pointId);
// Connects the element's connector to the other element's with a delay: the new
// connection is attached to both and carries the from time on at once.
ZUtils::Ptr<ZShowPlan::TimeConnection> connect(ZShowPlan::Element* from, uint32_t fromPoint, ZShowPlan::Element* to,
                                               uint32_t toPoint, Time delay,
                                               ZUtils::Ptr<ZShowPlan::TimeConnection> connection = {});
// An element's start or end in microseconds.
int64_t startOf(ZShowPlan::Element* element);
int64_t endOf(ZShowPlan::Element* element);
using ShowPlanTest::parentOf;
using ShowPlanTest::seconds;

} // namespace PlanTest
