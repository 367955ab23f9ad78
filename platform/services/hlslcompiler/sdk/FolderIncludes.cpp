/*
 * Resolves and reads the files that HLSL include statements name while one source is compiled.
 * Open turns a name into path segments below the source's folder, loads the text and pushes that
 * file's folder, so that names nested inside it start from there; Close undoes this. The folder
 * stack is right only if files are closed innermost first. The same capped reader also loads the
 * main source.
 */
#include "FolderIncludes.h"

#include <algorithm>

#include "zio/Media.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace ZRender {

ZUtils::Result readCompileText(ZIO::MediaObject* object, std::string& text)
{
    ZUtils::Ptr<ZIO::ReadStream> stream;
    ZUtils::Result result = object->openRead(0, 0, stream.put());
    char piece[4096];
    while (ZUtils::succeeded(result)) {
        uint32_t count = 0;
        result = stream->read(piece, sizeof(piece), &count, true);
        // A successful read of zero bytes is the end of the stream and leaves the result a
        // success.
        if (ZUtils::failed(result) || count == 0)
            break;
        text.append(piece, count);
        if (text.size() > kMaxCompileText)
            return ZUtils::kFailure;
    }
    return result;
}

FolderIncludes::FolderIncludes(const char* sourceUri)
    : mSource(sourceUri ? sourceUri : ""), mHasSource(sourceUri && *sourceUri), mFolders(1)
{}

bool FolderIncludes::relativePath(const char* fileName, std::vector<std::string>& segments) const
{
    std::string name = fileName ? fileName : "";
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos)
        return false;
    segments = mFolders.back();
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string segment = name.substr(start, end - start);
        if (segment == "..") {
            // With no segment left, going up would leave the source's folder. From common,
            // "../constants.hlsl" gives constants.hlsl, while "../../outside.hlsl" stops here at
            // its second step.
            if (segments.empty())
                return false;
            segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    // The name must end in a file.
    const size_t last = name.find_last_of('/');
    const std::string file = name.substr(last == std::string::npos ? 0 : last + 1);
    return !segments.empty() && !file.empty() && file != "." && file != "..";
}

HRESULT FolderIncludes::Open(D3D_INCLUDE_TYPE, const char* fileName, const void*, const void** data, UINT* bytes)
{
    std::vector<std::string> segments;
    if (!mHasSource || !relativePath(fileName, segments)) {
        Z_LOG_ERROR("render", "Include %s is not inside the folder of %s", fileName ? fileName : "",
                    ZIO::redactedURI(mSource.getText()).utf8());
        return E_FAIL;
    }
    std::string relative;
    for (const std::string& segment : segments)
        relative += (relative.empty() ? "" : "/") + segment;
    const ZIO::URI uri(mSource, relative.c_str());
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    auto text = std::make_unique<std::string>();
    // The reported size is tested before reading and the read itself is capped, so a stream longer
    // than its stated size is still refused.
    if (!uris || ZUtils::failed(uris->resolve(uri.getText(), object.put())) || !object || !object->exists() ||
        object->size() > kMaxCompileText || ZUtils::failed(readCompileText(object.get(), *text))) {
        Z_LOG_ERROR("render", "Failed to include %s via %s", fileName, ZIO::redactedURI(uri.getText()).utf8());
        return E_FAIL;
    }
    *data = text->data();
    *bytes = UINT(text->size());
    // Without its file name the path is this include's folder. It is pushed only on success, so a
    // refused file leaves the stack as it was.
    segments.pop_back();
    mFolders.push_back(std::move(segments));
    // Held by pointer because a short string may keep its characters inside itself: moving the
    // strings as the vector grows would invalidate the address given to the compiler.
    mOpen.push_back(std::move(text));
    return S_OK;
}

HRESULT FolderIncludes::Close(const void* data)
{
    for (size_t i = mOpen.size(); i-- > 0;) {
        if (mOpen[i]->data() == data) {
            mOpen.erase(mOpen.begin() + long(i));
            break;
        }
    }
    // The first entry stays for the source's later includes.
    if (mFolders.size() > 1)
        mFolders.pop_back();
    return S_OK;
}

} // namespace ZRender
