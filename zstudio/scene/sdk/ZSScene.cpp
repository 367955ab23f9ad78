// The classes of the plug-in, installed while it is loaded (library name "zsscene",
// priority 0) and revoked when it is unloaded.
#include "AttrDescImpl.h"
#include "SceneMgrImpl.h"
#include "zsframework/PluginRegistration.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

const PluginNewEachTime<AttrDescImpl> sAttrDesc(kAttrDescClass, "ZStudio::CAttrDesc", "AttrDesc", "zsscene");

// The scene object manager: attribute descriptions, help contents, the "Scene" loader.
const PluginSingleton<SceneMgrImpl> sSceneMgr(kSceneMgrClass, "ZStudio::CSceneMgr", "Scene object management",
                                              "zsscene");

} // namespace

} // namespace ZStudio
