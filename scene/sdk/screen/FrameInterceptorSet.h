// The frame interceptors of the Screen, in descending priority, with the drawer of
// intercepted frames and their render context (made on first use).
#pragma once

#include <vector>

#include "zrender/RenderContext.h"
#include "zscene/Screen.h"
#include "zutils/Ptr.h"

namespace ZScene {

class FrameInterceptorSet {
public:
    // Places the interceptor by bisection: before every entry whose priority is not
    // greater (unsigned). kFailure, nothing changed, when the search meets it.
    ZUtils::Result add(FrameInterceptor* interceptor);
    // Whether an interceptor, asked in order, takes this frame.
    bool wantsFrame();

    ZUtils::Ptr<InterceptDrawer> drawer;
    ZUtils::Ptr<ZRender::RenderContext> context;

private:
    std::vector<ZUtils::Ptr<FrameInterceptor>> mInterceptors;
};

} // namespace ZScene
