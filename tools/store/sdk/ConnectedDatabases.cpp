#include "ConnectedDatabases.h"

#include "zio/Media.h"

namespace ZStore {

const char* databaseUri(Database* database)
{
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (ZUtils::failed(database->getMediaObject(media.put())) || !media)
        return nullptr;
    // The media object stays alive with the database that holds it.
    return media->uri();
}

} // namespace ZStore
