// What the project archive keeps of the views beside the history (version 3): for each
// viewport of the host's screen, in order, the object id of the camera it looks
// through (0: none, or one that is no entry's); the main window's arrangement of its
// docked panels (Qt's saved state, as bytes, sealed for this user: LayoutSeal.h); and the own state of every placed dock
// pane that can be stored (a DockItem's persist), by the pane's name, each coded apart
// so that a pane missing when the archive is read is skipped. Restoring shows each
// stored camera in its viewport again, arranges the panels (when this program sealed
// their arrangement) and hands each pane still
// there its stored state; what no longer exists is left out.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "zio/Persistent.h"
#include "zutils/UUID.h"

namespace ZStudioHost {

struct StoredPane {
    std::string name;
    ZUtils::UUID classId{};
    uint32_t version = 0;
    std::vector<char> fields;
};

struct StoredViews {
    std::vector<uint32_t> cameras;
    std::vector<char> layout;
    std::vector<StoredPane> panes;
};

// The views as they stand.
StoredViews currentViews();
// Codes the views in a group "views"; kInvalidData for a stored size beyond what the
// archive accepts.
ZUtils::Result codeViews(ZIO::Codec* archive, StoredViews& views);
void restoreViews(const StoredViews& views);

} // namespace ZStudioHost
