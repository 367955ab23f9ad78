// The statements "render-buffer", "render-texture" and "render-target".
#include <string>

#include "ProfileCompilerImpl.h"
#include "zimagetools/ImageTools.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderTarget.h"
#include "zrender/Texture.h"

namespace ZRender {

namespace {

// Scale options and the per-context flag of render buffers and render textures.
enum : uint32_t {
    kHigh2Pow = 1,
    kLow2Pow = 2,
    kLargeSquare = 4,
    kSmallSquare = 8,
    kPerContext = 0x10,
};

struct SurfaceSettings {
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    int32_t width = 0;
    int32_t height = 0;
    float scale = 1.0f;
    uint32_t flags = 0;
    uint32_t levels = 1;
    uint32_t minFilter = 5;
    uint32_t magFilter = 1;
    uint32_t wrapX = 2;
    uint32_t wrapY = 2;
    ZDraw::Vec4f border{0.0f, 0.0f, 0.0f, 1.0f};
    bool doubleBuffered = false;
    bool unorderedAccess = false;
};

// What render buffers and render textures both take: the pixel format and the extent,
// fixed or a scale of the context's.
template <class Surface>
void setFormatAndExtent(Surface* surface, const SurfaceSettings& settings)
{
    surface->setFormat(settings.format.get());
    if (settings.scale > 0)
        surface->setExtentScale(settings.scale);
    else
        surface->setExtent(settings.width, settings.height);
}

} // namespace

ZUtils::Result ProfileCompilerImpl::renderBufferStatement(ProfileToken& token)
{
    return surfaceStatement(token, false);
}

ZUtils::Result ProfileCompilerImpl::renderTextureStatement(ProfileToken& token)
{
    return surfaceStatement(token, true);
}

ZUtils::Result ProfileCompilerImpl::surfaceStatement(ProfileToken& token, bool texture)
{
    std::string name;
    ZUtils::Result result = expectNewObjectBlock(token, name);
    if (ZUtils::failed(result))
        return result;
    SurfaceSettings settings;
    makeInstance(ZImageTools::kFormatRGBA8, ZImageTools::PixelFormat::kIID, settings.format.putVoid());

    auto filter = [&](uint32_t& value) -> ZUtils::Result {
        nextToken(token);
        if (token.kind != kTokenIdentifier || !token.text.startsWith("Filter"))
            return syntaxError(token);
        int32_t constant = 0;
        ZUtils::Result parsed = parseNamedConstant(token, constant);
        value = uint32_t(constant);
        return parsed;
    };
    nextToken(token);
    while (token.kind != kTokenCloseBrace) {
        const std::string word = token.kind >= kTokenFirstKeyword && token.kind < kTokenEndOfFile
                                     ? kProfileKeywords[token.kind - kTokenFirstKeyword]
                                     : "";
        bool haveNext = false;
        if (word == "extent") {
            if (ZUtils::failed(result = expectToken(token, kTokenInteger)))
                return result;
            settings.width = token.intValue;
            if (ZUtils::failed(result = expectToken(token, kTokenInteger)))
                return result;
            settings.height = token.intValue;
            settings.scale = 0.0f;
        } else if (word == "extent-scaled") {
            if (ZUtils::failed(result = parseNumber(token, settings.scale)))
                return result;
            static const std::pair<const char*, uint32_t> kOptions[] = {{"high2Pow", kHigh2Pow},
                                                                        {"low2Pow", kLow2Pow},
                                                                        {"large-square", kLargeSquare},
                                                                        {"small-square", kSmallSquare}};
            for (haveNext = true;;) {
                nextToken(token);
                uint32_t option = 0;
                for (const auto& [keyword, flag] : kOptions)
                    if (token.kind == keywordKind(keyword))
                        option = flag;
                if (!option)
                    break;
                const uint32_t pair = option <= kLow2Pow ? kHigh2Pow | kLow2Pow : kLargeSquare | kSmallSquare;
                if (settings.flags & pair & ~option)
                    return error("Conflicting scale options");
                settings.flags |= option;
            }
        } else if (word == "format") {
            nextToken(token);
            settings.format = nullptr;
            if (ZUtils::failed(result = parsePixelFormat(token, settings.format.put())))
                return result;
        } else if (word == "per-context") {
            settings.flags |= kPerContext;
        } else if (texture && word == "levels") {
            if (ZUtils::failed(result = expectToken(token, kTokenInteger)))
                return result;
            settings.levels = uint32_t(token.intValue);
        } else if (texture && word == "minFilter") {
            if (ZUtils::failed(result = filter(settings.minFilter)))
                return result;
        } else if (texture && word == "magFilter") {
            if (ZUtils::failed(result = filter(settings.magFilter)))
                return result;
        } else if (texture && word == "wrap") {
            nextToken(token);
            if (ZUtils::failed(result = parseWrapMode(token, settings.wrapX)))
                return result;
            nextToken(token);
            if (ZUtils::failed(result = parseWrapMode(token, settings.wrapY)))
                return result;
        } else if (texture && word == "border-color") {
            nextToken(token);
            if (token.kind != kTokenIdentifier || token.text != "Vec4f")
                return syntaxError(token);
            float v[4];
            if (ZUtils::failed(result = parseVec4f(v)))
                return result;
            settings.border = ZDraw::Vec4f(v[0], v[1], v[2], v[3]);
        } else if (texture && word == "double-buffered") {
            settings.doubleBuffered = true;
        } else if (texture && word == "unordered-access") {
            settings.unorderedAccess = true;
        } else {
            return syntaxError(token);
        }
        if (!haveNext)
            nextToken(token);
    }
    if (mMinimal)
        return ZUtils::kSuccess;

    if (!texture) {
        ZUtils::Ptr<RenderBuffer> buffer;
        if (ZUtils::failed(result = mDatabase->createObject(0, name.c_str(), CRenderBuffer::kCLSID, RenderBuffer::kIID,
                                                            buffer.putVoid())))
            return result;
        setFormatAndExtent(buffer.get(), settings);
        return buffer->setScaleOptions(settings.flags);
    }
    ZUtils::Ptr<RenderTexture> target;
    if (ZUtils::failed(result = mDatabase->createObject(0, name.c_str(), CRenderTexture::kCLSID, RenderTexture::kIID,
                                                        target.putVoid())))
        return result;
    setFormatAndExtent(target.get(), settings);
    target->setScaleOptions(settings.flags);
    target->setLevels(settings.levels);
    target->setWrap(settings.wrapX, settings.wrapY);
    target->setBorderColor(settings.border);
    target->setDoubleBuffered(settings.doubleBuffered);
    target->setFilter(settings.minFilter, settings.magFilter);
    return target->setUnorderedAccess(settings.unorderedAccess);
}

ZUtils::Result ProfileCompilerImpl::renderTargetStatement(ProfileToken& token)
{
    std::string name;
    ZUtils::Result result = expectNewObjectBlock(token, name);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<RenderTarget> target;
    if (ZUtils::failed(result = makeObject(name.c_str(), CRenderTarget::kCLSID, RenderTarget::kIID, target.putVoid())))
        return result;

    nextToken(token);
    while (token.kind != kTokenCloseBrace) {
        uint32_t kind = 0;
        uint32_t index = 0;
        if (token.kind == keywordKind("color")) {
            if (ZUtils::failed(result = parseOptionalIndex(token, index)))
                return result;
        } else if (token.kind >= keywordKind("color0") && token.kind <= keywordKind("color3")) {
            index = uint32_t(token.kind - keywordKind("color0"));
            nextToken(token);
        } else if (token.kind == keywordKind("depth")) {
            kind = 1;
            nextToken(token);
        } else {
            return syntaxError(token);
        }
        if (token.kind != kTokenIdentifier) {
            ProfileToken expected;
            expected.kind = kTokenIdentifier;
            return error("Unexpected token %s, expected %s\n", tokenText(token).utf8(), tokenText(expected).utf8());
        }
        const std::string object = token.text.utf8();
        ZUtils::Ptr<RenderBuffer> buffer;
        bool haveNext = false;
        if (object == "DEFAULT_COLOR" || object == "DEFAULT_DEPTH") {
            const ZUtils::UUID& clsid =
                object == "DEFAULT_COLOR" ? CDefaultColorBuffer::kCLSID : CDefaultDepthBuffer::kCLSID;
            result = mMinimal ? makeInstance(clsid, RenderBuffer::kIID, buffer.putVoid())
                              : mDatabase->createObject(0, nullptr, clsid, RenderBuffer::kIID, buffer.putVoid());
            if (ZUtils::failed(result))
                return result;
        } else {
            ZUtils::Ptr<ZUtils::Unknown> found;
            findObject(object.c_str(), ZUtils::Unknown::kIID, found.putVoid());
            if (!found && !mMinimal)
                return error("Object %s not found", object.c_str());
            ZUtils::Ptr<RenderTexture> texture;
            if (found && ZUtils::succeeded(texture.query(found.get()))) {
                uint32_t number = 0;
                if (ZUtils::failed(result = parseOptionalIndex(token, number)))
                    return result;
                haveNext = true;
                texture->getBuffer(number, buffer.put());
            } else if (found && ZUtils::failed(buffer.query(found.get())) && !mMinimal) {
                return error("Object %s not found", object.c_str());
            }
        }
        if (buffer && ZUtils::failed(result = target->attach(kind, index, buffer.get())))
            return result;
        if (!haveNext)
            nextToken(token);
    }
    return ZUtils::kSuccess;
}

} // namespace ZRender
