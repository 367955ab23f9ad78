/*
 * Gives database entries their visualisers in a camera viewport and keeps that set in step with
 * the host's entry list. show() builds the set from nothing, while follow() changes only the
 * difference; both go through showEntry(), which may leave an entry without a visualiser. mShown
 * therefore records the whole list last seen, and mVisualizers only the entries that got one.
 */
#include "ViewportGizmos.h"

#include <algorithm>
#include <unordered_set>

#include "EntryManagerImpl.h"
#include "GizmoPartImpl.h"
#include "zmath/Color.h"

namespace ZStudioHost {

void ViewportGizmos::show(ZScene::Camera* eye)
{
    clear();
    // Set after clear(), which nulls it, and before the loop, since showEntry() compares each
    // entry's camera with it.
    mEye = eye;
    EntryManagerImpl* entries = hostEntries();
    if (!entries)
        return;
    for (const ZUtils::Ptr<EntryImpl>& entry : entries->entries()) {
        mShown.emplace_back(entry.get());
        showEntry(entry.get());
    }
}

void ViewportGizmos::showEntry(EntryImpl* entry)
{
    ZUtils::Ptr<ZScene::Camera> camera;
    if (mEye && ZUtils::succeeded(entry->getObject(ZScene::Camera::kIID, camera.putVoid())) && camera.get() == mEye)
        return;
    ZUtils::Ptr<ZStudio::VisualizerPlugin> plugin;
    ZUtils::Ptr<ZStudio::Visualizer> visualizer;
    // hostEntries() is used unchecked here: both callers have already found it non-null.
    if (ZUtils::failed(
            hostEntries()->findPlugin(entry->classId(), ZStudio::VisualizerPlugin::kIID, plugin.putVoid())) ||
        !plugin || ZUtils::failed(plugin->createVisualizer(visualizer.put())) || !visualizer)
        return;
    visualizer->setEntry(entry);
    visualizer->setObject(static_cast<ZStudio::GizmoView*>(this));
    mVisualizers.emplace(static_cast<ZStudio::Entry*>(entry), visualizer);
}

ZMath::Vec4f ViewportGizmos::getGizmoColour()
{
    return ZMath::Vec4f(ZMath::Color4b(GizmoPartImpl::kGizmoColour));
}

void ViewportGizmos::clear()
{
    // Each visualiser takes its parts out of the scene as it goes.
    for (auto& [entry, visualizer] : mVisualizers)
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
    // Order counts too, so a mere reordering goes on below, where no visualiser changes and mShown
    // takes the new order.
    if (now.size() == mShown.size() &&
        std::equal(now.begin(), now.end(), mShown.begin(),
                   [](const ZUtils::Ptr<EntryImpl>& entry, const ZUtils::Ptr<ZStudio::Entry>& shown) {
                       return static_cast<ZStudio::Entry*>(entry.get()) == shown.get();
                   }))
        return;
    // Only the entries listed or taken off since gain or lose their visualisers.
    std::unordered_set<ZStudio::Entry*> listed;
    // With A and B shown and B and C listed now, A's visualiser goes, B's is left alone and C gets
    // one.
    listed.reserve(now.size());
    for (const ZUtils::Ptr<EntryImpl>& entry : now)
        listed.insert(entry.get());
    std::unordered_set<ZStudio::Entry*> shown;
    shown.reserve(mShown.size());
    for (const ZUtils::Ptr<ZStudio::Entry>& entry : mShown) {
        shown.insert(entry.get());
        if (listed.count(entry.get()))
            continue;
        if (auto visualizer = mVisualizers.find(entry.get()); visualizer != mVisualizers.end()) {
            visualizer->second->setObject(nullptr);
            mVisualizers.erase(visualizer);
        }
    }
    for (const ZUtils::Ptr<EntryImpl>& entry : now)
        if (!shown.count(entry.get()))
            showEntry(entry.get());
    // Dropped only now: until here these references keep the entries taken off alive, so the raw
    // pointers in `shown` and the map's keys stay valid.
    mShown.clear();
    for (const ZUtils::Ptr<EntryImpl>& entry : now)
        mShown.emplace_back(entry.get());
}

} // namespace ZStudioHost
