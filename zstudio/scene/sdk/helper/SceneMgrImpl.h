// The scene object manager ("ZStudio::CSceneMgr"), the plug-in's one service: the
// registry of the attribute descriptions that scene plug-ins offer (the first one
// announced for an id stays), merged field by field under those of the entry's class
// description and over those built for draw states; the plug-in's help contents; and
// the plug-in loader "Scene" that hears of every installed scene plug-in (and has the
// host make every preference plug-in, which publishes its preferences).
#pragma once

#include <stdint.h>

#include <map>

#include "zsdescriptions/SceneMgr.h"
#include "zsframework/VisualizerBase.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class SceneMgrImpl final : public ZUtils::Implement<SceneMgr, HelpPlugin, PluginLoader> {
public:
    SceneMgrImpl();
    ~SceneMgrImpl() override;

    ZUtils::Result getAttrDesc(Entry* entry, uint32_t& attributeId, AttrDesc** out) override;

    ZUtils::Result getHelpItems(ZUtils::StringCollector** out) override { return mHelp.getHelpItems(out); }

    const char* getName() override { return "Scene"; }
    ZUtils::Result query() override { return ZUtils::kSuccess; }
    ZUtils::Result notify(ZUtils::Unknown*, ZUtils::Unknown*) override { return ZUtils::kSuccess; }
    ZUtils::Result classInstalled(const ZUtils::UUID& interfaceId, const ZUtils::UUID& classId, ZUtils::Unknown* object,
                                  bool installed) override;
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) override;

private:
    // The description built for a draw state (entered in the map); null when the
    // state has none.
    ZUtils::Ptr<AttrDesc> drawStateDesc(uint32_t id, ValueDesc* given);

    std::map<uint32_t, ZUtils::Ptr<AttrDesc>> mDescriptions;
    // The help texts, "path:title".
    HelpPluginBase mHelp;
};

} // namespace ZStudio
