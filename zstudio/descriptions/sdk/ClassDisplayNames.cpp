/*
 * Turns the name a class description carries into the text a person reads. The lookup trims
 * trailing spaces and then runs a binary search over a constant table, so the table has to stay in
 * byte order, which a compile-time check enforces. A name without an entry comes back as it is,
 * trimmed, so a class needs an entry only when its shown text differs from its name.
 */
#include "zsdescriptions/ClassDisplayNames.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <type_traits>

namespace ZStudio {

namespace {

struct DisplayName {
    // The search key, stored without trailing spaces because the lookup strips them before it
    // compares.
    std::string_view described;
    const char* shown;
};

// By the description's own name, in its sort order; the names are those the classes
// are registered with.
constexpr DisplayName kDisplayNames[] = {
    {"AABBTree", "Bounding box tree"},
    {"ActiveAnimationTweener", "Active animation tweener"},
    {"AmbientLight", "Ambient light"},
    {"AnimationBlendPoint", "Animation blend point"},
    {"AnimationBlendSpace", "Animation blend space"},
    {"AnimationBlender", "Animation blender"},
    {"AnimationChain", "Animation chain"},
    {"AnimationSetLink", "Animation set link"},
    {"BlendedAnimationImpl", "Blended animation"},
    {"CFixedFunctionClass", "Shader class for legacy fixed function"},
    {"CNullShaderClass", "Null shader class"},
    {"CameraLayer", "Camera layer"},
    {"CgShaderProgram", "Cg Shader program"},
    {"Class", "Program"},
    {"ComplexShader", "Complex Shader"},
    {"CubeTexture", "Cube texture"},
    {"EnvMapRenderer", "Environment map rendering Node"},
    {"GLSLShaderProgram", "GLSL Shader program"},
    {"HLSL4ShaderProgram", "DX10 HLSL Shader program"},
    {"HLSLShaderProgram", "HLSL Shader program"},
    {"ImageLayer", "Image layer"},
    {"InputHolder", "Input mapping node"},
    {"InputMapping", "Input mapping"},
    {"LODHolder", "Level of Detail Group"},
    {"MipMapTexture", "Mipmapped texture"},
    {"ObjectSet", "Object set"},
    {"ProfileRenderable", "Shader profile renderable"},
    {"ProfileShaderClass", "Shader profile reference"},
    {"RawShader", "Raw Shader"},
    {"RenderBuffer", "Render buffer"},
    {"RenderCubeTexture", "Render cube texture"},
    {"RenderCubeTextureBuffer", "Render cube texture buffer"},
    {"RenderList", "Render list"},
    {"RenderStates", "StateBlock applying Node"},
    {"RenderTarget", "Render target"},
    {"RenderTexture", "Render texture"},
    {"RenderTexture buffer", "Render texture buffer"},
    {"SceneConfiguration", "Scene configuration"},
    {"SceneContext", "Scene context"},
    {"ScriptContainer", "Script container"},
    {"ShaderFilter", "Shader filter"},
    {"ShaderProfile", "Shader profile"},
    {"SimpleShader", "Simple Shader"},
    {"SkinHolder", "Skin holder"},
    {"Sound2D", "Non positional sound"},
    {"StateBlock", "Rendering state"},
    {"StaticAnimationTweener", "Static animation tweener"},
    {"StatsLayer", "Statistics layer"},
    {"TextLayer", "Text layer"},
    {"TimeConnector", "Time connector"},
    {"TimelineDiagram", "Timeline diagram"},
    {"TrackSet", "Track set"},
    {"UIShader", "UI Shader"},
    {"WiiShaderIndirectTevStage", "Wii Shader program Indirect Tev stage"},
    {"WiiShaderProgram", "Wii Shader program"},
    {"WiiShaderTevStage", "Wii Shader program Tev stage"},
};

// The binary search below relies on this order, so a misplaced entry stops the build instead of
// going unfound. Comparison is by character code, with capitals before small letters:
// "CNullShaderClass" precedes "CameraLayer", and "AnimationBlendSpace" precedes
// "AnimationBlender".
static_assert(std::is_sorted(std::begin(kDisplayNames), std::end(kDisplayNames),
                             [](const DisplayName& a, const DisplayName& b) { return a.described < b.described; }));

} // namespace

std::string classDisplayName(const char* name)
{
    // A null name gives an empty string, and must be caught before the string_view constructor
    // reads it.
    if (!name)
        return {};
    std::string_view described(name);
    // Only spaces at the end are dropped: "StateBlock " is looked up as "StateBlock" and gives
    // "Rendering state". A name made up of spaces ends up empty.
    while (!described.empty() && described.back() == ' ')
        described.remove_suffix(1);
    const auto found =
        std::lower_bound(std::begin(kDisplayNames), std::end(kDisplayNames), described,
                         [](const DisplayName& entry, std::string_view wanted) { return entry.described < wanted; });
    // lower_bound gives the first entry not less than the name, which need not be a match:
    // "Camera" lands on "CameraLayer" and falls through to be returned unchanged. The end test has
    // to come first, since a name past the last entry has nothing to compare.
    if (found != std::end(kDisplayNames) && found->described == described)
        return found->shown;
    return std::string(described);
}

} // namespace ZStudio
