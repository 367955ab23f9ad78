// The unload actions that take back what the load actions brought in: attract shots,
// the benchmark and starting shots, a documentary and a showcase shot. Each finishes
// in one process call with 0 (an unload of something not loaded is only logged) and
// does nothing when cancelled.
#pragma once

#include <string>
#include <vector>

#include "content/ContentActions.h"
#include "zutils/Implement.h"

namespace HV {

template <class Interface>
class SimpleUnloadAction : public ZUtils::Implement<Interface> {
public:
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }
};

class UnloadAttractShotsActionImpl : public SimpleUnloadAction<UnloadAttractShotsAction> {
public:
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result addShot(const char* name) override;

private:
    std::vector<std::string> mShots;
};

class UnloadBenchmarkShotActionImpl : public SimpleUnloadAction<UnloadBenchmarkShotAction> {
public:
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
};

class UnloadStartingShotActionImpl : public SimpleUnloadAction<UnloadStartingShotAction> {
public:
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
};

class UnloadDocumentaryActionImpl : public SimpleUnloadAction<UnloadDocumentaryAction> {
public:
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result setDocumentary(const char* name) override;

private:
    std::string mDocumentary;
};

class UnloadShowcaseShotActionImpl : public SimpleUnloadAction<UnloadShowcaseShotAction> {
public:
    ZUtils::Result process(ZUtils::WorkQueue* queue, ZUtils::WorkHandle* handle) override;
    ZUtils::Result setShot(const char* name) override;

private:
    std::string mShot;
};

} // namespace HV
