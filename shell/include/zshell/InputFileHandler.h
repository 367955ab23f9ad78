// What every input handler of the command line shares: the handler is an
// ApplicationArgument and a ZIO::MediaHandler, and holds the media object of its input
// file (counted), which the application sets before apply.
//
//     class MyLoader final : public ZShell::InputFileHandler {
//     public:
//         ZUtils::Result apply(ZShell::Application* application) override;  // reads mMedia
//         bool needsNoMode() override { return true; }
//     };
#pragma once

#include "zio/Media.h"
#include "zshell/Application.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShell {

class InputFileHandler : public ZUtils::Implement<ApplicationArgument, ZIO::MediaHandler> {
public:
    ZUtils::Result setMediaObject(ZIO::MediaObject* object) override
    {
        mMedia = object;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getMediaObject(ZIO::MediaObject** object) override
    {
        *object = mMedia.get();
        if (*object)
            (*object)->addRef();
        return ZUtils::kSuccess;
    }

protected:
    ZUtils::Ptr<ZIO::MediaObject> mMedia;
};

} // namespace ZShell
