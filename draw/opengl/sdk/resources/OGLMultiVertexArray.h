// Several vertex arrays used together as the streams of one draw: each slot holds an
// array of a stream kind (0 and 1 per vertex, 2 and above per instance) and a step
// rate; fields name which component of which slot feeds which stream. A slot with a
// step rate above 1 makes the draw instanced: the model is drawn that many times, each
// time with the next record of the per-instance fields as constant texture
// coordinates.
#pragma once

#include <stdint.h>

#include <map>
#include <vector>

#include "OGLVertexArray.h"
#include "zdrawstates/OwnObject.h"

namespace ZDraw {

class OGLMultiVertexArrayIdentity : public ZUtils::Unknown {
public:
    Z_INTERFACE(OGLMultiVertexArrayIdentity, ZUtils::Unknown, "{A16FC886-035A-11D9-B416-00A0C9302C7B}");
};

class OGLMultiVertexArray : public ZUtils::Implement<MultiVertexArray, OGLMultiVertexArrayIdentity>,
                            public OGLResource,
                            public OGLAttributeSource {
public:
    struct Field {
        uint32_t usage;
        uint32_t usageIndex;
        uint32_t slot;
        uint32_t value;
        uint32_t sourceIndex;
        OGLVertexArray::Component component;
    };

    explicit OGLMultiVertexArray(OGLDevice* device);

    static ZUtils::Ptr<OGLMultiVertexArray> fromForeign(ZUtils::Unknown* object)
    {
        return ownObject<OGLMultiVertexArray, OGLMultiVertexArrayIdentity>(object);
    }

    ZUtils::Result getRenderer(Renderer** out) override { return giveRenderer(out); }
    uint32_t getVertexCount(uint32_t kind) override;
    uint32_t getComponentCount() override { return static_cast<uint32_t>(mSlots.size()); }
    ZUtils::Result setComponent(uint32_t slot, uint32_t kind, VertexArray* array) override;
    ZUtils::Result getComponent(uint32_t slot, uint32_t& kind, VertexArray** array) override;
    ZUtils::Result setField(uint32_t usage, uint32_t usageIndex, uint32_t slot, uint32_t value,
                            uint32_t sourceIndex) override;
    ZUtils::Result getField(uint32_t usage, uint32_t usageIndex, uint32_t slot, uint32_t& value,
                            uint32_t& sourceIndex) override;
    ZUtils::Result setInstanceStepRate(uint32_t slot, uint32_t rate) override;
    ZUtils::Result getInstanceStepRate(uint32_t slot, uint32_t& rate) override;

    // A generic GLSL attribute reads the field that feeds (usage, usage index) from
    // the array of its slot, per vertex (fields of per-instance slots feed none).
    bool pointAttribute(GLuint location, uint32_t usage, uint32_t usageIndex, bool on) override;

    // Binds the streams and draws through `drawOnce` (which issues the model's draw
    // call): once, or once per instance; `times` says how often. kFailure (nothing
    // drawn) when the slots with a step rate above 1 disagree on the instance count.
    template <typename DrawOnce>
    ZUtils::Result draw(DrawOnce&& drawOnce, uint32_t& times);

private:
    struct Slot {
        ZUtils::Ptr<OGLVertexArray> array;
        uint32_t kind = 0;
        uint32_t stepRate = 1;
    };

    bool filled(uint32_t slot) const { return slot < mSlots.size() && mSlots[slot].array; }
    // The vertex array a slot draws from (its derived array when skinned).
    OGLVertexArray* drawnArray(uint32_t slot);
    // The component of the drawn array that a field reads; null when it has none.
    const OGLVertexArray::Component* drawnComponent(const Field& field);
    void bindField(const Field& field, bool on);
    void applyInstance(const std::vector<const Field*>& fields, uint32_t instance);

    std::vector<Slot> mSlots;
    std::vector<Field> mFields;
    std::map<uint32_t, uint32_t> mVertexCounts;
};

template <typename DrawOnce>
ZUtils::Result OGLMultiVertexArray::draw(DrawOnce&& drawOnce, uint32_t& times)
{
    times = 0;
    uint32_t instances = 0;
    for (const Slot& slot : mSlots) {
        if (!slot.array || slot.stepRate <= 1)
            continue;
        if (instances != 0 && instances != slot.stepRate)
            return ZUtils::kFailure;
        instances = slot.stepRate;
    }
    std::vector<const Field*> perInstance;
    std::vector<const Field*> bound;
    for (const Field& field : mFields) {
        if (!filled(field.slot))
            continue;
        if (instances != 0 && mSlots[field.slot].stepRate <= 1) {
            perInstance.push_back(&field);
        } else {
            bindField(field, true);
            bound.push_back(&field);
        }
    }
    times = instances == 0 ? 1 : instances;
    for (uint32_t i = 0; i < times; ++i) {
        if (instances != 0)
            applyInstance(perInstance, i);
        drawOnce();
    }
    for (const Field* field : bound)
        bindField(*field, false);
    return ZUtils::kSuccess;
}

} // namespace ZDraw
