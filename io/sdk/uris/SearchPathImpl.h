// The search-path handler ("ZIO::CSearchPathHandler").
//
// open(uri): the URI itself; then its path resolved against each folder; then its
// file name (with extension) against each folder; then base + "/" + uri. The first
// candidate that exists wins. When none does, the URI's own object is returned even
// though it does not exist (kFileNotFound only when nothing could be made at all).
#pragma once

#include "zio/SearchPath.h"
#include "zio/URIManager.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZIO {

class SearchPathHandlerImpl : public ZUtils::Implement<SearchPathHandler> {
public:
    const char* scheme() override { return nullptr; }
    const char* description() override { return nullptr; }
    ZUtils::Result open(const char* uri, MediaObject** object) override;
    ZUtils::Result addPath(const char* folder) override;
    ZUtils::Result insertPath(uint32_t index, const char* folder) override;
    ZUtils::Result removePath(const char* folder) override;
    uint32_t numPaths() override { return mPaths.count(); }
    const char* getPath(uint32_t index) override { return index < mPaths.count() ? mPaths[index].utf8() : nullptr; }
    ZUtils::Result setBase(const char* folder) override { return ZUtils::setMember(mBase, folder); }
    const char* getBase() override { return mBase.utf8(); }

private:
    // The folder with a "/" at its end.
    static ZUtils::String asFolder(const char* folder);
    // The object of the text when it exists (null otherwise).
    static ZUtils::Ptr<MediaObject> tryExisting(URIManager* manager, const char* uri);

    ZUtils::String mBase;
    ZUtils::Vector<ZUtils::String> mPaths;
};

} // namespace ZIO
