// Loaders of the viewer: one stored camera or container brought into memory through
// the background work queue, with listeners told when it is there.
//
//     ZUtils::Ptr<ZScene::Loadable> loader(ZScene::kContainerLoaderClass);
//     loader->setObject(oid, databaseId);
//     loader->addListener(listener);   // told loadCompleted(loader, container, 0)
//     loader->load();                  // 1 while a load is pending already
//
// A camera loader loads the camera, then the container it shows; listeners hear only
// the end of both. Completion and cancellation notices come from the work queue's
// cooperative task, which never runs at the same time as the main task.
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScene {

class Loadable;

class LoadableListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(LoadableListener, ZUtils::Unknown, "{60B76825-4ECB-11DE-9F46-001BFC65C205}");

    // The load ended: `object` is the loaded container (or null), `result` 0 or the
    // failing code.
    virtual void loadCompleted(Loadable* loadable, ZUtils::Unknown* object, ZUtils::Result result) = 0;
    // The pending load was cancelled.
    virtual void loadCancelled(Loadable* loadable) = 0;
};

class Loadable : public ZUtils::Unknown {
public:
    Z_INTERFACE(Loadable, ZUtils::Unknown, "{60B76826-4ECB-11DE-9F46-001BFC65C205}");

    // Names the stored object; takes it at once when its database holds it in memory.
    virtual ZUtils::Result setObject(uint32_t oid, const ZUtils::UUID& databaseId) = 0;
    // The camera (camera loader) or the container (container loader) with a reference
    // added; 1 and null when it is not in memory.
    virtual ZUtils::Result getObject(ZUtils::Unknown** out) = 0;
    // Starts loading: 0 when started or done, 1 when a load is pending already.
    virtual ZUtils::Result load() = 0;
    // Cancels a pending load and drops the loaded objects; the ids stay.
    virtual ZUtils::Result unload() = 0;
    // Listeners are not counted; adding one twice or removing a stranger fails.
    virtual ZUtils::Result addListener(LoadableListener* listener) = 0;
    virtual ZUtils::Result removeListener(LoadableListener* listener) = 0;
};

inline constexpr ZUtils::UUID kCameraLoaderClass = ZUtils::UUID::literal("{60B76827-4ECB-11DE-9F46-001BFC65C205}");
inline constexpr ZUtils::UUID kContainerLoaderClass = ZUtils::UUID::literal("{60B76828-4ECB-11DE-9F46-001BFC65C205}");

} // namespace ZScene
