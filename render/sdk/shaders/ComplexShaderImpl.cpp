// What is where: the per-drawing state; phases and drawing by pass; passes; the stored
// form.
#include "ComplexShaderImpl.h"

#include <algorithm>

#include "RenderLog.h"
#include "ShaderSupport.h"
#include "StoredForms.h"
#include "zrender/RenderContext.h"

namespace ZRender {

namespace {

// The phase states of one drawing, one slot per pass.
class ComplexShaderState : public ZUtils::Unknown {
public:
    // The interface id is what lets query tell this state from a state of another kind left in the
    // caller's slot; beginPhase and endPhase both depend on that test.
    Z_INTERFACE(ComplexShaderState, ZUtils::Unknown, "{3E8A1F62-7C4D-4B90-9E15-6A2D8C0B4F71}");

    // Indexed like mPasses, not by phase number. It grows on demand in beginPhase, so it may be
    // shorter than the pass list, and a slot stays null until its pass's shader stores a state
    // there.
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> slots;
};

class ComplexShaderStateImpl final : public ZUtils::Implement<ComplexShaderState> {};

} // namespace

// The sort key is taken once and is const, so getSortKey gives the same answer for the life of the
// object, whatever passes are added.
ComplexShaderImpl::ComplexShaderImpl(ZUtils::Unknown* outer) : FixedFunctionFields(outer), mSortKey(nextShaderSortKey())
{}

// Adds the phase of each pass that has a shader to the caller's collector, or to a new one when
// the caller has none. A pass with only a required renderable queues it but reports no phase, as
// there is nothing to draw for it here.
ZUtils::Result ComplexShaderImpl::getPhases(RenderContext* context, ZDraw::Renderer*, ZUtils::Unknown*,
                                            ZUtils::UInt32Collector** collector)
{
    ZUtils::Ptr<ZUtils::UInt32Collector> phases;
    if (*collector) {
        if (ZUtils::failed(phases.query(*collector)))
            return ZUtils::raiseError(ZUtils::kInvalidData, "Existing enumerator unusable", renderCategory().id());
    } else {
        CPhaseCollector made;
        if (!made)
            return ZUtils::lastError();
        phases = made.get();
    }
    for (Pass& pass : mPasses) {
        // Without a context nothing can be queued, but the phases are still collected. The result
        // of queueing is ignored, so one renderable that cannot be queued does not stop the
        // remaining passes.
        if (pass.required && context) {
            ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
            context->queueRenderable(pass.required.get(), pass.phase, 0, nullptr, 1, 1);
        }
        if (pass.shader)
            phases->add(1, &pass.phase);
    }
    // Only a collector made here is handed over, together with its reference; one the caller
    // brought is already in place.
    if (!*collector)
        *collector = phases.detach();
    return ZUtils::kSuccess;
}

// An exact phase match wins over the fallback for phase 0. With a shader at phase 5 and a pass
// without one at phase 9, phase 5 and phase 0 both give index 0, while phase 9 gives 2, the pass
// count. With two shaders, phase 0 matches only a pass stored as phase 0.
size_t ComplexShaderImpl::selectPass(uint32_t phase) const
{
    auto drawing = [](const Pass& pass) { return static_cast<bool>(pass.shader); };
    for (size_t i = 0; i < mPasses.size(); ++i)
        if (mPasses[i].shader && mPasses[i].phase == phase)
            return i;
    if (phase == 0 && std::count_if(mPasses.begin(), mPasses.end(), drawing) == 1)
        return static_cast<size_t>(std::find_if(mPasses.begin(), mPasses.end(), drawing) - mPasses.begin());
    return mPasses.size();
}

ZUtils::Result ComplexShaderImpl::beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                             uint32_t phase, ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState,
                                             bool& rebuilt)
{
    rebuilt = false;
    if (!phaseState)
        return ZUtils::kInvalidData;
    ComplexShaderState* state = nullptr;
    ZUtils::Ptr<ComplexShaderState> held;
    if (*phaseState && ZUtils::succeeded(held.query(*phaseState)))
        state = held.get();
    // The caller's slot is empty or holds a foreign state: that one is released and the new
    // state's reference moves into the slot. The raw pointer stays valid because the slot now owns
    // the object.
    if (!state) {
        auto made = ZUtils::make<ComplexShaderStateImpl>();
        if (*phaseState)
            (*phaseState)->release();
        state = made.get();
        *phaseState = static_cast<ZUtils::Unknown*>(made.detach());
    }
    const size_t selected = selectPass(phase);
    if (selected == mPasses.size())
        return ZUtils::kFalse;
    // Resizing comes before the reference to the slot is taken, since growing the vector would
    // leave that reference dangling.
    if (state->slots.size() < mPasses.size())
        state->slots.resize(mPasses.size());
    ZUtils::Ptr<ZUtils::Unknown>& slot = state->slots[selected];
    // The pass's shader may release and replace the state it is given, so the slot gives up its
    // reference for the call and takes back whatever is left, also on failure. The shader is asked
    // for its own phase 0, not for the phase of the pass.
    ZUtils::Unknown* passState = slot.detach();
    ZUtils::Result result =
        mPasses[selected].shader->beginPhase(context, device, extra, 0, drawShader, &passState, rebuilt);
    slot.attach(passState);
    return result;
}

// Ends the drawing of the pass that began it, so that what its shader changed (the
// states a shader instance applied) is undone.
ZUtils::Result ComplexShaderImpl::endPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                           uint32_t phase, ZUtils::Unknown* phaseState)
{
    const size_t selected = selectPass(phase);
    ZUtils::Ptr<ComplexShaderState> state;
    // Nothing is undone when no pass draws the phase or when beginPhase never made a slot for it;
    // that counts as success.
    if (selected == mPasses.size() || !phaseState || ZUtils::failed(state.query(phaseState)) ||
        selected >= state->slots.size())
        return ZUtils::kSuccess;
    mPasses[selected].shader->endPhase(context, device, extra, 0, state->slots[selected].get());
    return ZUtils::kSuccess;
}

// The search finds the first pass whose phase is not lower, which keeps the list ascending. With
// phases 1 and 4, adding 3 inserts between them and adding 9 appends; adding 4 again keeps the
// pass and shader already there.
ZUtils::Result ComplexShaderImpl::addPass(uint32_t phase, Shader* shader)
{
    auto place = std::find_if(mPasses.begin(), mPasses.end(), [phase](const Pass& p) { return p.phase >= phase; });
    if (place == mPasses.end() || place->phase != phase) {
        Pass pass;
        pass.phase = phase;
        pass.shader = shader;
        mPasses.insert(place, std::move(pass));
    }
    markModified(static_cast<ComplexShader*>(this));
    return ZUtils::kSuccess;
}

// The pass must have been added first. A null renderable clears the requirement, and getPhases
// then queues nothing for the pass.
ZUtils::Result ComplexShaderImpl::setRequirement(uint32_t phase, Renderable* renderable)
{
    auto pass = std::find_if(mPasses.begin(), mPasses.end(), [phase](const Pass& p) { return p.phase == phase; });
    if (pass == mPasses.end())
        return ZUtils::raiseError(ZUtils::kInvalidData, "Phase not found", renderCategory().id());
    pass->required = renderable;
    markModified(static_cast<ComplexShader*>(this));
    return ZUtils::kSuccess;
}

// On success the caller receives a reference of its own, or null when the pass has no requirement.
// For an unknown phase the output is left untouched.
ZUtils::Result ComplexShaderImpl::getRequirement(uint32_t phase, Renderable** out)
{
    auto pass = std::find_if(mPasses.begin(), mPasses.end(), [phase](const Pass& p) { return p.phase == phase; });
    if (pass == mPasses.end())
        return ZUtils::kFailure;
    *out = ZUtils::Ptr<Renderable>(pass->required).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ComplexShaderImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    return ZIO::codeListGroup(codec, "passes", mPasses, [version](ZIO::Codec* c, Pass& pass) {
        ZUtils::Result r = c->codeUInt32("phase", &pass.phase);
        if (ZUtils::succeeded(r))
            r = codeObjectField(c, "shader", pass.shader, 1);
        // Version 1 has no "reqd" field, so it must not be asked for there; the requirement then
        // stays as it was, null in a new pass.
        if (ZUtils::succeeded(r) && version != 1)
            r = codeObjectField(c, "reqd", pass.required, 1);
        return r;
    });
}

} // namespace ZRender
