/*
 * Plays one show plan at a time: run replaces the plan and its executive, and the other controls
 * act on that executive or do nothing without one.
 */
#include "PlanRunner.h"

#include "zsshowplanbase/Element.h"

namespace HV {

namespace {

// Divides in double and narrows last, so large tick counts lose less precision.
float secondsOf(ZShowPlan::Time time)
{
    return static_cast<float>(static_cast<double>(time.value()) / ZShowPlan::Time::kPerSecond);
}

} // namespace

// The old executive is stopped before it is let go.
void PlanRunner::run(ZUtils::Unknown* plan)
{
    stop();
    mPlan = plan;
    mExecutive = nullptr;
    if (!plan)
        return;
    mExecutive.create(ZShowPlan::CTimelineExecutive::kCLSID);
    if (mExecutive && ZUtils::succeeded(mExecutive->setPlan(plan)))
        mExecutive->start();
}

void PlanRunner::stop()
{
    if (mExecutive)
        mExecutive->stop();
}

void PlanRunner::pause()
{
    if (mExecutive)
        mExecutive->pause();
}

void PlanRunner::resume()
{
    if (mExecutive)
        mExecutive->resume();
}

float PlanRunner::seconds()
{
    ZShowPlan::Time time;
    if (!mExecutive || ZUtils::failed(mExecutive->getCurrentTime(&time)) || !time.isSet())
        return 0.0f;
    return secondsOf(time);
}

// Asks the plan, not the executive; a plan that is no TimeElement gives 0.
float PlanRunner::length()
{
    ZUtils::Ptr<ZShowPlan::TimeElement> plan;
    ZShowPlan::Time duration;
    if (!mPlan || ZUtils::failed(plan.query(mPlan.get())) || ZUtils::failed(plan->getDuration(&duration)) ||
        !duration.isSet())
        return 0.0f;
    return secondsOf(duration);
}

} // namespace HV
