#include "ViewportGizmos.h"

#include <algorithm>

#include "EntryManagerImpl.h"
#include "GizmoPartImpl.h"
#include "zmath/Color.h"

namespace ZStudioHost {

void ViewportGizmos::show(ZScene::Camera* eye)
{
    clear();
    mEye = eye;
    EntryManagerImpl* entries = hostEntries();
    if (!entries)
        return;
    for (const ZUtils::Ptr<EntryImpl>& entry : entries->entries()) {
        mShown.push_back(entry.get());
        ZUtils::Ptr<ZScene::Camera> camera;
        if (eye && ZUtils::succeeded(entry->getObject(ZScene::Camera::kIID, camera.putVoid())) && camera.get() == eye)
            continue;
        ZUtils::Ptr<ZStudio::VisualizerPlugin> plugin;
        ZUtils::Ptr<ZStudio::Visualizer> visualizer;
        if (ZUtils::failed(entries->findPlugin(entry->classId(), ZStudio::VisualizerPlugin::kIID, plugin.putVoid())) ||
            !plugin || ZUtils::failed(plugin->createVisualizer(visualizer.put())) || !visualizer)
            continue;
        visualizer->setEntry(entry.get());
        visualizer->setObject(static_cast<ZStudio::GizmoView*>(this));
        mVisualizers.push_back(visualizer);
    }
}

ZMath::Vec4f ViewportGizmos::getGizmoColour()
{
    return ZMath::Vec4f(ZMath::Color4b(GizmoPartImpl::kGizmoColour));
}

void ViewportGizmos::clear()
{
    // Each visualiser takes its parts out of the scene as it goes.
    for (const ZUtils::Ptr<ZStudio::Visualizer>& visualizer : mVisualizers)
        visualizer->setObject(nullptr);
    mVisualizers.clear();
    mShown.clear();
    mEye = nullptr;
}

void ViewportGizmos::follow()
{
    EntryManagerImpl* entries = hostEntries();
    if (!entries)
        return;
    const auto& now = entries->entries();
    if (now.size() != mShown.size() ||
        !std::equal(now.begin(), now.end(), mShown.begin(),
                    [](const ZUtils::Ptr<EntryImpl>& entry, ZStudio::Entry* shown) { return entry.get() == shown; }))
        show(mEye);
}

} // namespace ZStudioHost
