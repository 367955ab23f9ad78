// The diagram manager: one per process, made by its singleton factory; the plug-in's
// other classes reach it through current().
#pragma once

#include <stdint.h>

#include <vector>

#include "zscenerenderables/Font.h"
#include "zsdescriptions/HostDocks.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zsshowplandiagram/KeyBindings.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class DiagramMgrImpl final : public ZUtils::Implement<DiagramMgr, InputPlugin> {
public:
    DiagramMgrImpl();
    ~DiagramMgrImpl() override;

    // The manager while it lives, else null (not counted).
    static DiagramMgrImpl* current();
    // The manager, made by its class id when it does not live yet (kept by its
    // factory); null when it cannot be made.
    static DiagramMgrImpl* shared();

    float getMetric(uint32_t index) override;
    ZUtils::Result getPalette(ZUtils::Unknown** out) override;
    ZUtils::Result getFont(uint32_t index, ZScene::Font** out) override;
    uint32_t getTimeDisplayFormat() override { return 0; }
    float getFrameRate(uint32_t format) override;
    ZUtils::Result addDiagram(Diagram* diagram) override;
    ZUtils::Result removeDiagram(Diagram* diagram) override;
    uint32_t getDiagramCount() override { return static_cast<uint32_t>(mDiagrams.size()); }
    ZUtils::Result getDiagram(uint32_t index, Diagram** out) override;
    ZUtils::Result removeSelection() override;
    ZUtils::Result registerBindings(KeyBindingRegistry* registry) override;

    // The tool box (DiagramMgrToolBox.cpp): docked in the host's dock area while a
    // diagram's view is shown in a host viewport, taken out when none is; the views
    // ask for it when they are shown or go.
    void updateToolBox();
    DockPane* toolBox() const { return mToolBox.get(); }

private:
    // Registers the diagram views' two preferences with the host.
    static void registerPreferences();
    // Turns the system's sans-serif font into the diagram font, once.
    void makeFonts();
    // Switches the connect and group tools, when they are installed, on or off.
    static void enableDiagramTools(bool enabled);

    // Uncounted: each diagram removes itself before it goes.
    std::vector<Diagram*> mDiagrams;
    std::vector<ZUtils::Ptr<ZScene::Font>> mFonts;
    ZUtils::Ptr<DockPane> mToolBox;
};

} // namespace ZStudio
