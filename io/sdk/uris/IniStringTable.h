// The INI string loader ("ZIO::CURIStringLoaderFromIniFile").
#pragma once

#include "zio/IniStringTable.h"
#include "zutils/Implement.h"
#include "zutils/String.h"

namespace ZIO {

class IniFileStringLoader : public ZUtils::Implement<URIStringLoader> {
public:
    ZUtils::Result load(const char* uri) override;
    const char* getGroup() override { return mGroup.utf8(); }

private:
    // The whole text of the resource.
    ZUtils::Result readText(const char* uri, ZUtils::String& text);

    ZUtils::String mGroup;
};

} // namespace ZIO
