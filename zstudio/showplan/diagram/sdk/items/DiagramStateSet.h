// The prebuilt looks of one part of a diagram item, one per display state (normal,
// selected, highlighted): only the current one is in the diagram's item zone, so a
// change of state swaps nodes and rebuilds nothing. The extra node (a transform the
// looks hang from) stays in the zone while the set holds it.
#pragma once

#include <stdint.h>

#include "zscene/Node.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class DiagramStateSet {
public:
    DiagramStateSet() = default;
    DiagramStateSet(const DiagramStateSet&) = delete;
    DiagramStateSet& operator=(const DiagramStateSet&) = delete;
    ~DiagramStateSet() { releaseAll(); }

    // Where the current look is shown (held); none shows nothing.
    void setZone(ZScene::Container* zone);
    void setEntry(uint32_t state, ZScene::Node* node);
    ZScene::Node* entry(uint32_t state) const { return state < 3 ? mEntries[state].get() : nullptr; }
    void setExtra(ZScene::Node* node);
    ZScene::Node* extra() const { return mExtra.get(); }
    // States 0 to 2 make that look current; 3 (hidden) clears it.
    void select(uint32_t state);
    ZScene::Node* current() const { return mCurrent.get(); }
    // Takes every look and the extra node out of the zone and lets them go.
    void releaseAll();

private:
    void show(ZScene::Node* node, bool shown);

    ZUtils::Ptr<ZScene::Container> mZone;
    ZUtils::Ptr<ZScene::Node> mEntries[3];
    ZUtils::Ptr<ZScene::Node> mCurrent;
    ZUtils::Ptr<ZScene::Node> mExtra;
    uint32_t mState = 0;
};

} // namespace ZStudio
