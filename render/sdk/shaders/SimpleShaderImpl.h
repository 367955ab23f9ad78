// The simple shader (class "ZRender::CSimpleShader"): the shared shader-instance core,
// a flags word and a surface description turned into the states of its state block
// (colours and shininess live in the block itself). Stored as version 2.
#pragma once

#include <stdint.h>

#include "CoreShaderInstance.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zrender/ShaderInstances.h"
#include "zutils/Implement.h"

namespace ZRender {

// Setters change the flags word, the state block or the core's textures, and those that affect
// blending or depth set kStatesDirty. beginPhase and a writing persist then call buildStates, so
// the block is brought up to date just before it is used. The base core holds the block and the
// texture entries.
class SimpleShaderImpl final
    : public CoreShaderInstance<ZUtils::ImplementAggregatable<SimpleShader, ZIO::Persistent>, SimpleShader> {
public:
    // The highest version persist accepts; lower ones are let through and passed on to the core.
    static constexpr uint32_t kVersion = 2;

    // Flag bits.
    static constexpr uint32_t kDepthWrite = 0x1;
    // The whole word is stored by persist, so these bit values are part of the stored form and
    // must not be renumbered or reused.
    static constexpr uint32_t kDepthTest = 0x2;
    static constexpr uint32_t kAdditive = 0x8;
    // Set by updateAlphaMask when the map's texels call for blending or a mask. Together with
    // kMapOpaque it spares alphaDecision from asking the map's format.
    static constexpr uint32_t kMapAlpha = 0x10;
    // Set by hand through setAlphaMask or by the analysis. It takes effect only when alphaDecision
    // finds alpha.
    static constexpr uint32_t kAlphaMask = 0x20;
    static constexpr uint32_t kVertexAlpha = 0x40;
    // Set by buildStates when it clears kDepthWrite for a blended map, which records that the
    // build turned the switch off.
    static constexpr uint32_t kDepthWriteBlended = 0x80;
    static constexpr uint32_t kVertexColor = 0x100;
    // The alpha decision of the last build, kept for the comparison in onLoaded.
    static constexpr uint32_t kBuiltWithAlpha = 0x200;
    static constexpr uint32_t kMapOpaque = 0x400;
    // Asks for a rebuild. It shares the word with the stored switches, so reading a stored shader
    // overwrites it as well.
    static constexpr uint32_t kStatesDirty = 0x8000;

    explicit SimpleShaderImpl(ZUtils::Unknown* outer);

    ZUtils::Result beginPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra, uint32_t phase,
                              ZDraw::Shader** drawShader, ZUtils::Unknown** phaseState, bool& rebuilt) override;

    ZUtils::Result setDiffuseColor(const ZDraw::Vec4f& color) override;
    ZUtils::Result setAmbientColor(const ZDraw::Vec4f& color) override { return setColor(kAmbient, color); }
    ZUtils::Result setSpecularColor(const ZDraw::Vec4f& color) override { return setColor(kSpecular, color); }
    ZUtils::Result setEmissiveColor(const ZDraw::Vec4f& color) override { return setColor(kEmissive, color); }
    ZUtils::Result setShininess(float shininess) override;
    ZUtils::Result setDiffuseMap(Texture* texture) override { return setMap(kDiffuseMap, texture); }
    ZUtils::Result setSpecularMap(Texture* texture) override { return setMap(kSpecularMap, texture); }
    ZUtils::Result setNormalMap(Texture* texture) override;
    ZUtils::Result setAdditiveBlend(bool on) override { return setFlag(kAdditive, on); }
    ZUtils::Result setAlphaMask(bool on) override { return setFlag(kAlphaMask, on); }
    // Reads the map's pixels, which beginPhase does not do by itself: until this is called, the
    // map's format decides about alpha.
    ZUtils::Result updateAlphaMask() override;
    ZUtils::Result getDiffuseColor(ZDraw::Vec4f& color) override { return getColor(kDiffuse, color); }
    ZUtils::Result getAmbientColor(ZDraw::Vec4f& color) override { return getColor(kAmbient, color); }
    ZUtils::Result getSpecularColor(ZDraw::Vec4f& color) override { return getColor(kSpecular, color); }
    ZUtils::Result getEmissiveColor(ZDraw::Vec4f& color) override { return getColor(kEmissive, color); }
    float getShininess() override;
    ZUtils::Result getDiffuseMap(Texture** out) override { return getMap(kDiffuseMap, out); }
    ZUtils::Result getSpecularMap(Texture** out) override { return getMap(kSpecularMap, out); }
    ZUtils::Result getNormalMap(Texture** out) override;
    bool getAdditiveBlend() override { return (mFlags & kAdditive) != 0; }
    // Also true when updateAlphaMask found a mask, not just after setAlphaMask(true).
    bool getAlphaMask() override { return (mFlags & kAlphaMask) != 0; }
    ZUtils::Result setVertexAlpha(bool on) override { return setFlag(kVertexAlpha, on); }
    bool getVertexAlpha() override { return (mFlags & kVertexAlpha) != 0; }
    ZUtils::Result setVertexColor(bool on) override { return setFlag(kVertexColor, on); }
    bool getVertexColor() override { return (mFlags & kVertexColor) != 0; }
    ZUtils::Result setDepthWrite(bool on) override { return setFlag(kDepthWrite, on); }
    // Reports the flag as the last build left it, so it can be false after a blended build
    // although setDepthWrite(false) was not called.
    bool getDepthWrite() override { return (mFlags & kDepthWrite) != 0; }
    ZUtils::Result setDepthTest(bool on) override { return setFlag(kDepthTest, on); }
    bool getDepthTest() override { return (mFlags & kDepthTest) != 0; }
    bool isTransparent() override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSimpleShader::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // The flags word (for tests of the state build).
    uint32_t flags() const { return mFlags; }

private:
    // Keys of the texture entries in the core. The normal map has no constant here; its key comes
    // from symbolOf("normalMap") at run time.
    static constexpr uint32_t kDiffuseMap = 0x25000;
    static constexpr uint32_t kSpecularMap = 0x25001;
    // Keys under which the colours live in the state block. setColor, getColor and buildStates
    // must use the same ones, or a rebuild would lose the colour.
    static constexpr uint32_t kEmissive = 0x20038;
    static constexpr uint32_t kAmbient = 0x20039;
    static constexpr uint32_t kDiffuse = 0x2003A;
    static constexpr uint32_t kSpecular = 0x2003C;

    ZUtils::Result setColor(uint32_t state, const ZDraw::Vec4f& color);
    ZUtils::Result getColor(uint32_t state, ZDraw::Vec4f& color);
    // Shared by the three map setters, so that each of them also requests a rebuild.
    ZUtils::Result setMap(uint32_t entry, Texture* texture);
    ZUtils::Result getMap(uint32_t entry, Texture** out);
    ZUtils::Result setFlag(uint32_t bit, bool on);
    void changed();
    // Makes the state block with the default surface when there is none.
    StateBlock* states();
    // Whether the drawing uses alpha: the map's analysis, else its format. The diffuse
    // entry (and on request the specular one) is made empty when missing.
    bool alphaDecision(bool makeSpecularEntry);
    // Empties and refills the whole block: a state set there directly, other than the four colours
    // and the shininess, does not survive.
    void buildStates();

    // Starts as 0x8003: depth test and depth write on, and dirty, so the first beginPhase builds
    // the states.
    uint32_t mFlags = kStatesDirty | kDepthTest | kDepthWrite;
};

} // namespace ZRender
