/*
 * Looks for the standard shader file in a fixed list of places and hands back the first that
 * exists.
 */
#include "zdrawd3d/StandardProgramFile.h"

#include "zio/URIManager.h"
#include "zutils/LogSite.h"

namespace ZDraw {

namespace {

// Tried in this order, so a file found at the bare name hides those under zsdk:.
constexpr const char* kStandardFileLocations[] = {"stdshader.hlsl", "zsdk:/win32/bin/stdshader.hlsl",
                                                  "zsdk:/bin/stdshader.hlsl"};

} // namespace

ZUtils::Ptr<ZIO::MediaObject> findStandardProgramFile()
{
    ZIO::CURIManager uris;
    if (uris) {
        for (const char* location : kStandardFileLocations) {
            ZUtils::Ptr<ZIO::MediaObject> object;
            if (ZUtils::succeeded(uris->resolve(location, object.put())) && object && object->exists()) {
                return object;
            }
        }
    }
    // Reached both without a URI manager and when no location has the file; the caller gets null.
    static ZUtils::LogSite site(ZUtils::kLogWarning, "draw", "draw/d3d", 0);
    if (site.enabled()) {
        site.write("Cannot find standard shader file");
    }
    return nullptr;
}

} // namespace ZDraw
