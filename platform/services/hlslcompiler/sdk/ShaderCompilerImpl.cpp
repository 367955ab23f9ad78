/*
 * Compiles HLSL by loading the whole source into memory, handing it to the Direct3D compiler with
 * the caller's macros and an include handler rooted at the source's folder, then copying the
 * resulting code to the output stream. The stream is written only after a successful compile, so a
 * compile error leaves it untouched. A static registration ties the implementation to its class
 * id.
 */
#include "ShaderCompilerImpl.h"

#include "FolderIncludes.h"

#include <string>
#include <vector>

#include "zd3d11/D3DCompiler.h"
#include "zio/Media.h"
#include "zio/Streams.h"
#include "zio/WriteAll.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace ZRender {

namespace {

ZUtils::LogCategory sRender("render");

ZUtils::Result readSource(ZIO::MediaObject* source, std::string& text)
{
    ZUtils::Result result = readCompileText(source, text);
    // readCompileText appends before it checks, so an over-long text marks the size refusal; other
    // read failures pass through with their own result.
    if (text.size() > kMaxCompileText)
        return ZUtils::raiseErrorf(ZUtils::kFailure, sRender.id(), "HLSL source %s is too large", source->path());
    return result;
}

} // namespace

ZUtils::Result ShaderCompilerImpl::compile(ZIO::MediaObject* source, const char* profile, const char* entryPoint,
                                           uint32_t macroCount, const CompilerMacro* macros, uint32_t,
                                           ZIO::WriteStream* out)
{
    if (!source || !out)
        return ZUtils::kInvalidData;
    std::string text;
    ZUtils::Result result = readSource(source, text);
    if (ZUtils::failed(result))
        return result;
    std::vector<D3D_SHADER_MACRO> list;
    for (uint32_t at = 0; at < macroCount; ++at)
        list.push_back({macros[at].name, macros[at].definition});
    // The compiler takes no macro count: an entry of null pointers ends the list, so it is added
    // even when there are no macros.
    list.push_back({nullptr, nullptr});
    ID3DBlob* code = nullptr;
    ID3DBlob* errors = nullptr;
    FolderIncludes includes(source->uri());
    const HRESULT compiled = D3DX11CompileFromMemory(text.data(), text.size(), source->path(), list.data(), &includes,
                                                     entryPoint, profile, 0, 0, nullptr, &code, &errors, nullptr);
    // Messages can also come with a successful compile, as warnings do, so the blob is released
    // either way but logged only on failure.
    if (errors) {
        if (FAILED(compiled)) {
            Z_LOG_ERROR("render", "Error compiling %s:", source->path());
            Z_LOG_ERROR("render", "%s", static_cast<const char*>(errors->GetBufferPointer()));
        }
        errors->Release();
    }
    if (FAILED(compiled) || !code)
        return ZUtils::kFailure;
    result = ZIO::writeAll(out, code->GetBufferPointer(), code->GetBufferSize());
    code->Release();
    return result;
}

namespace {

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ShaderCompilerImpl>> sShaderCompiler(
    CShaderCompiler::kCLSID, "ZRender::CShaderCompiler", "HLSL shader compiler", "zhlslcompiler");

} // namespace

} // namespace ZRender
