// The load actions that hand one attract shot to the shot selector: the showcase
// shot, and the benchmark and starting shots with their clickables. Each finishes in
// one process call; cancelling takes the shot back.
#pragma once

#include <string>

#include "content/ContentActions.h"
#include "zutils/Implement.h"

namespace HV {

class AddShowcaseShotActionImpl : public ZUtils::Implement<AddShowcaseShotAction> {
public:
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result cancel(ZUtils::WorkQueue* queue) override;
    ZUtils::Result createUnloadAction(UnloadAction** out) override;
    ZUtils::Result setShot(const char* name) override;

private:
    std::string mShot;
};

// The benchmark shot (kStarting false) and the starting shot (true).
template <class Interface, bool kStarting>
class SelectorShotActionImpl : public ZUtils::Implement<Interface> {
public:
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result cancel(ZUtils::WorkQueue* queue) override;
    ZUtils::Result createUnloadAction(UnloadAction** out) override;
    ZUtils::Result setShot(const char* name) override;
    ZUtils::Result setClickable(const char* name) override;

private:
    std::string mShot;
    std::string mClickable;
};

using SetBenchmarkShotActionImpl = SelectorShotActionImpl<SetBenchmarkShotAction, false>;
using SetStartingShotActionImpl = SelectorShotActionImpl<SetStartingShotAction, true>;

extern template class SelectorShotActionImpl<SetBenchmarkShotAction, false>;
extern template class SelectorShotActionImpl<SetStartingShotAction, true>;

} // namespace HV
