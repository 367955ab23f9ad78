#include "DiagramShader.h"

#include "zrender/ShaderInstances.h"

namespace ZStudio {

namespace {

// The render library's fixed-function shader class.
constexpr ZUtils::UUID kFixedFunctionClass = ZUtils::UUID::literal("{B0273A76-9407-11DA-8F00-000FEAE922AD}");

} // namespace

ZUtils::Ptr<ZRender::Shader> createDiagramShader(const ZMath::Vec4f& colour)
{
    ZRender::CSimpleShader shader;
    ZUtils::Ptr<ZRender::ShaderClass> fixedFunction(kFixedFunctionClass);
    if (!shader || !fixedFunction)
        return nullptr;
    shader->setShaderClass(fixedFunction.get());
    shader->setDiffuseColor(ZMath::Vec4f(0.0f, 0.0f, 0.0f, colour.w));
    shader->setAmbientColor(ZMath::Vec4f(0.0f, 0.0f, 0.0f, 1.0f));
    shader->setEmissiveColor(colour);
    shader->setSpecularColor(colour);
    shader->setShininess(5.0f);
    return ZUtils::Ptr<ZRender::Shader>(shader.get());
}

} // namespace ZStudio
