/*
 * Gives a tool a clip to write an image into, stored as folder plus "/" plus name. createClip()
 * builds that stored name first, asking folderOf() when the caller gives no folder, and looks it
 * up in the database's name index before it asks the database for the object. Without a database
 * it makes a free clip instead.
 */
#include "ClipCreation.h"

#include <string.h>

#include <string>

#include "zio/Media.h"
#include "zio/URIManager.h"
#include "zstore/Database.h"
#include "zstore/Index.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

constexpr const char* kStore = "store";

// The part of the MIME type before the slash: a name that resolves to existing media of type
// "image/png" gives "image". A type without a slash counts as no type.
std::string folderOf(const char* name)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (uris && ZUtils::succeeded(uris->resolve(name, media.put())) && media && media->exists()) {
        const char* type = media->mimeType();
        const char* slash = type ? strchr(type, '/') : nullptr;
        if (slash)
            return std::string(type, slash);
    }
    return "clip";
}

} // namespace

ZUtils::Ptr<Clip> createClip(Database* database, const char* name, const char* folder)
{
    const std::string stored = (folder ? std::string(folder) : folderOf(name)) + "/" + (name ? name : "");
    ZUtils::Ptr<Clip> clip;
    if (!database) {
        // The stored name serves only the error message here; the free clip is not given it.
        clip = CClip();
        if (!clip)
            Z_LOG_ERROR(kStore, "Can't create Clip '%s'.", stored.c_str());
        return clip;
    }
    // Only an object of another kind ends the call here. An existing clip goes on to
    // createObject() with the same name.
    ZUtils::Ptr<Index> names;
    if (ZUtils::succeeded(database->getNameIndex(names.put())) && names) {
        const uint32_t oid = names->lookup(stored.c_str());
        ZUtils::Ptr<ZUtils::Unknown> existing;
        if (oid != 0 && ZUtils::succeeded(database->getObject(oid, ZUtils::Unknown::kIID, existing.putVoid())) &&
            existing) {
            ZUtils::Ptr<Clip> asClip;
            if (ZUtils::failed(asClip.query(existing.get())) || !asClip) {
                Z_LOG_ERROR(kStore, "Can't create Clip '%s', there is another object with this name.", stored.c_str());
                return {};
            }
        }
    }
    if (ZUtils::failed(database->createObject(0, stored.c_str(), CClip::kCLSID, Clip::kIID, clip.putVoid())) || !clip) {
        // Drops whatever the failed call may have left, so that the caller gets null.
        clip = nullptr;
        ZUtils::Ptr<ZIO::MediaObject> media;
        if (ZUtils::succeeded(database->getMediaObject(media.put())) && media)
            Z_LOG_ERROR(kStore, "Can't create Clip '%s' in database '%s'.", stored.c_str(), media->path());
        else
            Z_LOG_ERROR(kStore, "Can't create Clip '%s' in database.", stored.c_str());
    }
    return clip;
}

} // namespace ZStore
