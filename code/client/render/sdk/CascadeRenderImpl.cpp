/*
 * Supplies the data that separates the two cascade renders, whose behaviour lives in the shared
 * frame. Each constructor passes the frame a set of state ids and a record of names, class id and
 * depth bias.
 */
#include "CascadeRenderImpl.h"

#include "planet/FixedSymbols.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

using ZUtils::internSymbol;

// The opaque render's states are fixed symbols of the application.
ZRender::CascadeStates opaqueStates()
{
    // The ids are matched to the struct's members by position, so exchanging two of them would
    // publish one value under the other's state.
    return {internSymbol("lightViewMat"), internSymbol("lightViewAdjProjMat"),
            kShadowTextureState,          kShadowMapState,
            kCascadeSplitsState,          kShadowDepthBiasState,
            kCascadeSlicesState};
}

ZRender::CascadeStates transparentStates()
{
    return {internSymbol("transparentLightViewMat"), internSymbol("transparentLightViewAdjProjMat"),
            internSymbol("transparentShadowTex"),    internSymbol("transparentShadowMap"),
            internSymbol("transparentClipPlane"),    internSymbol("transparentHVZBias"),
            internSymbol("transparentCascadeSlices")};
}

} // namespace

// The strings in this record are also positional: cast pass, light-matrix provider, count
// attribute, distance attribute. The bias here is fifty times that of the transparent render.
CascadeRenderImpl::CascadeRenderImpl(ZUtils::Unknown* outer)
    : CascadeRenderFrame(outer, opaqueStates(),
                         {"shadowmap-cast-render", "cascadeLightMatrix", "cascadeSlices", "maxDistance",
                          kHVCascadeRenderClass, -0.005f})
{}

TransparentCascadeRenderImpl::TransparentCascadeRenderImpl(ZUtils::Unknown* outer)
    : CascadeRenderFrame(outer, transparentStates(),
                         {"transparent-shadowmap-cast-render", "transparentCascadeLightMatrix",
                          "transparentCascadeSlices", "transparentMaxDistance", kHVTransparentCascadeRenderClass,
                          -0.0001f})
{}

} // namespace HV
