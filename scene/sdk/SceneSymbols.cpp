// The scene attribute symbols: fixed 32-bit ids for the names of the scene's
// attributes, bound by the library's symbol provider, so that stored texts such as
// "ZScene::AttrWorldMatrix" read back as the ids the code compares with.
#include "zscenehelp/SceneClassRegistration.h"
#include "zutils/Implement.h"
#include "zutils/SymbolBindings.h"

namespace ZScene {

namespace {

// Binds a fixed table of attribute names to numeric ids when a symbol manager calls the installer
// class, which is registered by a constant at the end. Stored texts carry the names and the code
// compares the ids, so changing either side of a row breaks a match that something else relies on.
// The ids rise through the table with gaps at 0x30005, 0x3001b, 0x3001c and 0x30028, so an id
// can't be worked out from a row's position.
constexpr ZUtils::SymbolBinding kSceneSymbols[] = {
    {"ZScene::AttrPosition", 0x30000},
    {"ZScene::AttrOrientation", 0x30001},
    {"ZScene::AttrScale", 0x30002},
    {"ZScene::AttrMatrix", 0x30003},
    {"ZScene::AttrWorldMatrix", 0x30004},
    {"ZScene::AttrExtent", 0x30006},
    {"ZScene::AttrOrigin", 0x30007},
    {"ZScene::AttrAngle", 0x30008},
    {"ZScene::AttrRadius", 0x30009},
    {"ZScene::AttrColor", 0x3000a},
    {"ZScene::AttrIntensityR", 0x3000b},
    {"ZScene::AttrIntensityO", 0x3000c},
    {"ZScene::AttrMinAngle", 0x3000d},
    {"ZScene::AttrMaxAngle", 0x3000e},
    {"ZScene::AttrBox", 0x3000f},
    {"ZScene::AttrFrontClip", 0x30010},
    {"ZScene::AttrBackClip", 0x30011},
    {"ZScene::AttrHAngle", 0x30012},
    {"ZScene::AttrVAngle", 0x30013},
    {"ZScene::AttrRings", 0x30014},
    {"ZScene::AttrSections", 0x30015},
    {"ZScene::AttrTransitionTime", 0x30016},
    {"ZScene::AttrResidentLevels", 0x30017},
    {"ZScene::AttrSimulationRadius", 0x30018},
    {"ZScene::AttrCoord", 0x30019},
    {"ZScene::AttrLength", 0x3001a},
    {"ZScene::AttrVolume", 0x3001d},
    {"ZScene::AttrFalloff", 0x3001e},
    {"ZScene::AttrRange", 0x3001f},
    {"ZScene::AttrFadeIn", 0x30020},
    {"ZScene::AttrFadeOut", 0x30021},
    {"ZScene::AttrFrustumScreen", 0x30022},
    {"ZScene::AttrOrthographic", 0x30023},
    {"ZScene::AttrNormal", 0x30024},
    {"ZScene::AttrEnabled", 0x30025},
    {"ZScene::AttrShader", 0x30026},
    {"ZScene::AttrIndex", 0x30027},
    {"ZScene::AttrUniformScaling", 0x30029},
    {"ZScene::AttrVisible", 0x3002a},
    {"ZScene::AttrIntersectable", 0x3002b},
    {"ZScene::AttrCameraAligned", 0x3002c},
    {"ZScene::AttrVelocity", 0x3002d},
    {"ZScene::AttrGenRate", 0x3002e},
    {"ZScene::AttrLifetime", 0x3002f},
    {"ZScene::AttrAcceleration", 0x30030},
    {"ZScene::AttrRotation", 0x30031},
    {"ZScene::AttrPan", 0x30032},
    {"ZScene::AttrShadows", 0x30033},
    {"ZScene::AttrRenderPhase", 0x30034},
    {"ZScene::AttrTime", 0x30035},
    {"ZScene::AttrAutoPlay", 0x30036},
    {"ZScene::AttrJoint", 0x30037},
    {"ZScene::AttrWeight", 0x30038},
    {"ZScene::AttrData", 0x30039},
    {"ZScene::AttrScrollOffset", 0x3003a},
};

// Has no state of its own, so every instance binds the same table.
class SceneSymbolsInstaller final : public ZUtils::Implement<ZUtils::SymbolProvider> {
public:
    ZUtils::Result addSymbols(ZUtils::SymbolManager* manager) override
    {
        // The array is passed without a separate count, so a new row needs no other change here.
        // The result goes back unchanged, which lets the caller see a failed binding.
        return ZUtils::mapSymbols(manager, kSceneSymbols);
    }
};

// Identifies the installer class only and has no relation to the symbol ids in the table.
constexpr ZUtils::UUID kSymbolsInstallerClass = ZUtils::UUID::literal("{48BE6756-F4AB-11DA-8F00-000FEAE922AD}");

// The installer type is in an unnamed namespace and can be named only in this file, so its
// registration has to stand here and not with the other scene classes. Nothing uses the constant
// by name; constructing it is what counts.
const NonAggregatableClass<SceneSymbolsInstaller> sSymbols(kSymbolsInstallerClass,
                                                           "ZScene::sceneAttributesSymbolsInstaller",
                                                           "Symbol mappings");

} // namespace

} // namespace ZScene
