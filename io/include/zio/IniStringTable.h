// Loading display texts into the process-wide string table from INI files.
//
//     ZUtils::Ptr<ZIO::URIStringLoader> loader(ZIO::URIStringLoader::kIniLoaderClass);
//     loader->load("root:/data/menu.ini");           // [menu] / title=Main ...
//     loader->getGroup();                             // "menu"
//
// One section header "[group]" names the group of the texts (at most one per
// loader); every line holding "=" is an entry: the key before the first "=" becomes
// a symbol, the rest is the text, nothing trimmed. In a text "\n" stands for a
// newline, and a line ending in a backslash goes on on the next line.
#pragma once

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZIO {

class URIStringLoader : public ZUtils::Unknown {
public:
    Z_INTERFACE(URIStringLoader, ZUtils::Unknown, "{41816AED-6396-11D7-9C53-0050DADF7A2A}");
    static constexpr ZUtils::UUID kIniLoaderClass = ZUtils::UUID::literal("{7A2B9358-6397-11D7-9C53-0050DADF7A2A}");

    // Adds the file's texts to the string table. kFileNotFound for a missing file,
    // kInvalidData (nothing added) for a second section header, 0x80040008 when a key
    // has an entry already.
    virtual ZUtils::Result load(const char* uri) = 0;
    // The group named by the section header read so far ("" before one).
    virtual const char* getGroup() = 0;
};

} // namespace ZIO
