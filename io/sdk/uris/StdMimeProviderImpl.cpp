/*
 * Answers the standard file types as two parallel lists, in which an extension and its MIME type
 * share an index.
 */
#include "StdMimeProviderImpl.h"

#include "zutils/Collectors.h"

namespace ZIO {

namespace {

struct MimeEntry {
    const char* extension;
    const char* mimeType;
};

constexpr MimeEntry kStandardTypes[] = {
    {"html", "text/html"},
    {"htm", "text/html"},
    {"txt", "text/plain"},
    {"xml", "text/xml"},
    {"z2", "application/x-zfile-v2"},
    {"zml2", "application/x-zml-v2"},
    {"zbod", "application/x-z-binary-object-dump"},
    {"zcom", "application/x-zcom-registry"},
    {"hlsl", "text/plain"},
    {"glsl", "text/plain"},
    {"cg", "text/plain"},
    {"inputmap", "text/plain"},
    {"zap", "text/plain"},
};

} // namespace

ZUtils::Result StdMimeProviderImpl::getFileMimeTypes(ZUtils::StringCollector** extensions,
                                                     ZUtils::StringCollector** mimeTypes)
{
    *extensions = nullptr;
    *mimeTypes = nullptr;
    // Both lists are held locally until they are filled, so a failed allocation leaves the
    // caller's two pointers null.
    ZUtils::CStringCollector extensionList;
    ZUtils::CStringCollector mimeTypeList;
    if (!extensionList || !mimeTypeList)
        return ZUtils::kFailure;
    // One pass feeds both lists, which keeps the pairs aligned. Several extensions may share a
    // type, as "html" and "htm" do.
    for (const MimeEntry& entry : kStandardTypes) {
        extensionList->add(1, &entry.extension);
        mimeTypeList->add(1, &entry.mimeType);
    }
    *extensions = extensionList.detach();
    *mimeTypes = mimeTypeList.detach();
    return ZUtils::kSuccess;
}

} // namespace ZIO
