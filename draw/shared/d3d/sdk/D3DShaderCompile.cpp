/*
 * Compiles HLSL source to bytecode through a compiler entry the caller passes in, and reads files
 * through the engine's media objects. readMediaObject() gathers a whole file in memory;
 * compileShaderSource() hands source bytes to the compiler, which calls back into D3DIncludes for
 * each include. D3DIncludes keeps a stack of URIs, so that an include is resolved against the file
 * that names it.
 */
#include "zdrawd3d/D3DShaderCompile.h"

#include <algorithm>
#include <string>

#include "zdrawd3d/D3DErrors.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace ZDraw {

namespace {

// An include larger than this is refused rather than allocated.
constexpr uint64_t kMaxIncludeBytes = 16u << 20;

} // namespace

const char* shaderProfile(uint32_t stage)
{
    switch (stage) {
    case 0:
        return "vs_4_0";
    case 1:
        return "ps_4_0";
    case 2:
        return "gs_4_0";
    default:
        return "";
    }
}

// Appends to bytes without clearing them, so pass an empty vector to get the file alone. When a
// read fails, the pieces read before it stay in the vector.
ZUtils::Result readMediaObject(ZIO::MediaObject* object, std::vector<char>& bytes)
{
    if (object == nullptr) {
        return ZUtils::kFileNotFound;
    }
    ZUtils::Ptr<ZIO::ReadStream> stream;
    if (const ZUtils::Result opened = object->openRead(0, 0, stream.put()); ZUtils::failed(opened)) {
        return opened;
    }
    char piece[512];
    for (;;) {
        uint32_t count = 0;
        const ZUtils::Result read = stream->read(piece, sizeof(piece), &count, true);
        if (ZUtils::failed(read)) {
            return read;
        }
        if (count == 0) {
            return ZUtils::kSuccess;
        }
        bytes.insert(bytes.end(), piece, piece + count);
    }
}

D3DIncludes::D3DIncludes(const char* sourceUri)
{
    // The bottom entry is the source itself and is never popped, so Open() can rely on
    // mStack.back().
    mStack.emplace_back(sourceUri != nullptr ? sourceUri : "");
}

// The compiler pairs each successful Open() with a Close(), which frees the buffer and drops the
// URI. A failed Open() gets no Close(), so the error paths leave the stack untouched and keep no
// buffer.
HRESULT D3DIncludes::Open(D3D_INCLUDE_TYPE, const char* fileName, const void*, const void** data, UINT* bytes)
{
    std::string name = fileName != nullptr ? fileName : "";
    std::replace(name.begin(), name.end(), '\\', '/');
    const ZIO::URI uri(mStack.back(), name.c_str());
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    if (uris && ZUtils::succeeded(uris->resolve(uri.getText(), object.put())) && object && object->exists() &&
        object->size() <= kMaxIncludeBytes) {
        const auto size = static_cast<uint32_t>(object->size());
        // At least one byte is asked for, so that null means lack of memory and not an empty
        // include.
        auto* buffer = static_cast<char*>(ZUtils::CAllocator::theAllocator()->allocate(std::max(size, 1u)));
        if (buffer == nullptr) {
            return E_OUTOFMEMORY;
        }
        ZUtils::Ptr<ZIO::ReadStream> stream;
        ZUtils::Result result = object->openRead(0, 0, stream.put());
        uint32_t filled = 0;
        // A read may come back short, so go on until the stated size is filled.
        while (ZUtils::succeeded(result) && filled < size) {
            uint32_t count = 0;
            result = stream->read(buffer + filled, size - filled, &count, true);
            if (ZUtils::succeeded(result) && count == 0) {
                result = ZUtils::kFailure; // the stream ended before the stated size
            }
            filled += count;
        }
        if (ZUtils::failed(result)) {
            ZUtils::CAllocator::theAllocator()->free(buffer);
            return result;
        }
        *data = buffer;
        *bytes = size;
        mStack.push_back(uri);
        return S_OK;
    }
    Z_LOG_ERROR("draw", "Failed to include %s via %s. Is the clip statement in the shader profile?", fileName,
                uri.getText());
    return E_FAIL;
}

HRESULT D3DIncludes::Close(const void* data)
{
    if (mStack.size() > 1) {
        mStack.pop_back();
    }
    ZUtils::CAllocator::theAllocator()->free(const_cast<void*>(data));
    return S_OK;
}

ZUtils::Result compileShaderSource(D3DCompileEntry compile, uint32_t stage, ZIO::MediaObject* source, const char* bytes,
                                   size_t count, const char* entryPoint, uint32_t macroCount,
                                   const CompileMacro* macros, std::vector<uint8_t>& code)
{
    const std::string sourceName = source != nullptr ? source->path() : "";
    std::vector<D3D_SHADER_MACRO> macroList;
    for (uint32_t at = 0; at < macroCount; ++at) {
        macroList.push_back({macros[at].name, macros[at].definition});
    }
    // The compiler finds the end of the list by this null pair, not by a count.
    macroList.push_back({nullptr, nullptr});
    D3DIncludes includes(source != nullptr ? source->uri() : "");
    ID3DBlob* compiled = nullptr;
    ID3DBlob* errors = nullptr;
    // Without a source there is no URI to resolve includes against, so no handler is passed and an
    // include in the bytes fails to compile.
    const HRESULT result = compile(bytes, count, sourceName.c_str(), macroCount != 0 ? macroList.data() : nullptr,
                                   source != nullptr ? &includes : nullptr, entryPoint, shaderProfile(stage), 0, 0,
                                   nullptr, &compiled, &errors, nullptr);
    if (FAILED(result)) {
        Z_REPORT_D3D(result, "setSourceProgram");
        if (errors != nullptr) {
            Z_LOG_ERROR("draw", "Error compiling %s:", sourceName.c_str());
            Z_LOG_ERROR("draw", "%s", static_cast<const char*>(errors->GetBufferPointer()));
            Z_LOG_ERROR("draw", "Macros: ");
            for (uint32_t at = 0; at < macroCount; ++at) {
                Z_LOG_ERROR("draw", "%s = %s", macros[at].name, macros[at].definition);
            }
            errors->Release();
        }
        return ZUtils::kFailure;
    }
    // A successful compile can still return a message blob, with warnings; it is released unread.
    if (errors != nullptr) {
        errors->Release();
    }
    const auto* begin = static_cast<const uint8_t*>(compiled->GetBufferPointer());
    // Copied out before the release, as the blob owns the bytes.
    code.assign(begin, begin + compiled->GetBufferSize());
    compiled->Release();
    return ZUtils::kSuccess;
}

} // namespace ZDraw
