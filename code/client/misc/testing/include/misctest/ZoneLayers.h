// The layers that tests find in a zone: those of one kind that draw in one phase.
//
//     auto fades = MiscTest::layersIn<ZScene::ImageLayer>(zone.get(), HV::FaderImpl::kPhase);
#pragma once

#include <stdint.h>

#include <vector>

#include "zscene/Zone.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Ptr.h"

namespace MiscTest {

// In the zone's order; the nodes of other kinds are passed over.
template <class Layer>
std::vector<ZUtils::Ptr<Layer>> layersIn(ZScene::Zone* zone, uint32_t phase)
{
    std::vector<ZUtils::Ptr<Layer>> found;
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    zone->getNodes(nodes.put());
    ZUtils::forEachOffering<Layer>(nodes.get(), [&](Layer* layer) {
        if (layer->getPhase() == phase)
            found.push_back(ZUtils::Ptr<Layer>(layer));
    });
    return found;
}

} // namespace MiscTest
