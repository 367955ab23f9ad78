/*
 * Builds a fixed-function shader that puts the given colour in the emissive and specular terms, or
 * returns null if either render class cannot be made.
 */
#include "DiagramShader.h"

#include "zrender/ShaderInstances.h"

namespace ZStudio {

ZUtils::Ptr<ZRender::Shader> createDiagramShader(const ZMath::Vec4f& colour)
{
    ZRender::CSimpleShader shader;
    ZUtils::Ptr<ZRender::ShaderClass> fixedFunction(ZRender::CFixedFunctionClass::kCLSID);
    if (!shader || !fixedFunction)
        return nullptr;
    shader->setShaderClass(fixedFunction.get());
    // Diffuse and ambient are black and add no colour; diffuse still carries the caller's alpha.
    shader->setDiffuseColor(ZMath::Vec4f(0.0f, 0.0f, 0.0f, colour.w));
    shader->setAmbientColor(ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
    shader->setEmissiveColor(colour);
    shader->setSpecularColor(colour);
    shader->setShininess(5.0f);
    return ZUtils::Ptr<ZRender::Shader>(shader.get());
}

} // namespace ZStudio
