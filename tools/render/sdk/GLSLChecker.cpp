/*
 * Compiles a program's vertex and pixel sources on an OpenGL device made on first need, and
 * returns the messages as one string. The check first asks for the device, then adds each source
 * with the program's macros, and links only when every source compiled and both stages are
 * present. The device and the memory of a failed attempt last from one check to the next until a
 * release clears both. An empty result therefore means either no errors or nothing checked.
 */
#include "GLSLChecker.h"

#include <stdio.h>

#include <vector>

#include "zdraw/GLSLProgram.h"
#include "zdrawopengl/OGLRenderer.h"
#include "zio/Media.h"
#include "zrender/ShaderPrograms.h"
#include "zutils/LogSite.h"

namespace ZRender {

namespace {

// The compiler's lines "0:<line>(<column>): <text>" (Mesa) or "0(<line>) : <text>"
// become "<source>:<line>: <text>"; other lines stay as they are.
std::string withSourceName(const std::string& log, const std::string& source)
{
    std::string result;
    size_t start = 0;
    while (start < log.size()) {
        size_t end = log.find('\n', start);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        // sscanf leaves %n out of its count and stores it only once everything before it matched,
        // so consumed > 0 proves that the closing "): " or ") : " was there too. With source
        // "a.glsl", "0:12(5): error" gives number 12 and becomes "a.glsl:12: error", as does
        // "0(12) : error".
        unsigned file = 0, number = 0, column = 0;
        int consumed = 0;
        if (sscanf(line.c_str(), "%u:%u(%u): %n", &file, &number, &column, &consumed) == 3 && consumed > 0)
            result += source + ":" + std::to_string(number) + ": " + line.substr(size_t(consumed));
        else if (sscanf(line.c_str(), "%u(%u) : %n", &file, &number, &consumed) == 2 && consumed > 0)
            result += source + ":" + std::to_string(number) + ": " + line.substr(size_t(consumed));
        else
            result += line;
        result += '\n';
    }
    // Without trailing newlines the caller can join logs with a single '\n' and test for an empty
    // one.
    while (!result.empty() && result.back() == '\n')
        result.pop_back();
    return result;
}

std::string sourceName(ZIO::MediaObject* media)
{
    // The path wins over the URI; a null URI becomes "", since a std::string must not be built
    // from null.
    const char* path = media->path();
    if (path && *path)
        return path;
    const char* uri = media->uri();
    return uri ? uri : "";
}

} // namespace

GLSLChecker::~GLSLChecker()
{
    release();
}

void GLSLChecker::release()
{
    if (mDevice)
        mDevice->shutdown();
    mDevice = nullptr;
    // Clearing this lets the next check try for a device again, even after a failed attempt.
    mTried = false;
}

bool GLSLChecker::ready()
{
    // A failed attempt is remembered, so a run over many programs tries for a device and logs its
    // absence once.
    if (mDevice || mTried)
        return bool(mDevice);
    mTried = true;
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (ZUtils::failed(device.create(ZDraw::kGLRendererClass)) || !device ||
        ZUtils::failed(device->init(nullptr, "Shader profile compiler", 16, 16, nullptr, nullptr, false))) {
        Z_LOG_INFO("shaderProfile", "No OpenGL device: GLSL programs are not compiled");
        return false;
    }
    // Stored only after init succeeded, so release never shuts down a device that failed to start.
    mDevice = device;
    return true;
}

std::string GLSLChecker::check(GLSLShaderProgram* program)
{
    if (!program || (program->getSourceCount(kVertexStage) == 0 && program->getSourceCount(kPixelStage) == 0) ||
        !ready())
        return {};
    ZUtils::Ptr<ZDraw::GLSLProgram> deviceProgram;
    if (ZUtils::failed(mDevice->createShader(ZDraw::GLSLProgram::kIID, deviceProgram.putVoid())) || !deviceProgram)
        return {};
    std::vector<ZDraw::ShaderDefine> defines;
    for (uint32_t i = 0; i < program->getMacroCount(); ++i) {
        ShaderMacro macro;
        if (ZUtils::succeeded(program->getMacro(i, macro)))
            defines.push_back({macro.name, macro.value});
    }
    std::string errors;
    bool compiled = true;
    for (uint32_t stage : {kVertexStage, kPixelStage}) {
        for (uint32_t i = 0; i < program->getSourceCount(stage); ++i) {
            ZUtils::Ptr<ZIO::MediaObject> source;
            if (ZUtils::failed(program->getSource(stage, i, source.put())) || !source)
                continue;
            const uint32_t count = uint32_t(defines.size());
            const ZUtils::Result result =
                stage == kVertexStage ? deviceProgram->addVertexShaderFromMedia(source.get(), count, defines.data())
                                      : deviceProgram->addFragmentShaderFromMedia(source.get(), count, defines.data());
            if (ZUtils::failed(result)) {
                // The loop goes on after a failure, so one check gathers the errors of all
                // sources; only linking is skipped.
                compiled = false;
                if (!errors.empty())
                    errors += '\n';
                const std::string log = withSourceName(deviceProgram->getErrorLog(), sourceName(source.get()));
                // A failure with an empty log still needs text, because callers read "" as
                // success.
                errors += log.empty() ? sourceName(source.get()) + ": does not compile" : log;
            }
        }
    }
    // Linking needs both stages; a program of one stage is completed elsewhere.
    if (compiled && program->getSourceCount(kVertexStage) > 0 && program->getSourceCount(kPixelStage) > 0 &&
        ZUtils::failed(deviceProgram->link())) {
        // Nothing is overwritten here: errors is still empty while compiled is true. The link log
        // is passed on without source names put in.
        errors = deviceProgram->getErrorLog();
        if (errors.empty())
            errors = "the program does not link";
    }
    return errors;
}

} // namespace ZRender
