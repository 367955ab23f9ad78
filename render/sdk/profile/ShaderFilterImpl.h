// The shader filter (class "ZRender::CShaderFilter"): profile variables that must all
// be true and comparators on the draw device's current states. Stored as version 2.
#pragma once

#include <stdint.h>

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/ShaderFilter.h"
#include "zutils/Implement.h"

namespace ZRender {

// Keeps a list of variable symbols and a list of comparators and answers two separate questions
// about them. `matchesVariables` asks a profile and `matchesStates` asks the device, and a shader
// entry is usable only when both say yes. ShaderProfileImpl asks the first when it rebuilds its
// candidate lists and the second each time it picks a class, so a change of device state needs no
// rebuild.
class ShaderFilterImpl final : public ZUtils::ImplementAggregatable<ShaderFilter, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 2;

    explicit ShaderFilterImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result addVariable(uint32_t symbol) override;
    ZUtils::Result getVariables(ZUtils::SymbolIDCollector** out) override;
    ZUtils::Result addComparator(uint32_t state, uint32_t index, const StateComparator& comparator) override;
    ZUtils::Result getComparator(uint32_t state, uint32_t index, StateComparator& comparator) override;
    ZUtils::Result getComparators(ZUtils::SymbolPlusSlotCollector** out) override;
    bool matchesVariables(ShaderProfile* profile) override;
    bool matchesStates(ZDraw::Renderer* device) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CShaderFilter::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

    // One test, found by its state and index; addComparator refuses a second one with the same
    // pair.
    struct Comparator {
        uint32_t state = 0;
        uint32_t index = 0;
        StateComparator test;
    };

private:
    const Comparator* find(uint32_t state, uint32_t index) const;

    std::vector<uint32_t> mVariables;
    std::vector<Comparator> mComparators;
};

} // namespace ZRender
