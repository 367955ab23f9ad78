// The include handler of one compile: an include statement names a file relative to
// the file that holds it, read through the URI manager. Only files inside the folder of
// the compiled source are read: a name that is absolute, carries a scheme or climbs
// above that folder is refused, so a source cannot pull in any file it likes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "zd3d11/D3DCompiler.h"
#include "zio/Media.h"
#include "zio/URI.h"
#include "zutils/Result.h"

namespace ZRender {

// A compiled source or an include larger than this is refused rather than read.
inline constexpr uint64_t kMaxCompileText = 16u << 20;

// Appends the whole of a media object to `text`; a failure once the text passes
// kMaxCompileText bytes.
ZUtils::Result readCompileText(ZIO::MediaObject* object, std::string& text);

class FolderIncludes final : public ID3DInclude {
public:
    // `sourceUri`: the URI of the compiled source; empty when it has none (every
    // include is then refused).
    explicit FolderIncludes(const char* sourceUri);
    HRESULT Open(D3D_INCLUDE_TYPE type, const char* fileName, const void* parentData, const void** data,
                 UINT* bytes) override;
    HRESULT Close(const void* data) override;

private:
    // The path of the named file relative to the source's folder, or false when the
    // name leads outside it.
    bool relativePath(const char* fileName, std::vector<std::string>& segments) const;

    ZIO::URI mSource;
    bool mHasSource;
    // The folders (relative to the source's folder) of the files being read, innermost
    // last: the source's own folder first.
    std::vector<std::vector<std::string>> mFolders;
    // The texts handed to the compiler, until it closes them.
    std::vector<std::unique_ptr<std::string>> mOpen;
};

} // namespace ZRender
