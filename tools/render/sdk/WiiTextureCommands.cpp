/*
 * Parses the two texture statements of the console: one for a texture loaded from a clip, one for
 * a texture that is rendered to. Each execute method reads the name and opening brace, collects
 * the entries into local variables that start with defaults, and creates the object only after the
 * closing brace. A syntax error therefore leaves no half-made texture behind. Entries may come in
 * any order, and in general a repeated one replaces the earlier value.
 */
#include "WiiTextureCommands.h"

#include <string>

#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zrender/Texture.h"
#include "zrender/WiiRenderTexture.h"
#include "zstore/Database.h"

namespace ZRender {

namespace {

// The name of the texture a statement declares, checked as a new object's name, and
// the "{" that opens its entries.
ZUtils::Result parseNameAndOpenBrace(ProfileCompilerExtensions* extensions, ProfileToken& token, std::string& name)
{
    // The name is copied out because the same token is reused for the brace. Checking it here
    // rejects a bad name before any entry is read, in minimal builds too.
    ZUtils::Result result = extensions->expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    name = token.text.utf8();
    if (ZUtils::failed(result = extensions->checkObjectName(name.c_str())))
        return result;
    return extensions->expectToken(token, kTokenOpenBrace);
}

// "border-color" Vec4f (four floats).
ZUtils::Result parseBorder(ProfileCompilerExtensions* extensions, ZDraw::Vec4f& border)
{
    // Used by WiiTextureCommand only; the render texture statement has extra tokens around the
    // word and parses its border itself. The border is written only on success.
    ProfileToken token;
    ZUtils::Result result = extensions->expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    if (token.text != "Vec4f")
        return extensions->syntaxError(token);
    float v[4];
    if (ZUtils::failed(result = extensions->parseVec4f(v)))
        return result;
    border = ZDraw::Vec4f(v[0], v[1], v[2], v[3]);
    return ZUtils::kSuccess;
}

// "wrap" x y.
ZUtils::Result parseWrap(ProfileCompilerExtensions* extensions, uint32_t& x, uint32_t& y)
{
    ProfileToken token;
    // Each step runs only if the one before succeeded, so the first failure is the one returned.
    // By then x may already have changed, and both callers give up on the statement.
    ZUtils::Result result = extensions->expectToken(token, kTokenIdentifier);
    if (ZUtils::succeeded(result))
        result = extensions->parseWrapMode(token, x);
    if (ZUtils::succeeded(result))
        result = extensions->expectToken(token, kTokenIdentifier);
    if (ZUtils::succeeded(result))
        result = extensions->parseWrapMode(token, y);
    return result;
}

// Reads one filter name and leaves the filter untouched on failure.
ZUtils::Result parseFilter(ProfileCompilerExtensions* extensions, uint32_t& filter)
{
    ProfileToken token;
    ZUtils::Result result = extensions->expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    // Named constants of every kind are looked up by the same call, so without the prefix check a
    // name such as TevAdd would pass as a filter.
    if (!token.text.startsWith("Filter"))
        return extensions->syntaxError(token);
    int32_t value = 0;
    if (ZUtils::failed(result = extensions->parseNamedConstant(token, value)))
        return result;
    filter = uint32_t(value);
    return ZUtils::kSuccess;
}

} // namespace

ZUtils::Result WiiTextureCommand::execute(ProfileCompilerExtensions* extensions)
{
    ProfileToken token;
    std::string name;
    ZUtils::Result result = parseNameAndOpenBrace(extensions, token, name);
    if (ZUtils::failed(result))
        return result;
    // Whatever the block does not mention keeps these values.
    ZDraw::Vec4f border(0.0f, 0.0f, 0.0f, 1.0f);
    uint32_t minFilter = 5, magFilter = 1, wrapX = 2, wrapY = 2;
    ZUtils::Ptr<ZIO::MediaObject> source;
    while (extensions->nextToken(token) != kTokenCloseBrace) {
        if (token.kind == keywordKind("border-color")) {
            result = parseBorder(extensions, border);
        } else if (token.kind == keywordKind("clip")) {
            if (ZUtils::failed(result = extensions->expectToken(token, kTokenString)))
                return result;
            // Drops an earlier clip first, so when the new one yields nothing the source is null
            // and not the previous clip.
            source = nullptr;
            if (extensions->importsPrograms()) {
                result = extensions->importFile(source.put(), token.text.utf8(), "");
            } else {
                // On this path the outcome of resolving is not checked, so a clip that is not
                // found does not stop the statement. Without a URI manager the source stays null.
                ZIO::CURIManager uris;
                if (uris)
                    uris->resolve(token.text.utf8(), source.put());
            }
        } else if (token.kind == keywordKind("magFilter")) {
            result = parseFilter(extensions, magFilter);
        } else if (token.kind == keywordKind("minFilter")) {
            result = parseFilter(extensions, minFilter);
        } else if (token.kind == keywordKind("wrap")) {
            result = parseWrap(extensions, wrapX, wrapY);
        } else {
            // Reached at the end of the source as well, so a missing closing brace ends the loop
            // with an error.
            return extensions->syntaxError(token);
        }
        if (ZUtils::failed(result))
            return result;
    }
    // A minimal build still checks the whole block for errors but makes no texture.
    if (extensions->isMinimalBuild())
        return ZUtils::kSuccess;
    ZUtils::Ptr<MipMapTexture> texture;
    if (ZUtils::failed(result = extensions->getDatabase()->createObject(0, name.c_str(), CMipMapTexture::kCLSID,
                                                                        MipMapTexture::kIID, texture.putVoid())))
        return result;
    texture->setLevelCount(1);
    {
        // The inner braces limit the suppression to setting the level; errors from the calls after
        // it are reported as usual.
        ZUtils::ErrorSuppression quiet(kProfileError);
        texture->setLevel(0, source.get());
    }
    texture->setWrap(wrapX, wrapY);
    texture->setBorderColor(border);
    texture->setFilter(minFilter, magFilter);
    return ZUtils::kSuccess;
}

// Unlike WiiTextureCommand, this one creates its object in a minimal build too. The loop expects
// the first token of an entry to be read already when a pass starts.
ZUtils::Result WiiRenderTextureCommand::execute(ProfileCompilerExtensions* extensions)
{
    ProfileToken token;
    std::string name;
    ZUtils::Result result = parseNameAndOpenBrace(extensions, token, name);
    if (ZUtils::failed(result))
        return result;
    ZDraw::Vec4f border(0.0f, 0.0f, 0.0f, 1.0f);
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    int32_t width = 0, height = 0, component = 5;
    float scale = 1.0f;
    uint32_t flags = 0, levels = 1, wrapX = 2, wrapY = 2;
    extensions->nextToken(token);
    while (token.kind != kTokenCloseBrace) {
        // Set by the branch that has to read past its own end; it stops the foot of the loop from
        // skipping a token.
        bool haveNext = false;
        if (token.kind == keywordKind("border-color")) {
            // "border-color" = Vec4f = (...): one token of any kind around the word.
            extensions->nextToken(token);
            result = extensions->expectToken(token, kTokenIdentifier);
            if (ZUtils::succeeded(result) && token.text != "Vec4f")
                return extensions->syntaxError(token);
            if (ZUtils::succeeded(result)) {
                extensions->nextToken(token);
                float v[4];
                result = extensions->parseVec4f(v);
                border = ZDraw::Vec4f(v[0], v[1], v[2], v[3]);
            }
        } else if (token.kind == keywordKind("extent")) {
            result = extensions->expectToken(token, kTokenInteger);
            width = token.intValue;
            if (ZUtils::succeeded(result))
                result = extensions->expectToken(token, kTokenInteger);
            height = token.intValue;
            // A fixed size goes with a scale of 0 in place of the default 1. A later
            // "extent-scaled" replaces the scale but leaves width and height as they are.
            scale = 0.0f;
        } else if (token.kind == keywordKind("extent-scaled")) {
            if (ZUtils::failed(result = extensions->expectToken(token, kTokenFloat)))
                return result;
            scale = float(token.floatValue);
            haveNext = true;
            // The number of options is open, so the loop stops at the first token that is not one.
            // That token belongs to the next entry or is the closing brace.
            for (;;) {
                extensions->nextToken(token);
                const uint32_t option = token.kind == keywordKind("high2Pow")       ? 1u
                                        : token.kind == keywordKind("low2Pow")      ? 2u
                                        : token.kind == keywordKind("large-square") ? 4u
                                        : token.kind == keywordKind("small-square") ? 8u
                                                                                    : 0u;
                if (!option)
                    break;
                // The options form two exclusive pairs, 1 with 2 and 4 with 8, and the mask covers
                // the pair of the current one. With flags 1, option 2 gives 1 & 3 & ~2 = 1, a
                // conflict; option 4 gives 1 & 12 = 0 and flags become 5. Repeating an option is
                // accepted.
                const uint32_t pair = option <= 2 ? 3u : 12u;
                if (flags & pair & ~option)
                    return extensions->error("Conflicting scale options");
                flags |= option;
            }
        } else if (token.kind == keywordKind("format")) {
            if (ZUtils::failed(result = extensions->expectToken(token, kTokenIdentifier)))
                return result;
            // Releases the default or earlier format before the parser writes a new one into the
            // pointer.
            format = nullptr;
            result = extensions->parsePixelFormat(token, format.put());
        } else if (token.kind == keywordKind("levels")) {
            result = extensions->expectToken(token, kTokenInteger);
            levels = uint32_t(token.intValue);
        } else if (token.kind == keywordKind("wrap")) {
            result = parseWrap(extensions, wrapX, wrapY);
        } else if (token.kind == keywordKind("buffer-component")) {
            // Any token is handed on, leaving it to parseNamedConstant to refuse one that is not a
            // known name.
            extensions->nextToken(token);
            result = extensions->parseNamedConstant(token, component);
        } else {
            return extensions->syntaxError(token);
        }
        if (ZUtils::failed(result))
            return result;
        if (!haveNext)
            extensions->nextToken(token);
    }
    ZUtils::Ptr<WiiRenderTexture> texture;
    // The name is used only when the database creates the texture.
    result = extensions->isMinimalBuild()
                 ? texture.create(CWiiRenderTexture::kCLSID)
                 : extensions->getDatabase()->createObject(0, name.c_str(), CWiiRenderTexture::kCLSID,
                                                           WiiRenderTexture::kIID, texture.putVoid());
    if (ZUtils::failed(result))
        return result;
    texture->setFormat(format.get());
    texture->setExtent(width, height);
    texture->setExtentScale(scale);
    texture->setScaleOptions(flags);
    texture->setLevels(levels);
    texture->setWrap(wrapX, wrapY);
    texture->setBorderColor(border);
    // The Component names in WiiTevCommands.cpp run from 0 to 17, so they fit in the byte.
    texture->setComponent(uint8_t(component));
    return ZUtils::kSuccess;
}

} // namespace ZRender
