// A device that draws on threads of its own from a queue of draws (the OpenGL device):
// it can be handed the draws queued so far without waiting for them, so that it draws
// them while the next ones are prepared, and it copies textures it drew into. A
// software rasteriser waits for every queued draw whenever a shader is bound to read a
// texture it drew into not long ago; a copy is never drawn into, so a shader reads it
// without that wait. A device that does not answer this interface draws as it is
// asked, and its textures are read where they were drawn.
//
//     ZUtils::Ptr<ZDraw::QueuedDrawing> queue;
//     if (ZUtils::succeeded(queue.query(device)))
//         queue->copyTexture(drawnCube, readCube);   // then draws read readCube
//     ...
//     queue->submitQueuedDraws();                    // before preparing the next draws
#pragma once

#include "zdraw/Resources.h"

namespace ZDraw {

class QueuedDrawing : public ZUtils::Unknown {
public:
    Z_INTERFACE(QueuedDrawing, ZUtils::Unknown, "{E300D200-A078-4C15-9EA1-B26FCF431DD8}");
    // Starts the queued draws and returns without waiting for them.
    virtual ZUtils::Result submitQueuedDraws() = 0;
    // Copies every level and every face or element of `source` into `copy`, a texture
    // of the same kind (a texture array or a cube), pixel format and extent made on the
    // same device: kInvalidData (raised) for any other pair, kNotImplemented where the
    // device cannot copy.
    virtual ZUtils::Result copyTexture(TextureBase* source, TextureBase* copy) = 0;
};

} // namespace ZDraw
