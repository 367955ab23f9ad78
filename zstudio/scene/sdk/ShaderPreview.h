// The "Render" control of the shader page: the control, which keeps the shader's
// entry, and its handler, which builds the preview scene (a unit sphere with the
// shader, a camera two units in front of it and a white point light above, seen
// through a 640 by 640 camera layer) and draws it into a 100 by 100 render texture
// whose picture a label shows. The handler draws again whenever the host says that
// the entry changed.
#pragma once

#include "PreviewHandler.h"
#include "zscene/Zone.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostEntries.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class ShaderRenderControl final : public ForwardingControl<Control> {
public:
    ShaderRenderControl(ControlDesc* description, Entry* entry);
    Entry* entry() const { return mEntry.get(); }

private:
    ZUtils::Ptr<Entry> mEntry;
};

class ShaderRenderHandlerImpl final : public PreviewHandler {
public:
    ShaderRenderHandlerImpl(ZUtils::Unknown* parent, Control* control);

private:
    void buildScene(ZUtils::Unknown* shader);

    // The preview scene's zone, kept here: the camera in it does not hold it.
    ZUtils::Ptr<ZScene::Zone> mZone;
};

} // namespace ZStudio
