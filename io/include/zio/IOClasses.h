// Class ids of the I/O library's classes that callers create directly by class id
// (the URI manager, the read cache and the cached read stream have handles of their
// own in URIManager.h and ReadCache.h).
#pragma once

#include "zutils/UUID.h"

namespace ZIO {

// The "file" scheme handler (a singleton URIHandler).
inline constexpr ZUtils::UUID kFileProtocolClass = ZUtils::UUID::literal("{FF6D06D2-9015-4846-BFE2-C2B4C01141A5}");
// The standard extension-to-MIME table (a singleton FileMimeProvider).
inline constexpr ZUtils::UUID kStdMimeProviderClass = ZUtils::UUID::literal("{7A2B936C-6397-11D7-9C53-0050DADF7A2A}");

} // namespace ZIO
