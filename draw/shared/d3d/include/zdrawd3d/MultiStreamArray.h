// What the Direct3D devices' multi-stream vertex arrays keep alike: the streams (a
// vertex array of the driver and its kind each; kind 2 holds per-instance data), the
// fields that pick components out of the streams, the vertex count of each kind, and
// the input elements the fields make. The driver's array derives from it over its own
// interfaces and binds the streams' buffers itself.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "zd3d11/D3D11.h"
#include "zdraw/Geometry.h"
#include "zdrawd3d/VertexElements.h"
#include "zdrawstates/OwnObject.h"
#include "zdrawstates/StateStorage.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace ZDraw {

// Base implements the array's interfaces; Array is the driver's vertex array, which
// answers ArrayIdentity and tells findComponent, stride and vertexBuffer.
template <class Base, class Array, class ArrayIdentity>
class MultiStreamArray : public Base {
public:
    static constexpr uint32_t kInstanceStream = 2;

    uint32_t getVertexCount(uint32_t kind) override
    {
        if (kind >= std::size(mCounts)) {
            return 0;
        }
        if (mCounts[kind] == 0) {
            validateCounts();
        }
        return mCounts[kind];
    }
    uint32_t getComponentCount() override { return static_cast<uint32_t>(mStreams.size()); }
    // A slot at or past the driver's limit is refused, as is an array of another driver
    // or a kind without a vertex count.
    ZUtils::Result setComponent(uint32_t slot, uint32_t kind, VertexArray* array) override
    {
        if (slot >= mMaxStreams) {
            return ZUtils::raiseError(ZUtils::kInvalidData, "MultiVertexArray::setComponent component count exceeded",
                                      drawLogCategory());
        }
        auto* own = asOwn<Array, ArrayIdentity>(array);
        if ((array != nullptr && own == nullptr) || kind >= std::size(mCounts)) {
            return ZUtils::raiseError(ZUtils::kInvalidData, "MultiVertexArray::setComponent invalid component",
                                      drawLogCategory());
        }
        if (slot >= mStreams.size()) {
            mStreams.resize(slot + 1);
        }
        mStreams[slot] = Stream{ZUtils::Ptr<Array>(own), kind, 1};
        forgetCounts();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getComponent(uint32_t slot, uint32_t& kind, VertexArray** array) override
    {
        *array = nullptr;
        if (slot >= mStreams.size() || !mStreams[slot].array) {
            Z_LOG_ERROR("draw", "component %d isn't valid", static_cast<int>(slot));
            return ZUtils::kFailure;
        }
        kind = mStreams[slot].kind;
        return ZUtils::handOut(mStreams[slot].array.get(), array);
    }
    // 1 when the field was added; kFailure when the stream has no such component.
    ZUtils::Result setField(uint32_t semantic, uint32_t semanticIndex, uint32_t slot, uint32_t value,
                            uint32_t componentIndex) override
    {
        uint32_t type = 0;
        uint32_t offset = 0;
        if (slot >= mStreams.size() || !mStreams[slot].array ||
            !mStreams[slot].array->findComponent(semantic, componentIndex, type, offset)) {
            return ZUtils::kFailure;
        }
        const Stream& stream = mStreams[slot];
        const bool perInstance = stream.kind == kInstanceStream;
        mFields.push_back({type, semantic, semanticIndex, slot, value, componentIndex, offset,
                           perInstance ? D3D11_INPUT_PER_INSTANCE_DATA : D3D11_INPUT_PER_VERTEX_DATA,
                           perInstance ? stream.stepRate : 0});
        return 1;
    }
    ZUtils::Result getField(uint32_t semantic, uint32_t semanticIndex, uint32_t slot, uint32_t& value,
                            uint32_t& componentIndex) override
    {
        for (const Field& field : mFields) {
            if (field.semantic == semantic && field.semanticIndex == semanticIndex && field.slot == slot) {
                value = field.value;
                componentIndex = field.componentIndex;
                return ZUtils::kSuccess;
            }
        }
        return ZUtils::raiseError(ZUtils::kInvalidData, "MultiVertexArray::getField failed", drawLogCategory());
    }
    ZUtils::Result setInstanceStepRate(uint32_t slot, uint32_t rate) override
    {
        if (slot >= mStreams.size()) {
            return ZUtils::kInvalidData;
        }
        mStreams[slot].stepRate = rate;
        // The fields of this stream only: other per-instance streams keep their own rates.
        if (mStreams[slot].kind == kInstanceStream) {
            for (Field& field : mFields) {
                if (field.slot == slot) {
                    field.stepRate = rate;
                }
            }
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result getInstanceStepRate(uint32_t slot, uint32_t& rate) override
    {
        if (slot >= mStreams.size()) {
            return ZUtils::kInvalidData;
        }
        rate = mStreams[slot].stepRate;
        return ZUtils::kSuccess;
    }

protected:
    explicit MultiStreamArray(uint32_t maxStreams) : mMaxStreams(maxStreams) {}

    // The input elements of the fields, in the order they were added.
    std::vector<D3D11_INPUT_ELEMENT_DESC> inputElements() const
    {
        std::vector<D3D11_INPUT_ELEMENT_DESC> elements;
        for (const Field& field : mFields) {
            elements.push_back({vertexSemanticName(field.semantic, field.semanticIndex), field.semanticIndex,
                                vertexElementFormat(field.type), field.slot, field.offset, field.slotClass,
                                field.stepRate});
        }
        return elements;
    }
    // Whether the streams can be bound: some vertex count is known, or the counts agree
    // (else logged).
    bool countsReady()
    {
        if (mCounts[0] + mCounts[1] + mCounts[2] == 0 && !validateCounts()) {
            Z_LOG_ERROR("draw", "Can't render a vertex array of zero size");
            return false;
        }
        return true;
    }
    void forgetCounts() { std::fill(std::begin(mCounts), std::end(mCounts), 0u); }
    // The vertex array of each slot (null for an empty slot).
    Array* streamArray(size_t slot) const { return mStreams[slot].array.get(); }

private:
    struct Stream {
        ZUtils::Ptr<Array> array;
        uint32_t kind = 0;
        uint32_t stepRate = 1;
    };
    struct Field {
        uint32_t type;
        uint32_t semantic;
        uint32_t semanticIndex;
        uint32_t slot;
        uint32_t value;
        uint32_t componentIndex;
        uint32_t offset;
        D3D11_INPUT_CLASSIFICATION slotClass;
        uint32_t stepRate;
    };
    // Takes the vertex count of each kind from its streams; false (logged) when two
    // streams of one kind differ.
    bool validateCounts()
    {
        forgetCounts();
        for (const Stream& stream : mStreams) {
            if (!stream.array) {
                continue;
            }
            uint32_t& count = mCounts[stream.kind];
            const uint32_t vertices = stream.array->getVertexCount();
            if (count != 0 && count != vertices) {
                Z_LOG_ERROR("draw", "All components of the same type of a MultiVertexArray must have the same size");
                return false;
            }
            count = vertices;
        }
        return true;
    }

    uint32_t mMaxStreams;
    uint32_t mCounts[3] = {0, 0, 0};
    std::vector<Field> mFields;
    std::vector<Stream> mStreams;
};

} // namespace ZDraw
