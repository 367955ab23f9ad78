/*
 * Plays a console draw device for tests by writing down the calls it gets and leaving the
 * remaining work to the inner device. Programs and TEV stages turn their calls into text through
 * logState, which picks the valueText overload by the value's type. The device keeps a reference
 * to what it makes, so a test can read the logs after the code under test has let go. Programs,
 * stages and samplers hold the device as a plain pointer, so it must outlive their use of it.
 */
#include "ConsoleDevice.h"

#include <cstdio>

namespace ShaderTest {

namespace {

std::string valueText(bool value)
{
    return value ? "1" : "0";
}

std::string valueText(int32_t value)
{
    return std::to_string(value);
}

std::string valueText(const Vec4b& value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%u,%u,%u,%u", value.x, value.y, value.z, value.w);
    return text;
}

// The last row.
std::string valueText(const Matrix4f& value)
{
    char text[64];
    // %g drops trailing zeros and keeps six significant digits: a row of 1, 2.5, 0 is logged as
    // "1,2.5,0". The row's w is left out.
    std::snprintf(text, sizeof text, "%g,%g,%g", value[3].x, value[3].y, value[3].z);
    return text;
}

// Logs "<kind> <id>[<index>]=<value>".
template <class T>
ZUtils::Result logState(CallLog& calls, const char* kind, uint32_t id, uint32_t index, const T& value)
{
    char key[64];
    // Setting id 3 at index 0 to true gives "bool 3[0]=1". The kind is plain text from the caller
    // and has to fit the value's type.
    std::snprintf(key, sizeof key, "%s %u[%u]=", kind, id, index);
    calls.push_back(key + valueText(value));
    return ZUtils::kSuccess;
}

} // namespace

ZUtils::Result ConsoleTevStage::getRenderer(Renderer** out)
{
    return ZUtils::handOut(device, out);
}

ZUtils::Result ConsoleTevStage::setState(uint32_t id, uint32_t index, bool value)
{
    return logState(calls, "bool", id, index, value);
}

ZUtils::Result ConsoleTevStage::setState(uint32_t id, uint32_t index, int32_t value)
{
    return logState(calls, "int", id, index, value);
}

ZUtils::Result ConsoleProgram::getRenderer(Renderer** out)
{
    return ZUtils::handOut(device, out);
}

ZUtils::Result ConsoleProgram::setSamplerEntry(const char* name, uint32_t entry)
{
    calls.push_back(std::string("sampler ") + name + "=" + std::to_string(entry));
    return ZUtils::kSuccess;
}

ZUtils::Result ConsoleProgram::setTevStage(uint32_t index, WiiTevStage* stage)
{
    // The cast is unchecked and number is read at once, so the stage must be a non-null
    // ConsoleTevStage. "stage 0=2" means that slot 0 got the third stage the device made.
    calls.push_back("stage " + std::to_string(index) + "=" +
                    std::to_string(static_cast<ConsoleTevStage*>(stage)->number));
    return ZUtils::kSuccess;
}

ZUtils::Result ConsoleProgram::setState(uint32_t id, uint32_t index, bool value)
{
    return logState(calls, "bool", id, index, value);
}

ZUtils::Result ConsoleProgram::setState(uint32_t id, uint32_t index, int32_t value)
{
    return logState(calls, "int", id, index, value);
}

ZUtils::Result ConsoleProgram::setState(uint32_t id, uint32_t index, const Vec4b& value)
{
    return logState(calls, "vec4b", id, index, value);
}

ZUtils::Result ConsoleProgram::setState(uint32_t id, uint32_t index, const Matrix4f& value)
{
    return logState(calls, "matrix", id, index, value);
}

ZUtils::Result ConsoleDevice::createShader(const ZUtils::UUID& id, void** shader)
{
    // Program requests go through createResource, so refusePrograms works on both ways of asking.
    return id == WiiProgram::kIID ? createResource(id, shader) : mInner->createShader(id, shader);
}

ZUtils::Result ConsoleDevice::createResource(const ZUtils::UUID& id, void** resource)
{
    *resource = nullptr;
    if (id != WiiProgram::kIID || refusePrograms)
        return ZUtils::kFailure;
    auto program = ZUtils::make<ConsoleProgram>(this);
    // Listed before detach, which empties the local pointer: the list keeps one reference and the
    // caller gets the other. The cast to WiiProgram comes before the change to void*, so the
    // address is that of the interface asked for.
    programs.push_back(program);
    *resource = static_cast<WiiProgram*>(program.detach());
    return ZUtils::kSuccess;
}

ZUtils::Result ConsoleDevice::createTevStage(WiiTevStage** stage)
{
    // The size is read before the stage is added, so numbers start at 0. Indirect stages share the
    // list and the count: a plain stage followed by an indirect one get 0 and 1.
    auto made = ZUtils::make<ConsoleTevStage>(this, false, static_cast<uint32_t>(stages.size()));
    stages.push_back(made);
    *stage = made.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ConsoleDevice::createIndirectTevStage(WiiTevStage** stage)
{
    auto made = ZUtils::make<ConsoleTevStage>(this, true, static_cast<uint32_t>(stages.size()));
    stages.push_back(made);
    *stage = made.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ConsoleSampler::getRenderer(Renderer** out)
{
    // Names the console instead of the inner device, which is what samplerOfAnotherDevice
    // compares.
    return ZUtils::handOut(device, out);
}

ZUtils::Result ConsoleDevice::createSampler(Sampler** sampler)
{
    if (!ownSamplers)
        return mInner->createSampler(sampler);
    *sampler = nullptr;
    // The caller's pointer is already null, so it stays null if the inner device fails. The
    // wrapper holds its own reference to the inner sampler.
    ZUtils::Ptr<Sampler> inner;
    ZUtils::Result result = mInner->createSampler(inner.put());
    if (ZUtils::failed(result))
        return result;
    *sampler = ZUtils::make<ConsoleSampler>(this, inner.get()).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ConsoleDevice::createRenderTexture(PixelFormat* format, uint8_t component, uint32_t width,
                                                  uint32_t height, uint32_t levels, RenderTexture** texture)
{
    // Recorded before the inner device is asked, so failed requests are listed too. The component
    // goes no further than this record.
    renderTextures.push_back({component, width, height, levels});
    return mInner->createRenderTexture(format, width, height, levels, texture);
}

ZUtils::Result ConsoleDevice::convertLightViewMatrix(Matrix4f& matrix, uint32_t frontFace)
{
    convertedFrontFaces.push_back(frontFace);
    // Changes the caller's matrix in place: a last row of 1, 2, 3, 1 with a shift of 0, 0, 5, 0
    // becomes 1, 2, 8, 1. The default shift of zeros leaves the values alone.
    matrix[3] = matrix[3] + lightViewShift;
    return ZUtils::kSuccess;
}

} // namespace ShaderTest
