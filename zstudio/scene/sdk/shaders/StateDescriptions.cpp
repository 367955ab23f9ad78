/*
 * Supplies the descriptions by which render states are shown and edited. A fixed table gives the
 * states that need a list of choices or a colour, and makeSpecialStateDescs turns it into items
 * that the state block handler keeps. stateAttrDesc looks a state up among those items first, by
 * creating that handler, and builds a description from the shader state describer only when none
 * matches. There the describer's type picks the kind of editor and its limits, if it has both, the
 * range. The rest are small translations of types, names and limits for that second path.
 */
#include "StateDescriptions.h"

#include <initializer_list>
#include <string>

#include "AttrItem.h"
#include "zdrawdescriber/ShaderStateDescriber.h"
#include "zdrawstates/States.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsdescriptions/ValueDescs.h"
#include "zshell/Attribute.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace ZStudio {

namespace {

using Choices = std::initializer_list<const char*>;

// These lists hold texts without numbers, so only its position ties a text to a state value:
// append or reorder with care. This one serves stencil, back-face stencil, depth and alpha tests
// alike.
constexpr Choices kComparisons = {"never",
                                  "less than",
                                  "equal to",
                                  "less than or equal to",
                                  "greater than",
                                  "not equal to",
                                  "greater than or equal to",
                                  "always"};
constexpr Choices kFrontFaces = {"clockwise", "counter-clockwise"};
// The entries "0" and "1" are texts for constant factors. With "source alpha" for the source and
// "1 - source alpha" for the destination, an alpha of 0.25 mixes a quarter of the new colour with
// three quarters of the old.
constexpr Choices kBlendFactors = {"0",
                                   "1",
                                   "source",
                                   "1 - source color",
                                   "destination",
                                   "1 - destination",
                                   "source alpha",
                                   "1 - source alpha",
                                   "destination alpha",
                                   "1 - destination alpha"};
// Clamping and wrapping differ only at the ends: in an eight-bit stencil buffer, incrementing 255
// stays 255 when clamped and becomes 0 when wrapped.
constexpr Choices kStencilOps = {"keep",
                                 "zero",
                                 "replace",
                                 "increment and clamp to maximum",
                                 "decrement and clamp to zero",
                                 "invert",
                                 "increment and wrap to zero",
                                 "decrement and wrap to maximum"};
// Modulate multiplies the two inputs, so 0.5 and 0.5 give 0.25, while replace does not mix them.
constexpr Choices kCombines = {"replace", "modulate"};

// One of the 22 rows: a choice (its choices; a copy of the row that first named
// them keeps that row's key) or a colour (no choices).
struct SpecialState {
    uint32_t id;
    const char* key;
    const char* title;
    const char* tip;
    // Points at one of the constant lists above, which live as long as the program. Null is what
    // makes the row a colour.
    const Choices* choices;
};

// Rows that share a key also share a list of choices. A row with a different list needs a key of
// its own, as the front face mode has.
constexpr const char* kStencilFunctionKey = "zstudio:draw:state:stencilfunction";
constexpr const char* kBlendFactorKey = "zstudio:draw:state:sourceblendfactor";
constexpr const char* kStencilOpKey = "zstudio:draw:state:stencilfailop";
constexpr const char* kCombineKey = "zstudio:draw:state:colorcombine";

// Fifteen choices followed by seven colours. Each id stands here once; stateAttrDesc stops at the
// first match, so a second row for the same id would never be found.
const SpecialState kSpecialStates[] = {
    {ZDraw::StateStencilFunction, kStencilFunctionKey, "Stencil function",
     "This state controls the comparison function used for stencil testing.", &kComparisons},
    {ZDraw::StateBackFaceStencilFunction, kStencilFunctionKey, "Back-face stencil function",
     "Set the stencil function to use for back-facing polygons", &kComparisons},
    {ZDraw::StateDepthFunction, kStencilFunctionKey, "Depth function",
     "Controls the comparison function used for depth testing", &kComparisons},
    {ZDraw::StateAlphaFunction, kStencilFunctionKey, "Alpha function",
     "Controls the comparison function used for alpha testing", &kComparisons},
    {ZDraw::StateFrontFaceMode, "zstudio:draw:state:frontfacemode", "Front face mode",
     "Determines what faces are considered back-faces when rendering (or culling)", &kFrontFaces},
    {ZDraw::StateSourceBlendFactor, kBlendFactorKey, "Source blend factor", "The source blend factor", &kBlendFactors},
    {ZDraw::StateDestinationBlendFactor, kBlendFactorKey, "Destination blend factor", "The destination blend factor",
     &kBlendFactors},
    {ZDraw::StateStencilFailOp, kStencilOpKey, "Stencil Fail operation",
     "The operation to perform on the stencil buffer for fragments that fail the stencil test", &kStencilOps},
    {ZDraw::StateStencilZFailOp, kStencilOpKey, "Stencil Z Fail operation",
     "The operation to perform on the stencil buffer for fragments that pass the stencil test but fail the depth "
     "test",
     &kStencilOps},
    {ZDraw::StateStencilPassOp, kStencilOpKey, "Stencil Pass operation",
     "The operation to perform on the stencil buffer for fragments that pass the stencil test and the depth test",
     &kStencilOps},
    {ZDraw::StateBackFaceStencilFailOp, kStencilOpKey, "Back-face Stencil Fail operation",
     "The operation to perform on the stencil buffer for fragments of back-facing polygons that fail the stencil "
     "test",
     &kStencilOps},
    {ZDraw::StateBackFaceStencilZFailOp, kStencilOpKey, "Back-face Stencil Z Fail operation",
     "The operation to perform on the stencil buffer for fragments of back-facing polygons that pass the stencil "
     "test but fail the depth test.",
     &kStencilOps},
    {ZDraw::StateBackFaceStencilPassOp, kStencilOpKey, "Back-face Stencil Pass operation",
     "The operation to perform on the stencil buffer for fragments of back-facing polygons that pass the stencil "
     "test and the depth test",
     &kStencilOps},
    {ZDraw::StateColorCombine, kCombineKey, "Color combine",
     "The function used to combine the RGB part of the texture color and the vertex color.", &kCombines},
    {ZDraw::StateAlphaCombine, kCombineKey, "Alpha combine",
     "The function used to combine the alpha part of the texture color and the vertex color", &kCombines},
    {ZDraw::StateClearColor, "zstudio:draw:state:clearcolor", "Clear color",
     "The color used to clear the color buffers of the current render target", nullptr},
    {ZDraw::StateAmbientLight, "zstudio:draw:state:ambientlight", "Ambient light", "The current ambient light value",
     nullptr},
    {ZDraw::StateEmissiveColor, "zstudio:draw:state:emissivecolor", "Emissive color",
     "The current emissive material value", nullptr},
    {ZDraw::StateAmbientColor, "zstudio:draw:state:ambientcolor", "Ambient color", "The current ambient material value",
     nullptr},
    {ZDraw::StateDiffuseColor, "zstudio:draw:state:diffusecolor", "Diffuse color", "The current diffuse material value",
     nullptr},
    {ZDraw::StateSpecularColor, "zstudio:draw:state:specularcolor", "Specular color",
     "The current specular material value", nullptr},
    {ZDraw::StateFogColor, "zstudio:draw:state:fogcolor", "Fog color", "The fog color", nullptr},
};

// The float a limit attribute holds (integer limits as floats); false without one.
bool limitOf(ZDraw::ShaderStateDescriber* describer, uint32_t id, bool maximum, float* out)
{
    // Asks for one end of the range only; the caller needs two calls. On false, out is left
    // untouched, so the caller's starting value remains.
    ZUtils::Ptr<ZShell::Attribute> limit;
    const ZUtils::Result got = maximum ? describer->createMaximumAttribute(id, limit.put())
                                       : describer->createMinimumAttribute(id, limit.put());
    if (ZUtils::failed(got) || !limit)
        return false;
    switch (limit->getType()) {
    // A float holds whole numbers exactly only up to 16777216, so larger integer limits may be
    // rounded: 16777217 becomes 16777216.
    case ZShell::kAttributeInt:
        *out = static_cast<float>(limit->getInt());
        return true;
    case ZShell::kAttributeUInt:
        *out = static_cast<float>(limit->getUInt());
        return true;
    case ZShell::kAttributeFloat:
        *out = limit->getFloat();
        return true;
    // Booleans, vectors and the like are no usable limits and count as having none.
    default:
        return false;
    }
}

} // namespace

std::vector<ZUtils::Ptr<AttrDesc>> makeSpecialStateDescs()
{
    std::vector<ZUtils::Ptr<AttrDesc>> descs;
    for (const SpecialState& state : kSpecialStates) {
        const ValueTexts texts{state.key, state.title, state.tip, nullptr};
        // The same test picks the editor here and the state type below: choices go with the
        // integer type, colours with the four-component one. The two must stay in step.
        ZUtils::Ptr<ControlDesc> value =
            state.choices ? createChoiceValueDesc(texts, 0, *state.choices) : createColorValueDesc(texts, 1);
        // An item that can't be made is left out, so the result may be shorter than the table.
        if (ZUtils::Ptr<AttrDesc> desc =
                makeAttrItem(state.id, state.title, value.get(), state.choices ? kIntStateType : kVec4StateType))
            descs.push_back(desc);
    }
    return descs;
}

// Unsigned integers and textures, for instance, have no case here; whatever isn't listed gives 0,
// which stateAttrDesc takes to mean that the state can't be described.
int32_t stateTypeCode(uint32_t describerType)
{
    switch (describerType) {
    case ZDraw::kStateBool:
        return kBoolStateType;
    case ZDraw::kStateInt:
        return kIntStateType;
    case ZDraw::kStateFloat:
        return kFloatStateType;
    case ZDraw::kStateVec4f:
        return kVec4StateType;
    case ZDraw::kStateMatrix:
        return kMatrixStateType;
    default:
        return 0;
    }
}

const char* symbolText(uint32_t id)
{
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->name(id) : "<unknown>";
}

// Returns an empty pointer for a state that is neither in the table nor of a type known to
// stateTypeCode.
ZUtils::Ptr<AttrDesc> stateAttrDesc(uint32_t id)
{
    ZUtils::Ptr<ScenePlugin> handler;
    ZUtils::Ptr<ZUtils::UnknownCollector> items;
    // The table has to come first: by its type alone an integer state would get a number field
    // instead of its list of choices. If the handler or its items can't be had, the search is
    // skipped and the describer decides.
    if (ZUtils::succeeded(handler.create(kStateBlockHandlerClass)) &&
        ZUtils::succeeded(handler->getItems(items.put())) && items) {
        for (const ZUtils::Ptr<AttrDesc>& desc : ZUtils::objectsOf<AttrDesc>(items.get())) {
            if (desc->getId() == id)
                return desc;
        }
    }
    ZDraw::CShaderStateDescriber describer;
    // A missing describer also gives type 0 and leaves at the next test, which is why the code
    // below uses describer without checking it again.
    const int32_t type = describer ? stateTypeCode(describer->getStateType(id)) : 0;
    if (!type)
        return {};
    // Standard states take their name from the state table, others from the symbol manager. A
    // state called Example gets the key "zstudio:draw:state:Example".
    const std::string name = ZDraw::isStandardState(id) ? ZDraw::standardState(id).name : symbolText(id);
    const std::string key = "zstudio:draw:state:" + name;
    const char* help = describer->getStateDescription(id);
    const ValueTexts texts{key.c_str(), name.c_str(), help, nullptr};
    ZUtils::Ptr<ControlDesc> value;
    float minimum = 0.0f, maximum = 0.0f;
    // Both ends are required. If there is no minimum the maximum isn't even asked for, and the
    // state gets a plain field.
    const bool limited = limitOf(describer.get(), id, false, &minimum) && limitOf(describer.get(), id, true, &maximum);
    if (type == kMatrixStateType)
        value = makeMatrixValueDesc(texts, 0);
    else if (limited && (type == kIntStateType || type == kFloatStateType))
        value = makeFloatValueDesc(texts, 1, minimum, maximum, type == kIntStateType ? 1.0f : 0.1f);
    else
        value = makePlainValueDesc(texts, 0);
    return makeAttrItem(id, name.c_str(), value.get(), type);
}

} // namespace ZStudio
