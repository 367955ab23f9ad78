/*
 * Collects vertex arrays in numbered slots, with a list of fields saying which component feeds
 * which stream, and supplies the binding steps for the draw template. Arrays have to come first
 * through setComponent, since setField copies the component out of a filled slot. During a draw,
 * bindField switches client streams on and off, while applyInstance sets constant texture
 * coordinates for one instance. Skinned arrays draw from a derived array, so drawnArray and
 * drawnComponent look up the source at draw time.
 */
#include "OGLMultiVertexArray.h"

#include "GLFunctions.h"
#include "OGLDevice.h"
#include "zutils/LogSite.h"

namespace ZDraw {

// Listed with the device like every other resource, so that a device that goes first
// leaves no pointer to itself behind.
OGLMultiVertexArray::OGLMultiVertexArray(OGLDevice* device) : OGLResource(device, true) {}

// The reference creates the cache entry at 0 and lets the loop fill it in place. Zero means not
// known yet, so a kind with no arrays is searched again at the next call.
uint32_t OGLMultiVertexArray::getVertexCount(uint32_t kind)
{
    uint32_t& count = mVertexCounts[kind];
    if (count != 0)
        return count;
    for (const Slot& slot : mSlots) {
        if (!slot.array || slot.kind != kind)
            continue;
        const uint32_t vertices = slot.array->getVertexCount();
        if (count == 0) {
            count = vertices;
        } else if (vertices != count) {
            // The first array's count stands after a mismatch: with 100 and then 80 vertices the
            // answer is 100, and it stays cached.
            Z_LOG_ERROR("draw", "All components of the same type of a MultiVertexArray must have the same size");
            break;
        }
    }
    return count;
}

ZUtils::Result OGLMultiVertexArray::setComponent(uint32_t slot, uint32_t kind, VertexArray* array)
{
    ZUtils::Ptr<OGLVertexArray> own = OGLVertexArray::fromForeign(array);
    if (!own || own->device() != device() || slot > 255)
        return ZUtils::raiseError(ZUtils::kInvalidData, "MultiVertexArray::setComponent called with foreign array",
                                  drawLogCategory());
    if (own->isSkinned()) {
        for (const Slot& held : mSlots) {
            if (held.array && held.array->isSkinned()) {
                Z_LOG_ERROR("draw", "only one skin vertexArray is allowed per MultiVertexArray");
                return ZUtils::kInvalidData;
            }
        }
    }
    // Slots may be filled in any order. Slot 3 in an empty object makes four slots, of which 0 to
    // 2 hold no array, so code that uses the array has to test for null.
    if (slot >= mSlots.size())
        mSlots.resize(slot + 1);
    if (mSlots[slot].array)
        return ZUtils::raiseErrorf(ZUtils::kInvalidData, drawLogCategory(),
                                   "MultiVertexArray::setComponent %d multiple times", int(slot));
    // The step rate starts at 1, replacing one set while the slot was empty. Cached counts are
    // dropped because the new array may belong to a kind already counted.
    mSlots[slot] = Slot{own, kind, 1};
    mVertexCounts.clear();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLMultiVertexArray::getComponent(uint32_t slot, uint32_t& kind, VertexArray** array)
{
    *array = nullptr;
    if (!filled(slot)) {
        Z_LOG_ERROR("draw", "component %d isn't valid", int(slot));
        return ZUtils::kFailure;
    }
    // The kind is written only for a filled slot; the array goes out with a reference of its own
    // that the caller releases.
    kind = mSlots[slot].kind;
    *array = ZUtils::Ptr<VertexArray>(mSlots[slot].array.get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLMultiVertexArray::setField(uint32_t usage, uint32_t usageIndex, uint32_t slot, uint32_t value,
                                             uint32_t sourceIndex)
{
    const OGLVertexArray::Component* component =
        filled(slot) ? mSlots[slot].array->component(usage, sourceIndex) : nullptr;
    if (!component)
        return ZUtils::raiseError(ZUtils::kInvalidData, "MultiVertexArray::setField called without that component",
                                  drawLogCategory());
    // The component is copied, so an unskinned array needs no lookup when drawn. Repeating a
    // usage, index and slot adds another entry, and getField keeps answering with the first.
    mFields.push_back(Field{usage, usageIndex, slot, value, sourceIndex, *component});
    return ZUtils::kSuccess;
}

ZUtils::Result OGLMultiVertexArray::getField(uint32_t usage, uint32_t usageIndex, uint32_t slot, uint32_t& value,
                                             uint32_t& sourceIndex)
{
    for (const Field& field : mFields) {
        if (field.usage == usage && field.usageIndex == usageIndex && field.slot == slot) {
            value = field.value;
            sourceIndex = field.sourceIndex;
            return ZUtils::kSuccess;
        }
    }
    return ZUtils::raiseError(ZUtils::kInvalidData, "MultiVertexArray::getField failed", drawLogCategory());
}

ZUtils::Result OGLMultiVertexArray::setInstanceStepRate(uint32_t slot, uint32_t rate)
{
    if (slot >= mSlots.size())
        return ZUtils::kInvalidData;
    mSlots[slot].stepRate = rate;
    return ZUtils::kSuccess;
}

ZUtils::Result OGLMultiVertexArray::getInstanceStepRate(uint32_t slot, uint32_t& rate)
{
    if (slot >= mSlots.size())
        return ZUtils::kInvalidData;
    rate = mSlots[slot].stepRate;
    return ZUtils::kSuccess;
}

// The slot must be filled: pointAttribute and draw test that before a field gets here.
OGLVertexArray* OGLMultiVertexArray::drawnArray(uint32_t slot)
{
    return mSlots[slot].array->arrayToDraw();
}

const OGLVertexArray::Component* OGLMultiVertexArray::drawnComponent(const Field& field)
{
    // A skinned array is drawn through its derived array, whose components are found
    // by usage again.
    OGLVertexArray* array = drawnArray(field.slot);
    // The lookup in a derived array may give null, which both callers take as nothing to bind.
    return array == mSlots[field.slot].array.get() ? &field.component
                                                   : array->component(field.component.usage, field.sourceIndex);
}

bool OGLMultiVertexArray::pointAttribute(GLuint location, uint32_t usage, uint32_t usageIndex, bool on)
{
    for (const Field& field : mFields) {
        if (field.usage != usage || field.usageIndex != usageIndex || !filled(field.slot) ||
            mSlots[field.slot].stepRate > 1)
            continue;
        const OGLVertexArray::Component* component = drawnComponent(field);
        if (!component)
            return false;
        drawnArray(field.slot)->pointAttributeAt(location, *component, on);
        return true;
    }
    return false;
}

void OGLMultiVertexArray::bindField(const Field& field, bool on)
{
    OGLVertexArray* array = drawnArray(field.slot);
    if (on) {
        const OGLVertexArray::Component* component = drawnComponent(field);
        if (!component)
            return;
        array->pointStream(*component, field.usage, field.usageIndex);
    }
    OGLVertexArray::enableStream(field.usage, field.usageIndex, on);
    // GL leaves the current colour undefined after drawing with a colour array enabled, so the
    // device has to hear of it.
    if (!on && field.usage == kSemanticColor && device())
        device()->colorStreamUnbound();
}

void OGLMultiVertexArray::applyInstance(const std::vector<const Field*>& fields, uint32_t instance)
{
    for (const Field* field : fields) {
        if (field->usage != kSemanticTexture) {
            Z_LOG_ERROR("draw", "only texture coordinates are supported for instancing data");
            continue;
        }
        float values[4] = {};
        // Relies on kFieldVec4f being the last float type, which lets the default case below stand
        // for four floats. A bad field is skipped and the others still apply.
        if (field->component.type > kFieldVec4f ||
            !mSlots[field->slot].array->readRecord(field->component, instance, values)) {
            Z_LOG_ERROR("draw", "only float types supported for instancing");
            continue;
        }
        // Usage index 2 gives GL_TEXTURE0 + 2, which is GL_TEXTURE2.
        const GLenum unit = GL_TEXTURE0 + field->usageIndex;
        switch (field->component.type) {
        case kFieldFloat:
            gl.glMultiTexCoord1fv(unit, values);
            break;
        case kFieldVec2f:
            gl.glMultiTexCoord2fv(unit, values);
            break;
        case kFieldVec3f:
            gl.glMultiTexCoord3fv(unit, values);
            break;
        default:
            gl.glMultiTexCoord4fv(unit, values);
            break;
        }
    }
}

} // namespace ZDraw
