// Shader instances that bind a shader class to one object's states and textures:
//
// - RawShader: a state block and a texture per sampler entry, chosen by whoever builds
//   it. An entry without a texture is drawn with a one-texel white texture.
// - SimpleShader: a surface of four colours, a shininess, diffuse, specular and normal
//   maps and a few switches, turned into the states of its state block.
// - UIShader: two-dimensional drawing with one texture, a blend mode and depth testing.
//
//     ZRender::CSimpleShader rock;
//     rock->setShaderClass(fixedFunction);
//     rock->setDiffuseColor(ZDraw::Vec4f(0.5f, 0.4f, 0.3f, 1.0f));
//     rock->setDiffuseMap(rockTexture);
//     rock->updateAlphaMask();          // looks for transparent texels in the map
#pragma once

#include <stdint.h>

#include "zdraw/DrawTypes.h"
#include "zrender/Shader.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"

namespace ZRender {

class StateBlock;
class Texture;

class RawShader : public ShaderInstance {
public:
    Z_INTERFACE(RawShader, ShaderInstance, "{7E5351D2-9976-11DA-8F00-000FEAE922AD}");

    virtual ZUtils::Result setStateBlock(StateBlock* block) = 0;
    virtual ZUtils::Result getStateBlock(StateBlock** out) = 0;
    // Every sampler entry, in ascending order, also those without a texture.
    virtual ZUtils::Result getTextureEntries(ZUtils::SymbolIDCollector** out) = 0;
    // Null keeps the entry, empty.
    virtual ZUtils::Result setTexture(uint32_t entry, Texture* texture) = 0;
    // kFailure for an entry without a texture; "No such entry ..." for an unknown one.
    virtual ZUtils::Result getTexture(uint32_t entry, Texture** out) = 0;
};

class SimpleShader : public ShaderInstance {
public:
    Z_INTERFACE(SimpleShader, ShaderInstance, "{B4B15300-DE1C-11D7-9C53-0050DADF7A2A}");

    virtual ZUtils::Result setDiffuseColor(const ZDraw::Vec4f& color) = 0;
    virtual ZUtils::Result setAmbientColor(const ZDraw::Vec4f& color) = 0;
    virtual ZUtils::Result setSpecularColor(const ZDraw::Vec4f& color) = 0;
    virtual ZUtils::Result setEmissiveColor(const ZDraw::Vec4f& color) = 0;
    virtual ZUtils::Result setShininess(float shininess) = 0;
    virtual ZUtils::Result setDiffuseMap(Texture* texture) = 0;
    virtual ZUtils::Result setSpecularMap(Texture* texture) = 0;
    virtual ZUtils::Result setNormalMap(Texture* texture) = 0;
    virtual ZUtils::Result setAdditiveBlend(bool on) = 0;
    virtual ZUtils::Result setAlphaMask(bool on) = 0;
    // Reads the diffuse map's first level and notes whether it has transparent texels.
    virtual ZUtils::Result updateAlphaMask() = 0;
    virtual ZUtils::Result getDiffuseColor(ZDraw::Vec4f& color) = 0;
    virtual ZUtils::Result getAmbientColor(ZDraw::Vec4f& color) = 0;
    virtual ZUtils::Result getSpecularColor(ZDraw::Vec4f& color) = 0;
    virtual ZUtils::Result getEmissiveColor(ZDraw::Vec4f& color) = 0;
    virtual float getShininess() = 0;
    virtual ZUtils::Result getDiffuseMap(Texture** out) = 0;
    virtual ZUtils::Result getSpecularMap(Texture** out) = 0;
    virtual ZUtils::Result getNormalMap(Texture** out) = 0;
    virtual bool getAdditiveBlend() = 0;
    virtual bool getAlphaMask() = 0;
    virtual ZUtils::Result setVertexAlpha(bool on) = 0;
    virtual bool getVertexAlpha() = 0;
    virtual ZUtils::Result setVertexColor(bool on) = 0;
    virtual bool getVertexColor() = 0;
    virtual ZUtils::Result setDepthWrite(bool on) = 0;
    virtual bool getDepthWrite() = 0;
    virtual ZUtils::Result setDepthTest(bool on) = 0;
    virtual bool getDepthTest() = 0;
    virtual bool isTransparent() = 0;
};

class UIShader : public ShaderInstance {
public:
    Z_INTERFACE(UIShader, ShaderInstance, "{A1707E6C-FACC-11DA-8F00-000FEAE922AD}");

    virtual ZUtils::Result setTexture(Texture* texture) = 0;
    virtual ZUtils::Result getTexture(Texture** out) = 0;
    // 0 plain, 1 alpha blending, 2 additive blending, 3 alpha test.
    virtual ZUtils::Result setMode(uint32_t mode) = 0;
    virtual uint32_t getMode() = 0;
    virtual ZUtils::Result setDepthTest(bool on) = 0;
    virtual bool getDepthTest() = 0;
};

class CRawShader : public ZUtils::Ptr<RawShader> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{FD45C3D2-9979-11DA-8F00-000FEAE922AD}");
    CRawShader() : Ptr(kCLSID) {}
};

class CSimpleShader : public ZUtils::Ptr<SimpleShader> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{EAFCB480-DE1C-11D7-9C53-0050DADF7A2A}");
    CSimpleShader() : Ptr(kCLSID) {}
};

class CUIShader : public ZUtils::Ptr<UIShader> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{E31D1F38-FAE4-11DA-8F00-000FEAE922AD}");
    CUIShader() : Ptr(kCLSID) {}
};

} // namespace ZRender
