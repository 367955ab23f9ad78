// The statements "renderable", "virtual-renderable" and "custom-renderable".
#include <string>

#include "ProfileCompilerImpl.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderTarget.h"
#include "zrender/Shader.h"
#include "zrender/ShaderFilter.h"
#include "zrender/StateBlock.h"
#include "zrender/Texture.h"
#include "zrender/VirtualRenderable.h"

namespace ZRender {

// Parses three statements that each create a named renderable and, in a full build, attach it. The
// three methods share one pattern: check the name, create the object through makeObject, read the
// braces, then hand the result to mProfile, or to the virtual renderable it implements. With
// mMinimal set the same syntax is parsed and objects are created, but name checks are skipped,
// unresolved object names are tolerated and nothing is attached. The token passed in is refilled
// by each read, so anything needed later must be copied out first.
ZUtils::Result ProfileCompilerImpl::renderableStatement(ProfileToken& token)
{
    ZUtils::Result result = expectNameInProfile(token, "renderable");
    if (ZUtils::failed(result))
        return result;
    // Copied because later reads overwrite the token, while the name is still needed for the
    // renderable and for the ":filter" and ":states" objects derived from it.
    const std::string name = token.text.utf8();
    if (!mMinimal && ZUtils::failed(result = checkObjectName(name.c_str())))
        return result;
    ZUtils::Ptr<ProfileRenderable> renderable;
    if (ZUtils::failed(result = makeObject(name.c_str(), CProfileRenderable::kCLSID, ProfileRenderable::kIID,
                                           renderable.putVoid())))
        return result;
    // Both flags are only collected here; whether the combination is allowed is decided after the
    // closing brace, since a phase or an implements entry may come anywhere in the block.
    bool hasPhase = false;
    bool inactive = false;
    nextToken(token);
    // The word stands between the name and the opening brace, so one token more must be read
    // before the brace can be tested.
    if (token.kind == keywordKind("inactive")) {
        inactive = true;
        renderable->setActive(false);
        nextToken(token);
    }
    if (token.kind != kTokenOpenBrace)
        return syntaxError(token);

    // A named object of the interface; an empty reference in a minimal build.
    auto named = [&](const ZUtils::UUID& iid, auto& out) -> ZUtils::Result {
        // Reads the name itself, so callers enter with the token before it as the current one and
        // leave with the name as the current one.
        ZUtils::Result expected = expectToken(token, kTokenIdentifier);
        if (ZUtils::failed(expected))
            return expected;
        // The outcome is judged by whether the reference was filled. In a minimal build an empty
        // one still counts as success, so the setters below can be given null there.
        findObject(token.text.utf8(), iid, out.putVoid());
        if (!out && !mMinimal)
            return error("Object %s not found", token.text.utf8());
        return ZUtils::kSuccess;
    };
    // Stays empty unless an implements entry resolves. It later decides both where the renderable
    // goes and whether a phase is demanded.
    ZUtils::Ptr<VirtualRenderable> implemented;
    uint32_t priority = 0;
    // From here on the loop expects its keyword to be already in the token. Each branch reads its
    // own operands, and the foot of the loop reads the next keyword.
    nextToken(token);
    while (token.kind != kTokenCloseBrace) {
        // Saved because the branches overwrite the token; the override, save and restore branch
        // still compares this value after the block name has been read.
        const int32_t kind = token.kind;
        // Set by a branch that has already read one token past its entry, so that the foot of the
        // loop does not skip a keyword.
        bool haveNext = false;
        ZUtils::Ptr<StateBlock> block;
        if (kind == keywordKind("phase")) {
            uint32_t phase = 0;
            nextToken(token);
            // parsePhase starts on the current token and ends on the one after the phase, which is
            // why this branch sets haveNext.
            if (ZUtils::failed(result = parsePhase(token, phase)))
                return result;
            renderable->setPhase(phase);
            hasPhase = haveNext = true;
        } else if (kind == keywordKind("filter")) {
            ZUtils::Ptr<ShaderFilter> filter;
            // For a renderable called "glow" the filter object is called "glow:filter".
            const std::string filterName = name + ":filter";
            if (ZUtils::failed(result = makeObject(filterName.c_str(), CShaderFilter::kCLSID, ShaderFilter::kIID,
                                                   filter.putVoid())) ||
                ZUtils::failed(result = parseFilterBlock(filter.get())))
                return result;
            renderable->setFilter(filter.get());
        } else if (kind == keywordKind("implements")) {
            // The virtual renderable must already exist when this is read, since it is looked up
            // at once. The braces are required even when no priority is given; an empty pair keeps
            // the priority at 0, and of several priorities the last one counts.
            if (ZUtils::failed(result = named(VirtualRenderable::kIID, implemented)) ||
                ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
                return result;
            while (nextToken(token) != kTokenCloseBrace) {
                if (token.kind != keywordKind("priority"))
                    return syntaxError(token);
                if (ZUtils::failed(result = expectToken(token, kTokenInteger)))
                    return result;
                priority = uint32_t(token.intValue);
            }
        } else if (kind == keywordKind("add-override") || kind == keywordKind("remove-override") ||
                   kind == keywordKind("save") || kind == keywordKind("restore")) {
            if (ZUtils::failed(result = named(StateBlock::kIID, block)))
                return result;
            // Compares the saved kind, because the token now holds the name of the block. All four
            // entries take the name of an existing state block and differ only in the slot they
            // fill.
            if (kind == keywordKind("add-override"))
                renderable->setAddOverrideBlock(block.get());
            else if (kind == keywordKind("remove-override"))
                renderable->setRmOverrideBlock(block.get());
            else if (kind == keywordKind("save"))
                renderable->setSaveBlock(block.get());
            else
                renderable->setRestoreBlock(block.get());
        } else if (kind == keywordKind("set")) {
            // Two forms are accepted: the name of an existing state block, or an inline block in
            // braces. The token has to be read first to tell them apart, so the lookup is written
            // out here instead of going through the helper, which would read another one.
            nextToken(token);
            if (token.kind == kTokenIdentifier) {
                findObject(token.text.utf8(), StateBlock::kIID, block.putVoid());
                if (!block && !mMinimal)
                    return error("Object %s not found", token.text.utf8());
            } else if (token.kind == kTokenOpenBrace) {
                // An inline block becomes an object of its own, "glow:states" for a renderable
                // "glow", and is filled from the tokens that follow the brace.
                const std::string blockName = name + ":states";
                if (ZUtils::failed(result = makeObject(blockName.c_str(), CStateBlock::kCLSID, StateBlock::kIID,
                                                       block.putVoid())) ||
                    ZUtils::failed(result = fillStateBlock(block.get())))
                    return result;
            } else {
                return syntaxError(token);
            }
            renderable->setSetBlock(block.get());
        } else if (kind == keywordKind("clear")) {
            // One bit for each buffer: color is 1, depth 2 and stencil 4. "clear { color stencil
            // }" gives 1 | 4 = 5, a repeated word changes nothing, and an empty block sets the
            // mask to 0.
            uint32_t mask = 0;
            if (ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
                return result;
            while (nextToken(token) != kTokenCloseBrace) {
                if (token.kind == keywordKind("color"))
                    mask |= 1;
                else if (token.kind == keywordKind("depth"))
                    mask |= 2;
                else if (token.kind == keywordKind("stencil"))
                    mask |= 4;
                else
                    return syntaxError(token);
            }
            renderable->setClearMask(mask);
        } else if (kind == keywordKind("save-target")) {
            renderable->setSaveRenderTarget(true);
        } else if (kind == keywordKind("restore-target")) {
            renderable->setRestoreRenderTarget(true);
        } else if (kind == keywordKind("set-target")) {
            ZUtils::Ptr<RenderTarget> target;
            if (ZUtils::failed(result = named(RenderTarget::kIID, target)))
                return result;
            renderable->setTarget(target.get());
        } else if (kind == keywordKind("set-sampler")) {
            if (ZUtils::failed(result = expectToken(token, kTokenIdentifier)))
                return result;
            // The symbol must be taken before the texture is looked up, because the lookup reads
            // the texture name into the same token.
            const uint32_t entry = symbol(token.text.utf8());
            ZUtils::Ptr<Texture> texture;
            if (ZUtils::failed(result = named(Texture::kIID, texture)))
                return result;
            renderable->setTexture(entry, texture.get());
        } else if (kind == keywordKind("swap-buffers")) {
            ZUtils::Ptr<RenderTexture> texture;
            if (ZUtils::failed(result = named(RenderTexture::kIID, texture)))
                return result;
            renderable->setSwapTexture(texture.get());
        } else if (kind == keywordKind("render-quad") || kind == keywordKind("dispatch-compute")) {
            // Both entries name a shader either directly or inside braces, so they share this
            // branch. The flag then selects which extra words are legal: rectangles for a quad,
            // thread counts for a compute dispatch.
            const bool quad = kind == keywordKind("render-quad");
            ZUtils::Ptr<Shader> shader;
            QuadBox source;
            QuadBox target;
            // Zeros are passed on when no thread-counts entry is given.
            int32_t counts[3] = {0, 0, 0};
            nextToken(token);
            // Unlike the helper above, this one reads nothing: the token must already hold the
            // shader name, because the caller had to look at it to choose between the two forms.
            auto shaderNamed = [&]() -> ZUtils::Result {
                findObject(token.text.utf8(), Shader::kIID, shader.putVoid());
                if (!shader && !mMinimal)
                    return error("Object %s not found", token.text.utf8());
                return ZUtils::kSuccess;
            };
            if (token.kind == kTokenIdentifier) {
                if (ZUtils::failed(result = shaderNamed()))
                    return result;
            } else if (token.kind == kTokenOpenBrace) {
                while (nextToken(token) != kTokenCloseBrace) {
                    if (token.kind == keywordKind("shader")) {
                        if (ZUtils::failed(result = expectToken(token, kTokenIdentifier)) ||
                            ZUtils::failed(result = shaderNamed()))
                            return result;
                    } else if (quad &&
                               (token.kind == keywordKind("source-rect") || token.kind == keywordKind("target-rect"))) {
                        // A reference, so the corners are written straight into the chosen box; a
                        // rectangle that is not given keeps its default value.
                        QuadBox& box = token.kind == keywordKind("source-rect") ? source : target;
                        float corners[4];
                        for (float& corner : corners) {
                            if (ZUtils::failed(result = expectToken(token, kTokenFloat)))
                                return result;
                            corner = float(token.floatValue);
                        }
                        // The four numbers are two corners, x before y. "source-rect 0.0 0.0 0.5
                        // 1.0" gives bmin (0, 0) and bmax (0.5, 1).
                        box.bmin = {corners[0], corners[1]};
                        box.bmax = {corners[2], corners[3]};
                    } else if (!quad && token.kind == keywordKind("thread-counts")) {
                        // Exactly three integers are consumed; with fewer, the next token fails
                        // the integer test and the statement ends with that error.
                        for (int32_t& count : counts) {
                            if (ZUtils::failed(result = expectToken(token, kTokenInteger)))
                                return result;
                            count = token.intValue;
                        }
                    } else {
                        return syntaxError(token);
                    }
                }
            } else {
                return syntaxError(token);
            }
            if (quad)
                renderable->setQuad(shader.get(), source, target);
            else
                renderable->setComputeShader(shader.get(), uint32_t(counts[0]), uint32_t(counts[1]),
                                             uint32_t(counts[2]));
        } else if (kind == keywordKind("render-scene")) {
            ZUtils::Ptr<RenderTarget> target;
            ZUtils::Ptr<ShaderProfile> profile;
            // Defaults for the two states, handed on unchanged when the block has no view or
            // projection entry.
            uint32_t view = 0x20001;
            uint32_t projection = 0x20002;
            if (ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
                return result;
            while (nextToken(token) != kTokenCloseBrace) {
                if (token.kind == keywordKind("profile")) {
                    if (ZUtils::failed(result = named(ShaderProfile::kIID, profile)))
                        return result;
                    // The profile being compiled is the one drawing: no reference to itself.
                    if (profile.get() == mProfile.get())
                        profile = nullptr;
                } else if (token.kind == keywordKind("target")) {
                    if (ZUtils::failed(result = named(RenderTarget::kIID, target)))
                        return result;
                } else if (token.kind == keywordKind("view") || token.kind == keywordKind("projection")) {
                    // Binds to the default being replaced, so one parse call serves both words.
                    uint32_t& state = token.kind == keywordKind("view") ? view : projection;
                    if (ZUtils::failed(result = expectToken(token, kTokenIdentifier)) ||
                        ZUtils::failed(result = parseStateName(token, state)))
                        return result;
                } else {
                    return syntaxError(token);
                }
            }
            // A target is mandatory in a full build, while the profile may stay empty. The test
            // has to wait for the closing brace because entries come in any order.
            if (!target && !mMinimal)
                return error("No target statement specified");
            renderable->setSubRender(target.get(), profile.get(), view, projection);
        } else {
            return syntaxError(token);
        }
        // Apart from phase, the branches stop on the last token of their entry, so the next
        // keyword is read here.
        if (!haveNext)
            nextToken(token);
    }
    // Equal flags mean that both or neither were given. A phase without "inactive" passes, and so
    // does "inactive" without a phase. A resolved implements entry lifts the rule.
    if (!implemented && hasPhase == inactive)
        return error("One of phase or inactive needs to be specified for renderable");
    // A minimal build ends here, after the whole block has been parsed and checked but before
    // anything is attached.
    if (mMinimal)
        return ZUtils::kSuccess;
    // An implementation is given to its virtual renderable together with the priority and is not
    // added to the profile itself.
    if (implemented)
        return implemented->setRenderable(renderable.get(), priority);
    return mProfile->addRenderable(renderable.get());
}

// Declares a placeholder that has a name and no content: the body must be an empty pair of braces.
// Renderables that name it in an implements entry are handed to it later, so this statement has to
// come before theirs.
ZUtils::Result ProfileCompilerImpl::virtualRenderableStatement(ProfileToken& token)
{
    ZUtils::Result result = expectNameInProfile(token, "virtual-renderable");
    if (ZUtils::failed(result))
        return result;
    const std::string name = token.text.utf8();
    // The second read happens only if the first found the opening brace, so a syntax error is
    // raised on the first token that does not fit.
    if (nextToken(token) != kTokenOpenBrace || nextToken(token) != kTokenCloseBrace)
        return syntaxError(token);
    if (!mMinimal && ZUtils::failed(result = checkObjectName(name.c_str())))
        return result;
    ZUtils::Ptr<VirtualRenderable> renderable;
    if (ZUtils::failed(result = makeObject(name.c_str(), CVirtualRenderable::kCLSID, VirtualRenderable::kIID,
                                           renderable.putVoid())))
        return result;
    return mMinimal ? ZUtils::kSuccess : mProfile->addRenderable(renderable.get());
}

// Adds a renderable whose class is chosen by name in the profile text. The class name is turned
// into a class id while the block is read, and the object is created only after the closing brace,
// through the general Renderable interface.
ZUtils::Result ProfileCompilerImpl::customRenderableStatement(ProfileToken& token)
{
    ZUtils::Result result = expectNameInProfile(token, "custom-renderable");
    if (ZUtils::failed(result))
        return result;
    const std::string name = token.text.utf8();
    if (ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
        return result;
    ZUtils::UUID clsid{};
    bool haveClass = false;
    while (nextToken(token) != kTokenCloseBrace) {
        if (token.kind != keywordKind("class-name"))
            return syntaxError(token);
        if (ZUtils::failed(result = expectToken(token, kTokenString)))
            return result;
        // An unknown class is an error in a minimal build too, unlike an unknown object name,
        // because the object below is created in both modes and needs a real class id. If
        // class-name is repeated, the last one counts.
        if (ZUtils::failed(classIdOf(token.text.utf8(), clsid)))
            return error("ClassName %s not found in FactoryManager", token.text.utf8());
        haveClass = true;
    }
    // Reached with an empty block, where the class id was never filled in.
    if (!haveClass)
        return error("No class specified");
    if (!mMinimal && ZUtils::failed(result = checkObjectName(name.c_str())))
        return result;
    ZUtils::Ptr<Renderable> renderable;
    if (ZUtils::failed(result = makeObject(name.c_str(), clsid, Renderable::kIID, renderable.putVoid())))
        return result;
    return mMinimal ? ZUtils::kSuccess : mProfile->addRenderable(renderable.get());
}

} // namespace ZRender
