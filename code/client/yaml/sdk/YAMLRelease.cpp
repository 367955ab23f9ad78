#include "YAMLRelease.h"

namespace HV {

namespace {

// The references still to drop on this thread, and whether an outermost release is
// dropping them (a release never switches fibers, so no other task sees the list).
// Kept in the static thread-local block that the loader reserves for libraries opened
// later: storage a plug-in makes on demand (the general model) is left behind when the
// plug-in is unloaded, and the leak checker's tracer crashes on it at exit.
thread_local std::vector<ZUtils::Unknown*> tPending __attribute__((tls_model("initial-exec")));
thread_local bool tDraining __attribute__((tls_model("initial-exec"))) = false;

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
