// "ZStore::CXMLDatabase": a memory database that reads all its objects from one XML
// document when it opens and writes the whole document back when it is flushed in
// read-write mode (media type "application/x-zml-v2", extension "zml2").
//
// The document: a group "database" holding the object "header", "numObjects" and
// one group "entry" per object in ascending id order (the id, a group "name" with
// the name's "size" and "value", then the object through the database codec).
//
// A flush writes the document as it codes it into a temporary file in the file's
// folder (only one entry is in memory at a time), then syncs it and renames it over
// the file, so a flush that fails at any point leaves the previous document in place.
// A medium that is no local file gets the complete document once it is built.
#pragma once

#include <stdint.h>

#include <functional>

#include "MemoryDatabase.h"
#include "zio/Media.h"
#include "zio/Streams.h"
#include "zutils/Ptr.h"

namespace ZStore {

class XMLDatabase final : public MemoryDatabase {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9511B680-ACF9-11D9-B815-0A0046B3D6B2}");

    XMLDatabase() = default;

    // MediaHandler: the medium is given once (kDatabaseAlreadyOpen after).
    ZUtils::Result setMediaObject(ZIO::MediaObject* media) override;
    ZUtils::Result getMediaObject(ZIO::MediaObject** out) override { return ZUtils::handOut(mMedia, out); }

    // Database
    // Reads the document; a medium that is missing or empty gives a new database.
    ZUtils::Result open() override;
    // While the document is read, an id not met yet gets a placeholder entry that its
    // document entry fills later.
    ZUtils::Result getObjectLater(uint32_t oid, const ZUtils::UUID& interfaceId, void** out,
                                  ZUtils::WorkItem** item) override;
    // In read-write mode, writes the document when anything changed (always for a
    // database that had no document).
    ZUtils::Result flush() override;

    // GenericDatabase: writing one object writes the document (read-write mode).
    ZUtils::Result writeObject(DBObject* entry) override;

private:
    ~XMLDatabase() override = default;

    ZUtils::Result readDocument();
    // Writes the document, with `objectCount` entries, to the stream as it is coded.
    ZUtils::Result writeDocument(size_t objectCount, ZIO::WriteStream* out);
    // Writes the document to the stream `start` gives, again (into a new stream from
    // `start`) while writing it changed the header (objects that allocate ids while
    // they are coded).
    ZUtils::Result writeDocumentPasses(const std::function<ZUtils::Result(ZIO::WriteStream**)>& start);
    // Puts the document in place of the medium's content.
    ZUtils::Result saveDocument();

    ZUtils::Ptr<ZIO::MediaObject> mMedia;
    bool mLoading = false;
    bool mIsNew = false;
};

} // namespace ZStore
