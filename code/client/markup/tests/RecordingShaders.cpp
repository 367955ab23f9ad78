/*
 * Stands in for the real shader classes and notes what a drawer had set at the moment of each
 * draw. The class hands out one RecordingShader, which appends a Draw to the class's own list and
 * then forwards the call. The shader holds a plain pointer to that list, so the class object must
 * outlive any drawing.
 */
#include "RecordingShaders.h"

#include "planet/FixedSymbols.h"
#include "zdrawstates/States.h"

namespace MarkupTest {

RecordingShader::RecordingShader(ZDraw::Renderer* device, std::vector<Draw>* draws)
    : ForwardingShader(device), mDevice(device), mDraws(draws)
{}

ZUtils::Result RecordingShader::addShaderState(uint32_t id, uint32_t index)
{
    ownStates.push_back(id);
    return mInner->addShaderState(id, index);
}

ZUtils::Result RecordingShader::renderModel(ZDraw::Model* model, uint32_t word)
{
    Draw draw;
    draw.model = model;
    // The drawers set the emissive colour on the shader and the other states on the device, so
    // each is read back from where it was set.
    mInner->getState(ZDraw::StateEmissiveColor, 0, draw.emissive);
    mDevice->getState(ZDraw::StateWorldMatrix, 0, draw.world);
    for (uint32_t i = 0; i < 8; ++i)
        mDevice->getState(HV::kHoopControlPointState, i, draw.points[i]);
    mDevice->getState(HV::kHoopFirstPointState, 0, draw.firstPoint);
    mDevice->getState(HV::kHoopCentreState, 0, draw.centre);
    mDevice->getState(ZDraw::StateUserBool, 0, draw.flag);
    mDevice->getState(HV::kHoopThicknessState, 0, draw.shape);
    mDevice->getState(HV::kPoleDirectionState, 0, draw.poleDirection);
    mDraws->push_back(draw);
    return mInner->renderModel(model, word);
}

ZUtils::Result RecordingShaderClass::getPhases(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                                               ZUtils::UInt32Collector** collector)
{
    // A collector passed in is added to; a new one is made only when there is none, and detach
    // leaves its reference with the caller.
    if (!*collector) {
        ZUtils::CUInt32Collector made;
        *collector = made.detach();
    }
    const uint32_t phase = 0x30000;
    return (*collector)->add(1, &phase);
}

ZUtils::Result RecordingShaderClass::beginPhase(ZRender::RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*,
                                                uint32_t, ZDraw::Shader** drawShader, ZUtils::Unknown**, bool& rebuilt)
{
    ++begun;
    // True only for the first phase begun, when the shader is about to be made.
    rebuilt = !shader;
    if (!shader)
        shader = ZUtils::make<RecordingShader>(device, &draws);
    *drawShader = ZUtils::Ptr<ZDraw::Shader>(shader.get()).detach();
    return ZUtils::kSuccess;
}

} // namespace MarkupTest
