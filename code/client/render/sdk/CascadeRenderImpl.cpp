#include "CascadeRenderImpl.h"

#include "planet/FixedSymbols.h"
#include "zio/StoredVersion.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

using ZUtils::internSymbol;

uint32_t lookup(const char* name)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->lookup(name) : 0;
}

// The opaque render's states are fixed symbols of the application.
ZRender::CascadeStates opaqueStates()
{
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

constexpr uint32_t kVersion = 1;

} // namespace

CascadeRenderImpl::CascadeRenderImpl(ZUtils::Unknown* outer) : CascadeRenderFrame(outer, opaqueStates(), -0.005f) {}

void CascadeRenderImpl::createDefaults()
{
    findDefaults("shadowmap-cast-render", "cascadeLightMatrix");
}

void CascadeRenderImpl::declareAttributes()
{
    declareCascadeAttributes("cascadeSlices", "maxDistance");
}

ZUtils::Result CascadeRenderImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    return countAttributeChanged(id, slot, attribute, lookup("cascadeSlices"));
}

ZUtils::Result CascadeRenderImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, kHVCascadeRenderClass, kVersion);
}

TransparentCascadeRenderImpl::TransparentCascadeRenderImpl(ZUtils::Unknown* outer)
    : CascadeRenderFrame(outer, transparentStates(), -0.0001f)
{}

void TransparentCascadeRenderImpl::createDefaults()
{
    findDefaults("transparent-shadowmap-cast-render", "transparentCascadeLightMatrix");
}

void TransparentCascadeRenderImpl::declareAttributes()
{
    declareCascadeAttributes("transparentCascadeSlices", "transparentMaxDistance");
}

ZUtils::Result TransparentCascadeRenderImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    return countAttributeChanged(id, slot, attribute, lookup("transparentCascadeSlices"));
}

ZUtils::Result TransparentCascadeRenderImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, kHVTransparentCascadeRenderClass, kVersion);
}

} // namespace HV
