/*
 * Changes a font and stores or loads it. Setters write the names and tables and end in modified(),
 * whose success becomes their result. Persisting runs one sequence of named fields for both
 * reading and writing and stops at the first failure; the older version differs just in how names
 * are coded, and it can be read but not written.
 */
#include "FontImpl.h"

#include "StoredReference.h"
#include "zio/StoredText.h"
#include "zio/StoredVersion.h"
#include "zscenehelp/ResolveNow.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

constexpr uint32_t kVersion = 2;
// Version 1 kept each name in a fixed field of this many bytes.
constexpr uint32_t kOldNameBytes = 100;
// Reference flag for the texture: stored as a reference into its database.
constexpr uint32_t kTextureReferenceFlags = 1;

ZUtils::Result codeName(ZIO::Codec* codec, const char* name, ZUtils::String& text, uint32_t version)
{
    if (version == kVersion)
        return ZIO::codeTextGroup(codec, name, text);
    // One byte more than the field, zeroed, so a name filling its 100 bytes still ends in a zero.
    char buffer[kOldNameBytes + 1] = {};
    ZUtils::Result result = codec->codeString(name, kOldNameBytes, buffer);
    if (ZUtils::succeeded(result))
        text = ZUtils::String(buffer);
    return result;
}

} // namespace

ZUtils::Result FontImpl::modified()
{
    markModified(static_cast<Font*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result FontImpl::setFamilyName(const char* utf8)
{
    // Null counts as an empty name.
    mFamilyName = ZUtils::String(utf8 ? utf8 : "");
    return modified();
}

ZUtils::Result FontImpl::setStyleName(const char* utf8)
{
    mStyleName = ZUtils::String(utf8 ? utf8 : "");
    return modified();
}

ZUtils::Result FontImpl::setAscender(float value)
{
    mTables.ascender = value;
    return modified();
}

ZUtils::Result FontImpl::setDescender(float value)
{
    mTables.descender = value;
    return modified();
}

ZUtils::Result FontImpl::setHeight(float value)
{
    mTables.height = value;
    return modified();
}

ZUtils::Result FontImpl::addGlyph(uint32_t code, const GlyphMetrics& metrics, const GlyphImage& image)
{
    // An entry already there for the code is kept; the font is marked modified either way.
    mTables.addGlyph(code, metrics, image);
    return modified();
}

ZUtils::Result FontImpl::addKerning(uint32_t first, uint32_t second, const ZMath::Vec2<float>& offset)
{
    mTables.addKerning(first, second, offset);
    return modified();
}

ZUtils::Result FontImpl::getGlyphCodes(ZUtils::UInt32Collector** out)
{
    ZUtils::CUInt32Collector codes;
    if (!codes)
        return ZUtils::lastError();
    // Codes come out in table order, which is ascending for glyphs added through addGlyph; out is
    // set only after the list is filled.
    for (const Glyph& glyph : mTables.glyphs())
        codes->add(1, &glyph.index);
    *out = codes.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result FontImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CFont::kCLSID, kVersion);
}

ZUtils::Result FontImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1 && version != kVersion)
        return ZIO::refuseStoredVersion();
    // Version 1 is for loading alone; getPersistentInfo describes the font as kVersion.
    if (version == 1 && !codec->isReading())
        return ZUtils::kFailure;
    ZUtils::Result result;
    // Order and field names are part of the stored form. Values go straight into the members, so a
    // failed read leaves those already read in place.
    if (ZUtils::failed(result = codeName(codec, "familyName", mFamilyName, version)) ||
        ZUtils::failed(result = codeName(codec, "styleName", mStyleName, version)) ||
        ZUtils::failed(result = codec->codeFloat("ascender", &mTables.ascender)) ||
        ZUtils::failed(result = codec->codeFloat("descender", &mTables.descender)) ||
        ZUtils::failed(result = codec->codeFloat("height", &mTables.height)) ||
        ZUtils::failed(result = mTables.persistTables(codec)))
        return result;
    return codeStoredReference(codec, "texture", mTexture, kTextureReferenceFlags);
}

} // namespace ZScene
