// The null device's multi-stream vertex array: numbered components, each an interleaved
// vertex array of a stream category, and the fields recorded for them.
#pragma once

#include <stdint.h>

#include <map>
#include <tuple>
#include <vector>

#include "NullResources.h"

namespace ZDraw {

class NullMultiVertexArray : public ZUtils::Implement<MultiVertexArray> {
public:
    static constexpr uint32_t kCategories = 3;

    // The null driver keeps no buffers: the usage hint means nothing to it.
    NullMultiVertexArray(Renderer* device, uint32_t) : mDevice(device) {}
    ZUtils::Result getRenderer(Renderer** out) override { return mDevice.give(out); }
    uint32_t getVertexCount(uint32_t category) override;
    uint32_t getComponentCount() override { return static_cast<uint32_t>(mComponents.size()); }
    ZUtils::Result setComponent(uint32_t number, uint32_t category, VertexArray* array) override;
    ZUtils::Result getComponent(uint32_t number, uint32_t& category, VertexArray** array) override;
    ZUtils::Result setField(uint32_t semantic, uint32_t semanticIndex, uint32_t number, uint32_t first,
                            uint32_t second) override;
    ZUtils::Result getField(uint32_t semantic, uint32_t semanticIndex, uint32_t number, uint32_t& first,
                            uint32_t& second) override;
    ZUtils::Result setInstanceStepRate(uint32_t number, uint32_t rate) override;
    ZUtils::Result getInstanceStepRate(uint32_t number, uint32_t& rate) override;

private:
    struct Component {
        ZUtils::Ptr<VertexArray> array;
        uint32_t category = 0;
        uint32_t stepRate = 0;
    };
    struct Field {
        uint32_t first;
        uint32_t second;
    };

    void countVertices();

    NullDeviceLink mDevice;
    std::vector<Component> mComponents;
    std::map<std::tuple<uint32_t, uint32_t, uint32_t>, Field> mFields;
    uint32_t mCounts[kCategories] = {};
};

} // namespace ZDraw
