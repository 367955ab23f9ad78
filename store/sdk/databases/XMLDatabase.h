// "ZStore::CXMLDatabase": a memory database that reads all its objects from one XML
// document when it opens and writes the whole document back when it is flushed in
// read-write mode (media type "application/x-zml-v2", extension "zml2").
//
// The document: a group "database" holding the object "header", "numObjects" and
// one group "entry" per object in ascending id order (the id, a group "name" with
// the name's "size" and "value", then the object through the database codec).
//
// A flush builds the complete document first and only then replaces the medium: a
// file is replaced through a temporary file in its folder (written, synced, renamed),
// so a flush that fails at any point leaves the previous document in place.
#pragma once

#include <stdint.h>

#include "MemoryDatabase.h"
#include "zio/Media.h"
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
    // The complete document, serialised into `document`.
    ZUtils::Result buildDocument(size_t objectCount, ZUtils::Ptr<ZIO::DataStream>& document);

    ZUtils::Ptr<ZIO::MediaObject> mMedia;
    bool mLoading = false;
    bool mIsNew = false;
};

} // namespace ZStore
