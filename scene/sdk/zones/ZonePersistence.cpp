// The zone's stored form (version 2): its attributes, parent link, radius, overlap
// flag, nodes with the render list, keyed entries, bindings and propagate list. Every
// count read is bounded before it sizes anything; entries that fail to read are
// dropped.
#include "ZoneImpl.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"

namespace ZScene {

ZUtils::Result ZoneImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZIO::refuseStoredVersion();
    prepareNodes(codec);
    const bool reading = codec->isReading();
    return persistZone(codec, [&] {
        ZUtils::Result result = codec->beginGroup("nodes");
        if (ZUtils::succeeded(result))
            result = mNodes.persist(codec);
        if (ZUtils::succeeded(result) && reading) {
            // The root was stored as the first node.
            mRoot = nullptr;
            if (!mNodes.records().empty() && mNodes.records().front()->node)
                mRoot.query(mNodes.records().front()->node.get());
        }
        if (ZUtils::succeeded(result) && version >= 2) {
            // A list made only to draw the zone is not written: the reference stays empty
            // as in a file that had none.
            RenderList* list = reading ? nullptr : mNodes.storedRenderList();
            result = codec->codeObject("renderList", nullptr, RenderList::kIID, reinterpret_cast<void**>(&list), 0);
            if (reading && ZUtils::succeeded(result)) {
                ZUtils::Ptr<RenderList> held;
                held.attach(list);
                mNodes.setRenderList(held.get());
            }
        }
        if (ZUtils::succeeded(result))
            result = codec->endGroup("nodes");
        return result;
    });
}

ZUtils::Result ZoneImpl::onLoaded()
{
    zoneLoaded();
    mReported = false;
    // Nodes, binding providers and propagated members that came from loaders of their own
    // are in place now; the ones that failed to load are left out.
    mNodes.onLoaded();
    if (!mNodes.records().empty())
        mRoot.query(mNodes.records().front()->node.get());
    return ZUtils::kSuccess;
}

} // namespace ZScene
