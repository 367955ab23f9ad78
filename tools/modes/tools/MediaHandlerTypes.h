// The media-handler interfaces that the report "filetypes" names, read by the
// reflection data builder into the reflection object "zsdk" (never compiled as C++).
#pragma once

#include "zaudio/Sample.h"
#include "zio/Media.h"
#include "zio/Persister.h"
#include "zshell/Application.h"
#include "zstore/Database.h"

// The image readers' and writers' interfaces by name and id only: the rest of the
// image tools' header passes pixels by value, which reflection cannot describe.
namespace ZImageTools {
class Source : public ZUtils::Unknown {
public:
    Z_INTERFACE(Source, ZUtils::Unknown, "{0E051BE6-C694-11D8-808F-000102AC7283}");
};
class Destination : public ZUtils::Unknown {
public:
    Z_INTERFACE(Destination, ZUtils::Unknown, "{0E051BE7-C694-11D8-808F-000102AC7283}");
};
} // namespace ZImageTools
