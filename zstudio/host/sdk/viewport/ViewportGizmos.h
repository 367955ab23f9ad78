// The gizmos of a viewport that looks through a camera: one visualiser for every entry
// of the open database whose type's handler offers one (a VisualizerPlugin serving the
// entry's class id), given the entry and this view. The view keeps its visualisers'
// parts drawn and pickable (both counts 2). The camera the view looks through shows no
// gizmo of its own: its model would stand around the eye. Its gizmo colour is the
// one the gizmo parts draw in. follow() gives the entries listed since they were shown
// their visualisers and lets those of the entries taken off the list go (an object made
// or deleted); the others' stay. The visualisers go with clear(), before the database
// they show closes.
#pragma once

#include <stdint.h>

#include <unordered_map>
#include <vector>

#include "EntryManagerImpl.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/HostGizmos.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudioHost {

class ViewportGizmos final : public ZUtils::Implement<ZStudio::GizmoView, ZStudio::GizmoViewColour> {
public:
    static constexpr uint32_t kShownCount = 2;

    ~ViewportGizmos() override { clear(); }

    uint32_t getDrawCount() override { return kShownCount; }
    uint32_t getPickCount() override { return kShownCount; }
    // The colour the gizmo parts draw unselected gizmos in.
    ZMath::Vec4f getGizmoColour() override;

    // Visualisers for the host's entries as they stand, replacing the ones kept; none
    // for the entry of the camera `eye`.
    void show(ZScene::Camera* eye);
    void clear();
    // Follows the host's entries when they are not the ones shown.
    void follow();

private:
    // The entry's visualiser, when its type's handler offers one.
    void showEntry(EntryImpl* entry);

    // The camera looked through (the viewport keeps it).
    ZScene::Camera* mEye = nullptr;
    std::unordered_map<ZStudio::Entry*, ZUtils::Ptr<ZStudio::Visualizer>> mVisualizers;
    // The host's entries when they were last followed (held, so that no other entry
    // takes the place of one of them while they are kept).
    std::vector<ZUtils::Ptr<ZStudio::Entry>> mShown;
};

} // namespace ZStudioHost
