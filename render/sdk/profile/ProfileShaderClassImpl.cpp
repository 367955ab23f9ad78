// What is where: resolution and the forwarded drawing calls; the descriptions; state
// values; the stored form.
#include "ProfileShaderClassImpl.h"

#include <algorithm>

#include "FixedFunctionClassImpl.h"
#include "RenderLog.h"
#include "ShaderSupport.h"
#include "StoredForms.h"
#include "zio/StoredVersion.h"

namespace ZRender {

namespace {

// The class drawn with when no profile is handed in: one fixed-function class for the
// process, made on first need and kept until the library unloads.
ZUtils::Ptr<ShaderClass>& defaultClass()
{
    static ZUtils::Ptr<ShaderClass> shaderClass;
    if (!shaderClass) {
        // If the class cannot be made, the pointer stays null and the next call tries again.
        // Callers must therefore be ready for a null result, as getPhases and beginPhase are
        // through mResolved.
        ZUtils::Ptr<SinglePhaseShaderClass> fixed(FixedFunctionClassImpl::kCLSID);
        shaderClass = fixed.get();
    }
    return shaderClass;
}

ZUtils::Result codeField(ZIO::Codec* codec, FieldDescription& field)
{
    // The codec handles this number as a size_t while the field holds 32 bits, so it passes
    // through a local copy: loaded first for writing, copied back afterwards for reading.
    size_t usageIndex = field.usageIndex;
    ZUtils::Result result = codec->codeUInt32("type", &field.type);
    if (ZUtils::succeeded(result))
        result = codec->codeUInt32("usage", &field.usage);
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("usageIndex", &usageIndex);
    if (ZUtils::succeeded(result))
        result = codec->codeBool("optional", &field.optional);
    field.usageIndex = static_cast<uint32_t>(usageIndex);
    return result;
}

ZUtils::Result codeTextureInput(ZIO::Codec* codec, ProfileShaderClassImpl::TextureInput& texture)
{
    ZUtils::Result result = codec->codeSymbol("entry", &texture.entry);
    return ZUtils::succeeded(result) ? codeTextField(codec, "description", texture.description) : result;
}

ZUtils::Result codeStateInput(ZIO::Codec* codec, ProfileShaderClassImpl::StateInput& state)
{
    // Takes the same detour through a size_t as codeField does for its usage index.
    size_t index = state.index;
    ZUtils::Result result = codec->codeSymbol("state", &state.state);
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("index", &index);
    if (ZUtils::succeeded(result))
        result = codeTextField(codec, "description", state.description);
    if (ZUtils::succeeded(result))
        result = codec->codeBool("optional", &state.optional);
    state.index = static_cast<uint32_t>(index);
    return result;
}

// Gives a state value just made (of a C...StateValue class) its default and range.
template <class Made, class T>
ZUtils::Result setRange(Made& value, T defaultValue, T minimum, T maximum)
{
    // An object that could not be created shows up as an empty handle here, and the creation error
    // is passed on.
    if (!value)
        return ZUtils::lastError();
    value->setDefault(defaultValue);
    value->setMinimum(minimum);
    value->setMaximum(maximum);
    return ZUtils::kSuccess;
}

} // namespace

ProfileShaderClassImpl::ProfileShaderClassImpl(ZUtils::Unknown* outer)
    : ImplementAggregatable(outer), mSortKey(nextShaderSortKey())
{}

void ProfileShaderClassImpl::changed()
{
    markModified(static_cast<ProfileShaderClass*>(this));
}

// Finds the class that does the actual drawing for the profile in extra. getPhases and beginPhase
// call it first, so a change of profile takes effect at once; endPhase and getSortKey use what it
// left in mResolved.
void ProfileShaderClassImpl::resolve(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra)
{
    ZUtils::Ptr<ShaderProfile> profile;
    if (extra && ZUtils::succeeded(profile.query(extra))) {
        // Both references are handed over as raw pointers so that the profile can replace them in
        // place, using the last answer and its cache as a starting point. Attach takes them back
        // without adding a reference; keeping the smart pointers filled meanwhile would release an
        // object twice if it was replaced.
        ShaderClass* slot = mResolved.detach();
        ShaderProfileContext* cache = mCache.detach();
        profile->resolveShaderClass(context, device, mClassName, &slot, &cache);
        mResolved.attach(slot);
        mCache.attach(cache);
        return;
    }
    // Reached when extra is null and also when it is some object other than a shader profile.
    mResolved = defaultClass();
}

ZUtils::Result ProfileShaderClassImpl::getPhases(RenderContext* context, ZDraw::Renderer* device,
                                                 ZUtils::Unknown* extra, ZUtils::UInt32Collector** collector)
{
    resolve(context, device, extra);
    if (!mResolved)
        return ZUtils::kFailure;
    return mResolved->getPhases(context, device, extra, collector);
}

ZUtils::Result ProfileShaderClassImpl::beginPhase(RenderContext* context, ZDraw::Renderer* device,
                                                  ZUtils::Unknown* extra, uint32_t phase, ZDraw::Shader** drawShader,
                                                  ZUtils::Unknown** phaseState, bool& rebuilt)
{
    // Cleared up front so that the caller reads a definite value even when nothing was resolved.
    rebuilt = false;
    resolve(context, device, extra);
    // Answers kFalse instead of failing, so a shader without a class is simply not drawn.
    if (!mResolved)
        return ZUtils::kFalse;
    return mResolved->beginPhase(context, device, extra, phase, drawShader, phaseState, rebuilt);
}

ZUtils::Result ProfileShaderClassImpl::endPhase(RenderContext* context, ZDraw::Renderer* device, ZUtils::Unknown* extra,
                                                uint32_t phase, ZUtils::Unknown* phaseState)
{
    // Does not resolve again, so the phase ends on the very class that began it. With nothing
    // resolved there was no phase to end, which counts as success.
    return mResolved ? mResolved->endPhase(context, device, extra, phase, phaseState) : ZUtils::kSuccess;
}

uint32_t ProfileShaderClassImpl::getSortKey()
{
    // After the first resolve, the shader sorts together with others of the class it really draws
    // with. The key can therefore change when another profile resolves the name differently.
    return mResolved ? mResolved->getSortKey() : mSortKey;
}

ZUtils::Result ProfileShaderClassImpl::getField(uint32_t index, uint32_t& type, uint32_t& usage, uint32_t& usageIndex,
                                                bool& optional)
{
    return describeField(mFields, index, type, usage, usageIndex, optional);
}

ZUtils::Result ProfileShaderClassImpl::getTexture(uint32_t index, uint32_t& entry, const char*& description)
{
    if (index >= mTextures.size())
        return invalidTextureIndex();
    entry = mTextures[index].entry;
    // Points into this object's own string, so it holds only until the texture list is next
    // changed or read from storage.
    description = mTextures[index].description.c_str();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileShaderClassImpl::getState(uint32_t index, uint32_t& state, uint32_t& stateIndex, bool& optional,
                                                const char*& description)
{
    if (index >= mStates.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid state index", renderCategory().id());
    const StateInput& input = mStates[index];
    state = input.state;
    stateIndex = input.index;
    optional = input.optional;
    // An empty description is reported as null. Otherwise the pointer is borrowed from the list,
    // as in getTexture.
    description = input.description.empty() ? nullptr : input.description.c_str();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileShaderClassImpl::setClassName(uint32_t symbol)
{
    mClassName = symbol;
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileShaderClassImpl::setDescription(const char* text)
{
    // A string cannot be assigned from a null pointer, so null is stored as empty text.
    mDescription = text ? text : "";
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileShaderClassImpl::clearFields()
{
    mFields.clear();
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileShaderClassImpl::addField(uint32_t type, uint32_t usage, uint32_t usageIndex, bool optional)
{
    mFields.push_back({type, usage, usageIndex, optional});
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileShaderClassImpl::addTexture(uint32_t entry, const char* description)
{
    // Each entry is listed once and the first description wins: adding entry 5 as "base" and then
    // as "detail" keeps "base". The repeat still returns kSuccess.
    if (std::none_of(mTextures.begin(), mTextures.end(), [entry](const TextureInput& t) { return t.entry == entry; }))
        mTextures.push_back({entry, description ? description : ""});
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileShaderClassImpl::addState(uint32_t state, uint32_t index, bool optional, const char* description)
{
    // State and index together form the key, so one state may appear with index 0 and again with
    // index 1, while a repeat of the same pair is ignored.
    if (std::none_of(mStates.begin(), mStates.end(),
                     [&](const StateInput& s) { return s.state == state && s.index == index; }))
        mStates.push_back({state, index, description ? description : "", optional});
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileShaderClassImpl::addStateValue(ZUtils::Unknown* value, uint32_t state, uint32_t index)
{
    // Accepts any object that offers ShaderState; others are turned away with the query's error
    // and the list is unchanged.
    ZUtils::Ptr<ShaderState> shaderState;
    ZUtils::Result result = shaderState.query(value);
    if (ZUtils::failed(result))
        return result;
    // Writes the state and index into the caller's object, which the list then shares rather than
    // copies. Unlike addState there is no check for repeats.
    shaderState->setState(state);
    shaderState->setIndex(index);
    mStateValues.push_back(shaderState);
    changed();
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileShaderClassImpl::addFloatStateValue(uint32_t state, uint32_t index, float defaultValue,
                                                          float minimum, float maximum)
{
    CFloatStateValue value;
    // The range is set before the value joins the list, so a value that could not be created is
    // never added. The list's reference keeps the object alive after the local handle goes.
    const ZUtils::Result result = setRange(value, defaultValue, minimum, maximum);
    return ZUtils::succeeded(result) ? addStateValue(value.get(), state, index) : result;
}

ZUtils::Result ProfileShaderClassImpl::addIntStateValue(uint32_t state, uint32_t index, int32_t defaultValue,
                                                        int32_t minimum, int32_t maximum)
{
    CIntStateValue value;
    const ZUtils::Result result = setRange(value, defaultValue, minimum, maximum);
    return ZUtils::succeeded(result) ? addStateValue(value.get(), state, index) : result;
}

ZUtils::Result ProfileShaderClassImpl::addBoolStateValue(uint32_t state, uint32_t index, bool defaultValue)
{
    CBoolStateValue value;
    // A switch has no minimum or maximum, so setRange does not fit and the creation check is made
    // here.
    if (!value)
        return ZUtils::lastError();
    value->setDefault(defaultValue);
    return addStateValue(value.get(), state, index);
}

ZUtils::Result ProfileShaderClassImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version < 1 || version > kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result = codec->codeSymbol("className", &mClassName);
    if (ZUtils::succeeded(result))
        result = codeTextField(codec, "description", mDescription);
    if (ZUtils::succeeded(result))
        result = ZIO::codeListGroup(codec, "fields", mFields, codeField);
    // Cleared even for version 1, which stores none of these three lists, so that nothing from
    // before the load survives. This also happens when an earlier field has failed.
    if (codec->isReading()) {
        mTextures.clear();
        mStates.clear();
        mStateValues.clear();
    }
    // Version 1 ends here; the lists below belong to version 2 and later.
    if (version < 2 || ZUtils::failed(result))
        return result;
    result = ZIO::codeListGroup(codec, "textures", mTextures, codeTextureInput);
    if (ZUtils::succeeded(result))
        result = ZIO::codeListGroup(codec, "states", mStates, codeStateInput);
    if (ZUtils::succeeded(result))
        result =
            ZIO::codeListGroup(codec, "stateValues", mStateValues, [](ZIO::Codec* c, ZUtils::Ptr<ShaderState>& value) {
                // An empty element counts as a failure, so a stored list with a missing state
                // value is not accepted as a good load.
                ZUtils::Result r = codeObjectField(c, "element", value);
                return ZUtils::succeeded(r) && !value ? ZUtils::kFailure : r;
            });
    return result;
}

} // namespace ZRender
