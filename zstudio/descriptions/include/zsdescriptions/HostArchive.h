// What the editor host keeps of the editing tools in its project archive: every
// action of the undo history that answers Persistable. The host codes each stored
// object through the archive codec it registers (a ZIO::Codec), the object's class id
// and version first:
//
//     ZUtils::UUID classId;
//     uint32_t version = 0;
//     action->getPersistInfo(&classId, &version);   // written before the fields
//     action->persist(archive, version);            // the fields, by name
//
// The archive is the I/O library's codec (zio/Persistent.h). When reading, the host
// creates the object by that class id and calls persist with the stored version; a
// class rejects a version newer than its own (logging an error that begins "Cannot
// restore" in the category "zstudio") with kFailure.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZIO {
class Codec;
}

namespace ZStudio {

class Persistable : public ZUtils::Unknown {
public:
    Z_INTERFACE(Persistable, ZUtils::Unknown, "{548ADE1F-4090-11D8-B8B8-000BDB994A6C}");
    // The class the object is created from again and the version this build writes.
    virtual ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) = 0;
    // Codes the fields; `version` is the stored one when reading, the own one when writing.
    virtual ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) = 0;
};

// The host's archive codec: a new ZIO::Codec each time it is created.
inline constexpr ZUtils::UUID kArchiveCodecClass = ZUtils::UUID::literal("{14528648-B659-11D9-8001-000EA6B57523}");

} // namespace ZStudio
