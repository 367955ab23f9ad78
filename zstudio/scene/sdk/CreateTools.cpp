// The seven create tools, registered as singletons of the plug-in.
#include "zsscene/CreateTools.h"

#include "CreateToolImpl.h"
#include "zrender/Light.h"
#include "zscene/Audio.h"
#include "zscene/Lights.h"
#include "zscene/Region.h"
#include "zscene/Transform.h"
#include "zscenerenderables/ParticleSource.h"
#include "zsframework/PluginRegistration.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace StdObjLightHelpers {
// Each class below binds one pair of types, an object type and its C-prefixed counterpart, to the
// shared CreateToolImpl template and passes it an id, a short title and a longer description. None
// of them overrides anything, so their behaviour comes from the template, and a change there
// reaches all seven tools. The constants at the end of the file then register each class through a
// PluginSingleton when static initialisation runs.
class CreateLightToolImpl final : public CreateToolImpl<ZRender::Light, ZScene::CLight> {
public:
    // The base is named without its template arguments because the injected class name already
    // refers to this class's own specialisation.
    CreateLightToolImpl() : CreateToolImpl("zstudio:scene:light.create", "Create Light", "Create a Light") {}
};
} // namespace StdObjLightHelpers

namespace StdObjMicrophoneHelpers {
class CreateMicrophoneToolImpl final : public CreateToolImpl<ZScene::Microphone, ZScene::CMicrophone> {
public:
    CreateMicrophoneToolImpl()
        : CreateToolImpl("zstudio:scene:microphone.create", "Create Microphone", "Create a Microphone")
    {}
};
} // namespace StdObjMicrophoneHelpers

namespace StdObjParticleSourceHelpers {
// The id uses a camel-case "particleSource", so it can't be produced by lowercasing the type name.
class CreateParticleSourceToolImpl final : public CreateToolImpl<ZScene::ParticleSource, ZScene::CParticleSource> {
public:
    CreateParticleSourceToolImpl()
        : CreateToolImpl("zstudio:scene:particleSource.create", "Create ParticleSource", "Create a ParticleSource")
    {}
};
} // namespace StdObjParticleSourceHelpers

namespace StdObjRegionHelpers {
class CreateRegionToolImpl final : public CreateToolImpl<ZScene::Region, ZScene::CRegion> {
public:
    CreateRegionToolImpl() : CreateToolImpl("zstudio:scene:region.create", "Create Region", "Create a Region") {}
};
} // namespace StdObjRegionHelpers

namespace StdObjSoundHelpers {
class CreateSoundToolImpl final : public CreateToolImpl<ZScene::Sound, ZScene::CSound> {
public:
    CreateSoundToolImpl() : CreateToolImpl("zstudio:scene:sound.create", "Create Sound", "Create a Sound") {}
};
} // namespace StdObjSoundHelpers

namespace StdObjSpotLightHelpers {
// A separate specialisation from the plain light tool, not derived from it. Its object type comes
// from ZRender, while its counterpart comes from ZScene.
class CreateSpotLightToolImpl final : public CreateToolImpl<ZRender::SpotLight, ZScene::CSpotLight> {
public:
    // Here the id segment is all lowercase, "spotlight", although the titles say "SpotLight"; the
    // string must be matched exactly, case included.
    CreateSpotLightToolImpl()
        : CreateToolImpl("zstudio:scene:spotlight.create", "Create SpotLight", "Create a SpotLight")
    {}
};
} // namespace StdObjSpotLightHelpers

namespace StdObjTransformHelpers {
class CreateTransformToolImpl final : public CreateToolImpl<ZScene::Transform, ZScene::CTransform> {
public:
    CreateTransformToolImpl()
        : CreateToolImpl("zstudio:scene:transform.create", "Create Transform", "Create a Transform")
    {}
};
} // namespace StdObjTransformHelpers

namespace {

// Nothing refers to these objects by name; constructing them is their whole purpose, so the object
// file has to be linked in for the registrations to happen. The qualified class name is a plain
// string that the compiler doesn't check against the template argument, so renaming a class or its
// namespace means editing both.
const PluginSingleton<StdObjLightHelpers::CreateLightToolImpl> sLightTool(
    kCreateLightToolClass, "ZStudio::StdObjLightHelpers::CreateLightToolImpl", "LightCreateTool", "zsscene");
const PluginSingleton<StdObjMicrophoneHelpers::CreateMicrophoneToolImpl> sMicrophoneTool(
    kCreateMicrophoneToolClass, "ZStudio::StdObjMicrophoneHelpers::CreateMicrophoneToolImpl", "MicrophoneCreateTool",
    "zsscene");
const PluginSingleton<StdObjParticleSourceHelpers::CreateParticleSourceToolImpl> sParticleSourceTool(
    kCreateParticleSourceToolClass, "ZStudio::StdObjParticleSourceHelpers::CreateParticleSourceToolImpl",
    "ParticleSourceCreateTool", "zsscene");
const PluginSingleton<StdObjRegionHelpers::CreateRegionToolImpl> sRegionTool(
    kCreateRegionToolClass, "ZStudio::StdObjRegionHelpers::CreateRegionToolImpl", "RegionCreateTool", "zsscene");
const PluginSingleton<StdObjSoundHelpers::CreateSoundToolImpl> sSoundTool(
    kCreateSoundToolClass, "ZStudio::StdObjSoundHelpers::CreateSoundToolImpl", "SoundCreateTool", "zsscene");
const PluginSingleton<StdObjSpotLightHelpers::CreateSpotLightToolImpl> sSpotLightTool(
    kCreateSpotLightToolClass, "ZStudio::StdObjSpotLightHelpers::CreateSpotLightToolImpl", "SpotLightCreateTool",
    "zsscene");
// Adding another tool takes both a class like those above and an entry here with its own class
// constant, qualified name and short name.
const PluginSingleton<StdObjTransformHelpers::CreateTransformToolImpl> sTransformTool(
    kCreateTransformToolClass, "ZStudio::StdObjTransformHelpers::CreateTransformToolImpl", "TransformCreateTool",
    "zsscene");

} // namespace

} // namespace ZStudio
