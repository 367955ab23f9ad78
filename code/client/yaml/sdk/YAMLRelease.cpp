#include "YAMLRelease.h"

namespace HV {

namespace {

// The references still to drop on this thread, and whether an outermost release is
// dropping them (a release never switches fibers, so no other task sees the list).
thread_local std::vector<ZUtils::Unknown*> tPending;
thread_local bool tDraining = false;

} // namespace

void YAMLRelease::hand(ZUtils::Unknown* reference)
{
    if (reference)
        tPending.push_back(reference);
}

void YAMLRelease::drain()
{
    if (tDraining)
        return;
    tDraining = true;
    while (!tPending.empty()) {
        ZUtils::Unknown* next = tPending.back();
        tPending.pop_back();
        next->release(); // may hand more references over
    }
    tDraining = false;
}

} // namespace HV
