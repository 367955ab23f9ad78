// A console draw device for the tests of the render layer's console classes: the draw
// contract answered by a null device inside (ForwardingRenderer), and the console's own
// operations (ZDraw::WiiRenderer) recording what they are asked: the programs and TEV
// stages made and every call they received, as lines of text in call order.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zdraw/WiiRenderer.h"
#include "zdrawnull/ForwardingRenderer.h"

namespace ShaderTest {

using namespace ZDraw;

// Calls as lines: "bool <id>[<index>]=<value>", "int ...", "float ...",
// "vec4b ...=<x>,<y>,<z>,<w>", "matrix ...=<m[3].x>,<m[3].y>,<m[3].z>" (the last row),
// "stage <index>=<stage number>", "sampler <name>=<entry>".
using CallLog = std::vector<std::string>;

class ConsoleTevStage final : public ZUtils::Implement<WiiTevStage> {
public:
    ConsoleTevStage(Renderer* device, bool indirect, uint32_t number)
        : device(device), indirect(indirect), number(number)
    {}
    ZUtils::Result getRenderer(Renderer** out) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, bool value) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) override;

    Renderer* device;
    const bool indirect;
    const uint32_t number; // the order in which the device made its stages, from 0
    CallLog calls;
};

class ConsoleProgram final : public ZUtils::Implement<WiiProgram> {
public:
    explicit ConsoleProgram(Renderer* device) : device(device) {}
    ZUtils::Result getRenderer(Renderer** out) override;
    ZUtils::Result reservedProgramOperation(uint32_t, uint32_t, uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setSamplerEntry(const char* name, uint32_t entry) override;
    ZUtils::Result logDisassembly() override { return ZUtils::kSuccess; }
    ZUtils::Result setTevStage(uint32_t index, WiiTevStage* stage) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, bool value) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, int32_t value) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, const Vec4b& value) override;
    ZUtils::Result setState(uint32_t id, uint32_t index, const Matrix4f& value) override;

    Renderer* device;
    CallLog calls;
};

// What the console device was asked for a render texture.
struct RenderTextureRequest {
    uint8_t component;
    uint32_t width;
    uint32_t height;
    uint32_t levels;

    bool operator==(const RenderTextureRequest&) const = default;
};

// A sampler of the null device inside that names the console as the device that made
// it, as a console's own samplers do (such samplers cannot be bound through the null
// device).
class ConsoleSampler final : public ZUtils::Implement<Sampler> {
public:
    ConsoleSampler(Renderer* device, Sampler* inner) : device(device), inner(inner) {}
    ZUtils::Result getRenderer(Renderer** out) override;
    ZUtils::Result setTexture(TextureBase* texture) override { return inner->setTexture(texture); }
    ZUtils::Result getTexture(TextureBase** texture) override { return inner->getTexture(texture); }
    ZUtils::Result setFilter(uint32_t minification, uint32_t magnification) override
    {
        return inner->setFilter(minification, magnification);
    }
    ZUtils::Result getFilter(uint32_t& minification, uint32_t& magnification) override
    {
        return inner->getFilter(minification, magnification);
    }
    ZUtils::Result setMaxAnisotropy(uint32_t anisotropy) override { return inner->setMaxAnisotropy(anisotropy); }
    uint32_t getMaxAnisotropy() override { return inner->getMaxAnisotropy(); }
    ZUtils::Result setAddressMode(uint32_t u, uint32_t v, uint32_t w) override
    {
        return inner->setAddressMode(u, v, w);
    }
    ZUtils::Result getAddressMode(uint32_t& u, uint32_t& v, uint32_t& w) override
    {
        return inner->getAddressMode(u, v, w);
    }
    ZUtils::Result setBorderColor(float red, float green, float blue, float alpha) override
    {
        return inner->setBorderColor(red, green, blue, alpha);
    }
    ZUtils::Result getBorderColor(float& red, float& green, float& blue, float& alpha) override
    {
        return inner->getBorderColor(red, green, blue, alpha);
    }

    Renderer* device;
    ZUtils::Ptr<Sampler> inner;
};

class ConsoleDevice final : public ForwardingRenderer<WiiRenderer> {
public:
    explicit ConsoleDevice(Renderer* inner = nullptr) : ForwardingRenderer(inner) {}

    ZUtils::Result createSampler(Sampler** sampler) override;

    // Made for createShader with WiiProgram's id, and by createResource.
    ZUtils::Result createResource(const ZUtils::UUID& id, void** resource) override;
    ZUtils::Result createTevStage(WiiTevStage** stage) override;
    ZUtils::Result createIndirectTevStage(WiiTevStage** stage) override;
    ZUtils::Result createRenderTexture(PixelFormat* format, uint8_t component, uint32_t width, uint32_t height,
                                       uint32_t levels, RenderTexture** texture) override;
    // Adds `lightViewShift` to the matrix's last row (and records the front face).
    ZUtils::Result convertLightViewMatrix(Matrix4f& matrix, uint32_t frontFace) override;

    // Settings and records of the test.
    bool refusePrograms = false;
    // Samplers are ConsoleSamplers, which name this device.
    bool ownSamplers = false;
    ZMath::Vec4f lightViewShift{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<ZUtils::Ptr<ConsoleProgram>> programs;
    std::vector<ZUtils::Ptr<ConsoleTevStage>> stages;
    std::vector<RenderTextureRequest> renderTextures;
    std::vector<uint32_t> convertedFrontFaces;

    ZUtils::Result createShader(const ZUtils::UUID& id, void** shader) override;
};

} // namespace ShaderTest
