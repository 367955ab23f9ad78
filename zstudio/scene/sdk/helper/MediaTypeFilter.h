// Rows that offer media of one kind only: whether an entry's object is a media object
// whose MIME type begins with a prefix ("audio/", "text/"), and the filter that makes
// an object-value row offer only those.
//
//     offerMediaOfType(sampleDesc.get(), "audio/");
#pragma once

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostEntries.h"

namespace ZStudio {

// False for a null entry or one without a media object.
bool hasMediaType(Entry* entry, const char* prefix);

// The object-value description offers only the media whose MIME type begins with the
// prefix (kept, not copied: a literal); nothing for a description of another kind.
void offerMediaOfType(ControlDesc* description, const char* prefix);

} // namespace ZStudio
