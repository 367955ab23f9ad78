// The phase collectors' factory: hands out pooled collectors, last returned first,
// and makes a new one only when the pool is empty, so a steady stream of phase
// questions allocates nothing.
#pragma once

#include <mutex>
#include <unordered_set>
#include <vector>

#include "PhaseCollectorImpl.h"
#include "zutils/ClassFactory.h"

namespace ZRender {

class PhaseCollectorPool final : public ZUtils::BaseFactoryImpl {
public:
    PhaseCollectorPool() : BaseFactoryImpl(&PhaseCollectorImpl::_getIds) {}
    // Lets every collector go: those still in use become ordinary objects.
    ~PhaseCollectorPool() override;

    ZUtils::Result createInstance(ZUtils::Unknown* outer, const ZUtils::UUID& iid, void** out) override;

    // Called by a handed-out collector whose users have all let it go.
    void giveBack(PhaseCollectorImpl* collector);

    size_t pooledCount();

private:
    std::mutex mMutex;
    std::vector<PhaseCollectorImpl*> mPooled;
    std::unordered_set<PhaseCollectorImpl*> mHandedOut;
};

} // namespace ZRender
