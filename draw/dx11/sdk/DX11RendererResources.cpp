// The device's creation of vertex arrays, models, samplers and textures.
#include "DX11Model.h"
#include "DX11RendererImpl.h"
#include "DX11Sampler.h"
#include "DX11VertexArray.h"

namespace ZDraw {

ZUtils::Result DX11RendererImpl::createVertexArray(uint32_t usage, VertexArray** array) {
    *array = ZUtils::make<DX11VertexArray>(this, usage).detach();
    return *array != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

ZUtils::Result DX11RendererImpl::createModel(uint32_t usage, uint32_t primitiveType, bool indexed,
                                             VertexArray* vertices, Model** model) {
    *model = nullptr;
    auto* own = asOwn<DX11VertexArray, DX11VertexArrayIdentity>(vertices);
    if (own == nullptr) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::createModel called with foreign vertex array",
                                  drawLogCategory());
    }
    // A primitive type without a Direct3D topology could only make draws that fail.
    if (!DX11Model::knownPrimitiveType(primitiveType)) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::createModel called with unknown primitive type",
                                  drawLogCategory());
    }
    *model = ZUtils::make<DX11Model>(this, usage, primitiveType, indexed, own).detach();
    return *model != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

ZUtils::Result DX11RendererImpl::createSampler(Sampler** sampler) {
    *sampler = ZUtils::make<DX11Sampler>(this).detach();
    return *sampler != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

} // namespace ZDraw
