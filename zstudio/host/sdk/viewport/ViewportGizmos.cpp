#include "ViewportGizmos.h"

#include "EntryManagerImpl.h"

namespace ZStudioHost {

void ViewportGizmos::show()
{
    clear();
    EntryManagerImpl* entries = hostEntries();
    if (!entries)
        return;
    for (const ZUtils::Ptr<EntryImpl>& entry : entries->entries()) {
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

void ViewportGizmos::clear()
{
    // Each visualiser takes its parts out of the scene as it goes.
    for (const ZUtils::Ptr<ZStudio::Visualizer>& visualizer : mVisualizers)
        visualizer->setObject(nullptr);
    mVisualizers.clear();
}

} // namespace ZStudioHost
