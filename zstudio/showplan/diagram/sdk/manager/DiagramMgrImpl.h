// The diagram manager: one per process, made by its singleton factory; the plug-in's
// other classes reach it through current().
#pragma once

#include <stdint.h>

#include <vector>

#include "zscenerenderables/Font.h"
#include "zsdescriptions/HostDocks.h"
#include "zsdescriptions/SceneMgr.h"
#include "zsshowplandiagram/DiagramMgr.h"
#include "zsshowplandiagram/DiagramTools.h"
#include "zsshowplandiagram/KeyBindings.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class DiagramMgrImpl final : public ZUtils::Implement<DiagramMgr, InputPlugin, PluginLoader> {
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

    // Categories, create tools and showing a group (DiagramMgrTools.cpp).
    const char* getCategoryName(const ZUtils::UUID& classId) override;
    ZUtils::Result findCreateTool(const ZUtils::UUID& classId, Tool** out) override;
    ZUtils::Result showGroupInViewport(ZUtils::Unknown* viewport, Entry* entry) override;
    // The create tools, one per plan element class the host reported installed, in the
    // order reported.
    const std::vector<ZUtils::Ptr<ElementCreationTool>>& createTools() const { return mCreateTools; }
    // As the host's plug-in loader "Showplan": told of every class implementing
    // ZShowPlan::Element, it keeps a create tool per installed class.
    const char* getName() override { return "Showplan"; }
    ZUtils::Result query() override { return ZUtils::kSuccess; }
    ZUtils::Result notify(ZUtils::Unknown*, ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    ZUtils::Result classInstalled(const ZUtils::UUID& interfaceId, const ZUtils::UUID& classId, ZUtils::Unknown* object,
                                  bool installed) override;
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) override;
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
    std::vector<ZUtils::Ptr<ElementCreationTool>> mCreateTools;
    ZUtils::Ptr<DockPane> mToolBox;
};

} // namespace ZStudio
