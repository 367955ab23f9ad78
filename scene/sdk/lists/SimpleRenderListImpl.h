// The plain render list: each renderable once, in the order added, scheduled every
// frame without a view test.
#pragma once

#include <vector>

#include "zio/Persistent.h"
#include "zrender/Renderable.h"
#include "zscene/RenderList.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZScene {

class SimpleRenderListImpl final : public ZUtils::Implement<RenderList, ZIO::Persistent> {
public:
    void add(const ZMath::Box4f* box, ZRender::Renderable* item) override;
    bool remove(const ZMath::Box4f* box, ZRender::Renderable* item) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZUtils::Unknown* extra, VisibilityCheck* check,
                          uint32_t flags) override;
    // kFailure: the plain list keeps no boxes.
    ZUtils::Result getBoundingBox(ZMath::Box3f& box) override;
    void clear() override { mItems.clear(); }
    bool isEmpty() override { return mItems.empty(); }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    std::vector<ZUtils::Ptr<ZRender::Renderable>> mItems;
};

} // namespace ZScene
