// A component implementing the interfaces I... (one of them a MediaHandler, or derived
// from it) whose media object operations just keep the object: setMediaObject holds it
// in mMedia and getMediaObject hands it out. A handler that reads the object when it is
// given overrides setMediaObject.
//
//     class Viewer final : public ZIO::MediaHandlerOf<TextViewer, ZIO::MediaHandler> {
//     public:
//         ZUtils::Result show() override { return display(mMedia.get()); }
//     };
#pragma once

#include "zio/Media.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZIO {

template <class... I>
class MediaHandlerOf : public ZUtils::Implement<I...> {
public:
    ZUtils::Result setMediaObject(MediaObject* object) override
    {
        mMedia = object;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getMediaObject(MediaObject** object) override { return ZUtils::handOut(mMedia, object); }

protected:
    ZUtils::Ptr<MediaObject> mMedia;
};

} // namespace ZIO
