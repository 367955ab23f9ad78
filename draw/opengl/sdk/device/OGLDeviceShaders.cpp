// The device's GLSL object caches and the reading of state blocks.
#include <stdlib.h>

#include <string_view>

#include "GLFunctions.h"
#include "OGLDevice.h"
#include "zutils/LogSite.h"

namespace ZDraw {
namespace {

// Compiles GLSL shaders and links them into programs, keeping each successful result in a map so
// that an equal request returns the same handle. Shader text goes in with its definitions and
// comes back as a handle; pairs of such handles are then the key for a program. Both paths make
// the context current before any GL call, and return 0 on failure after logging the driver's
// message. State blocks are filled here too, through the same typed getter as single state reads.
std::string infoLog(GLhandleARB object)
{
    GLint length = 0;
    gl.glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
    // The reported length counts the closing null character, while the written count does not, so
    // the final resize drops it: a log of "ab" reports 3 and is cut to 2. A length of zero or less
    // gives an empty string.
    std::string text(size_t(length > 0 ? length : 0), '\0');
    GLsizei written = 0;
    if (length > 0)
        gl.glGetInfoLogARB(object, length, &written, text.data());
    text.resize(size_t(written));
    return text;
}

bool hasShaderObjects()
{
    return gl.glCreateShaderObjectARB && gl.glShaderSourceARB && gl.glCompileShaderARB &&
           gl.glGetObjectParameterivARB && gl.glGetInfoLogARB && gl.glDeleteObjectARB && gl.glCreateProgramObjectARB &&
           gl.glAttachObjectARB && gl.glLinkProgramARB;
}

} // namespace

// Returns 0 when the device isn't running, the source is null or compiling fails. The error log is
// written only when compiling fails, so a caller must not read it as a status.
GLhandleARB OGLDevice::compileShader(GLenum stage, const char* source, uint32_t defineCount,
                                     const ShaderDefine* defines, std::string* errorLog)
{
    if (!isRunning() || !hasShaderObjects() || !source)
        return 0;
    makeCurrent();
    const bool fragment = stage == GL_FRAGMENT_SHADER_ARB;
    const bool compute = stage == GL_COMPUTE_SHADER;
    std::string prefix = fragment ? "#define FRAGMENT\n" : compute ? "#define COMPUTE\n" : "#define VERTEX\n";
    for (uint32_t i = 0; i < defineCount; ++i) {
        prefix += "#define ";
        // A null name or value counts as empty text, so a definition without a value becomes a
        // bare "#define NAME ".
        prefix += defines[i].name ? defines[i].name : "";
        prefix += ' ';
        prefix += defines[i].value ? defines[i].value : "";
        prefix += '\n';
    }
    std::map<std::string, GLhandleARB>& cache = fragment  ? mFragmentShaders
                                                : compute ? mComputeShaders
                                                          : mVertexShaders;
    // The key holds the full definitions as well as the source, so the same definitions in another
    // order make a separate entry.
    const std::string key = prefix + source;
    if (auto found = cache.find(key); found != cache.end())
        return found->second;
    GLhandleARB shader = gl.glCreateShaderObjectARB(stage);
    // GL takes a #version line only before anything else: the definitions follow it.
    const std::string_view text(source);
    const size_t versionEnd = text.rfind("#version", 0) == 0 ? text.find('\n') : std::string_view::npos;
    const std::string version(versionEnd == std::string_view::npos ? std::string_view()
                                                                   : text.substr(0, versionEnd + 1));
    // The compiler's messages count the source's own lines: the line after the
    // definitions is the first line after the #version line, or the first line.
    // "#line n" numbers the next line n from GLSL 3.30 on, n + 1 before.
    const int versionNumber = version.empty() ? 110 : atoi(version.c_str() + 8);
    const int firstLine = (version.empty() ? 1 : 2) - (versionNumber >= 330 ? 0 : 1);
    const std::string numbered = prefix + "#line " + std::to_string(firstLine) + "\n";
    const GLcharARB* texts[3] = {version.c_str(), numbered.c_str(), source + version.size()};
    gl.glShaderSourceARB(shader, 3, texts, nullptr);
    gl.glCompileShaderARB(shader);
    GLint compiled = 0;
    gl.glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
    if (!compiled) {
        Z_LOG_ERROR("render", "%s shader compile failed: %s",
                    fragment  ? "fragment"
                    : compute ? "compute"
                              : "vertex",
                    infoLog(shader).c_str());
        if (errorLog)
            *errorLog = infoLog(shader);
        // The log has to be read before the object is deleted. A failure isn't cached, so the same
        // source is compiled again on the next call.
        gl.glDeleteObjectARB(shader);
        return 0;
    }
    cache.emplace(key, shader);
    return shader;
}

GLhandleARB OGLDevice::linkProgram(GLhandleARB vertexShader, GLhandleARB fragmentShader)
{
    if (!isRunning() || !hasShaderObjects())
        return 0;
    makeCurrent();
    const std::pair<GLhandleARB, GLhandleARB> key{vertexShader, fragmentShader};
    if (auto found = mPrograms.find(key); found != mPrograms.end())
        return found->second;
    GLhandleARB program = gl.glCreateProgramObjectARB();
    // A handle of 0 leaves that stage out, yet stays part of the key.
    for (GLhandleARB shader : {vertexShader, fragmentShader})
        if (shader)
            gl.glAttachObjectARB(program, shader);
    gl.glLinkProgramARB(program);
    GLint linked = 0;
    gl.glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    if (!linked) {
        Z_LOG_ERROR("render", "shader program link failed: %s", infoLog(program).c_str());
        gl.glDeleteObjectARB(program);
        return 0;
    }
    mPrograms.emplace(key, program);
    return program;
}

ZUtils::Result OGLDevice::readStateBlock(StateBlockBase& block)
{
    return block.states().forEach([this](const StateKey& key, auto& value) -> ZUtils::Result {
        using T = std::decay_t<decltype(value)>;
        // An integer vector is refused for a standard state before the getter runs, so the error
        // carries this message instead of the getter's own.
        if constexpr (std::is_same_v<T, Vec4i>) {
            if (isStandardState(key.id))
                return ZUtils::raiseError(kStateTypeMismatch, "State type mismatch", drawLogCategory());
        }
        return getTyped(key.id, key.index, value);
    });
}

} // namespace ZDraw
