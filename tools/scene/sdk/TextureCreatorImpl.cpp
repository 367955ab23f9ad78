/*
 * Resolves a name to a mip-map texture by trying, in this order, a texture already stored, a
 * family of image files with one file per level size, and a single image. getTexture() drives the
 * sequence. collectLevels() and locateImage() find files with findImage() and turn them into clips
 * with importImage(); createFromLevels() or createFromImage() then builds the texture from the
 * clips through createTexture(). Search results are remembered in mFound, misses included, and
 * listeners are told of new clips and finished textures.
 */
#include "TextureCreatorImpl.h"

#include <string.h>

#include <mutex>

#include "ClipCreation.h"
#include "SceneToolsLog.h"
#include "zimagetools/ImageTools.h"
#include "zio/Redirector.h"
#include "zio/SearchPath.h"
#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zshell/Application.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Collectors.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// Textures smaller than this many texels on their short side load whole at first.
constexpr uint32_t kSmallestFirstLoad = 64;

// ".png", ".jpg" ...: every extension of a media handler that offers an image source.
const std::vector<std::string>& imageExtensions()
{
    static std::vector<std::string> extensions;
    static std::once_flag filled;
    // Runs once per process, even with several threads. A normal return counts as done, so if the
    // media types cannot be read the list stays empty and is not filled later.
    std::call_once(filled, [] {
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZUtils::StringCollector> names;
        ZUtils::Ptr<ZUtils::StringCollector> types;
        if (!uris || ZUtils::failed(uris->getMediaTypes(ZImageTools::Source::kIID, names.put(), types.put())) || !names)
            return;
        const char* name = nullptr;
        uint32_t fetched = 0;
        while (names->next(1, &name, &fetched) == ZUtils::kSuccess && fetched == 1)
            if (name && *name)
                extensions.push_back(std::string(".") + name);
    });
    return extensions;
}

bool isPowerOfTwo(uint32_t value)
{
    // value & (value - 1) clears the lowest set bit: 64 & 63 is 0, but 96 & 95 leaves 64. Zero
    // would pass that test and is excluded first; powers above the largest level size are refused
    // as well.
    return value != 0 && value <= (1u << (TextureCreatorImpl::kLevelSizes - 1)) && (value & (value - 1)) == 0;
}

std::string sizedName(const std::string& stem, uint32_t size)
{
    // "brick" and 64 give "brick_64"; an empty stem gives the bare suffix, which getTexture()
    // compares with the end of a name.
    return stem + "_" + std::to_string(size);
}

// The level object of a clip: a redirector to its URI, or the clip itself.
ZUtils::Ptr<ZIO::MediaObject> levelObject(ZStore::Clip* clip)
{
    const char* uri = clip->uri();
    if (uri && *uri) {
        ZUtils::Ptr<ZIO::MediaRedirector> redirector;
        redirector.create(ZIO::MediaRedirector::kCLSID);
        if (redirector && ZUtils::succeeded(redirector->setTarget(uri)))
            return ZUtils::Ptr<ZIO::MediaObject>(redirector.get());
    }
    return ZUtils::Ptr<ZIO::MediaObject>(clip);
}

} // namespace

ZUtils::Result TextureCreatorImpl::addListener(TextureCreatorListener* listener)
{
    // Duplicates are not filtered: a listener added twice is told of each object twice.
    mListeners.push_back(listener);
    return ZUtils::kSuccess;
}

void TextureCreatorImpl::tell(ZUtils::Unknown* object)
{
    for (TextureCreatorListener* listener : mListeners)
        listener->objectCreated(object);
}

ZUtils::Result TextureCreatorImpl::getTexture(const char* name, uint32_t levels, ZRender::MipMapTexture** out)
{
    *out = nullptr;
    imageExtensions();
    const std::string given = name ? name : "";
    ZIO::URI uri(given.c_str());
    const std::string extension = uri.getExtension();
    const std::string base = uri.getFileName();
    // What is left after cutting the file name and extension off the end: "maps/brick_64.png"
    // gives "maps/", with its separator, so locateImage() can simply concatenate. The size test
    // keeps the unsigned subtraction from wrapping.
    std::string folder = given.substr(
        0, given.size() >= extension.size() + base.size() ? given.size() - extension.size() - base.size() : 0);
    if (folder.empty())
        folder = ".";

    uint32_t sizeHint = 0;
    std::string stem = base;
    // Splits off a size suffix: "brick_64" gives the hint 64 and the stem "brick" if 64 is among
    // the level sizes. "brick_60" matches none and stays whole, with hint 0. The underscore is
    // part of the suffix, so at most one size can match.
    for (uint32_t i = 0; i < kLevelSizes; ++i) {
        const std::string suffix = sizedName("", 1u << i);
        if (base.size() >= suffix.size() && base.compare(base.size() - suffix.size(), suffix.size(), suffix) == 0) {
            sizeHint = 1u << i;
            stem = base.substr(0, base.size() - suffix.size());
            break;
        }
    }
    // Reached by an empty name, and by one that is nothing but a suffix, such as "_64".
    if (stem.empty())
        return ZUtils::raiseErrorf(ZUtils::kFailure, sceneToolsCategory(),
                                   "Failed to read base name from filename '%s'", given.c_str());

    // Searched by the name with its suffix, so "brick" and "brick_64" are separate textures. A hit
    // is returned as it is, whatever number of levels was asked for.
    ZUtils::Ptr<ZRender::MipMapTexture> texture =
        ZStore::findNamedObject<ZRender::MipMapTexture>(("texture/" + base).c_str());
    if (texture) {
        *out = texture.detach();
        return ZUtils::kSuccess;
    }

    LevelTable table;
    bool found = collectLevels(stem, sizeHint, table);
    // The suffix may belong to the name itself: this looks for "brick_64_1", "brick_64_2" and so
    // on, with no upper size.
    if (!found && base != stem)
        found = collectLevels(base, 0, table);
    if (found) {
        texture = createFromLevels(table, base, levels);
        if (texture) {
            *out = texture.detach();
            return ZUtils::kSuccess;
        }
        // Unusable level files are logged but do not end the call; the single image is still
        // tried.
        Z_LOG_ERROR(kSceneToolsCategory, "Invalid MIP levels found for texture '%s' (map name '%s') - ", stem.c_str(),
                    given.c_str());
    }

    ZUtils::Ptr<ZStore::Clip> clip = locateImage(base, folder, extension);
    if (clip)
        texture = createFromImage(clip.get(), base, levels);
    if (texture) {
        *out = texture.detach();
        return ZUtils::kSuccess;
    }
    Z_LOG_INFO(kSceneToolsCategory, "Cannot locate or use texture '%s' (map name '%s') ", stem.c_str(), given.c_str());
    return ZUtils::kFailure;
}

ZUtils::Ptr<ZIO::MediaObject> TextureCreatorImpl::findImage(const std::string& name, bool probe)
{
    auto cached = mFound.find(name);
    if (cached != mFound.end())
        return cached->second;
    ZShell::CApplication application;
    ZUtils::Ptr<ZIO::SearchPathHandler> searchPath;
    if (application)
        application->getSearchPath(searchPath.put());
    auto lookUp = [&](const std::string& text) {
        ZUtils::Ptr<ZIO::MediaObject> media;
        if (searchPath)
            searchPath->open(text.c_str(), media.put());
        // The search path can return an object for something that is not there, so exists()
        // decides.
        if (media && !media->exists())
            media = nullptr;
        return media;
    };
    ZUtils::Ptr<ZIO::MediaObject> media = lookUp(name);
    if (!media && probe) {
        for (const std::string& extension : imageExtensions()) {
            ImageInfo info;
            ZUtils::Ptr<ZIO::MediaObject> candidate = lookUp(name + extension);
            // Validating here lets the probe move on from a file that has an image extension but
            // cannot be decoded. A hit on the exact name is not validated until importImage().
            if (candidate && validateImage(candidate.get(), info)) {
                media = candidate;
                break;
            }
        }
    }
    mFound[name] = media;
    return media;
}

bool TextureCreatorImpl::validateImage(ZIO::MediaObject* media, ImageInfo& info)
{
    if (!media)
        return false;
    const char* type = media->mimeType();
    // An object without a MIME type is treated as no image.
    if (!type || strncmp(type, "image/", 6) != 0) {
        Z_LOG_WARNING(kSceneToolsCategory, "Data is not an image");
        return false;
    }
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Source> source;
    if (!uris || ZUtils::failed(uris->createMediaHandler(media, ZImageTools::Source::kIID, source.putVoid())) ||
        !source) {
        Z_LOG_WARNING(kSceneToolsCategory, "Data cannot be decoded");
        return false;
    }
    info.width = source->getWidth();
    info.height = source->getHeight();
    info.images = source->getImageCount();
    // Odd dimensions bring only a warning and the image still counts as valid; createFromLevels()
    // makes its own stricter check of the sizes.
    if (!isPowerOfTwo(info.width) || !isPowerOfTwo(info.height))
        Z_LOG_WARNING(kSceneToolsCategory, "Image dimensions %dx%d are not powers of two", int(info.width),
                      int(info.height));
    return true;
}

ZUtils::Ptr<ZStore::Clip> TextureCreatorImpl::findClip(const std::string& name)
{
    ZUtils::Ptr<ZStore::Clip> clip = ZStore::findNamedObject<ZStore::Clip>(("image/" + name).c_str());
    return clip ? clip : ZStore::findNamedObject<ZStore::Clip>(name.c_str());
}

ZUtils::Ptr<ZStore::Clip> TextureCreatorImpl::importImage(const std::string& name, ZIO::MediaObject* media)
{
    ImageInfo info;
    // Comes before the clip is looked up or made, so a bad file leaves no clip behind. A null
    // media ends here too.
    if (!validateImage(media, info)) {
        Z_LOG_ERROR(kSceneToolsCategory, "File '%s' doesn't contain a valid mip image", media ? media->path() : "");
        return {};
    }
    ZUtils::Ptr<ZStore::Clip> clip = findClip(name);
    // A reused clip keeps its contents; the media passed in is not imported over them.
    if (clip) {
        Z_LOG_INFO(kSceneToolsCategory, "Clip '%s' already exists, reusing", name.c_str());
        return clip;
    }
    clip = ZStore::createClip(mDatabase.get(), name.c_str(), "image");
    if (!clip) {
        Z_LOG_ERROR(kSceneToolsCategory, "Problem creating Clip '%s'", name.c_str());
        return {};
    }
    // Listeners are told before the import, so they must not expect the image data in the clip
    // yet.
    tell(clip.get());
    clip->importFrom(media);
    return clip;
}

bool TextureCreatorImpl::collectLevels(const std::string& stem, uint32_t sizeHint, LevelTable& table)
{
    bool any = false;
    // Sizes rise from 1, and those above the hint are skipped. Missing small sizes are tolerated,
    // but the first gap after a hit ends the search: with files for 16, 32 and 128, the 128 is not
    // looked for.
    for (uint32_t i = 0; i < kLevelSizes; ++i) {
        if (sizeHint != 0 && sizeHint < (1u << i))
            continue;
        const std::string name = sizedName(stem, 1u << i);
        ZUtils::Ptr<ZIO::MediaObject> media = findImage(name, true);
        table[i] = media ? importImage(name, media.get()) : nullptr;
        if (table[i])
            any = true;
        else if (any)
            break;
    }
    return any;
}

ZUtils::Ptr<ZRender::MipMapTexture> TextureCreatorImpl::createFromLevels(LevelTable& table, const std::string& base,
                                                                         uint32_t levels)
{
    int32_t smallest = -1, largest = -1;
    for (uint32_t i = 0; i < kLevelSizes; ++i) {
        // Fills a gap with a clip already stored under the texture's own name, which may carry the
        // size suffix that the stem lost.
        if (!table[i])
            table[i] = findClip(sizedName(base, 1u << i));
        if (!table[i]) {
            if (largest >= 0)
                break;
            continue;
        }
        ImageInfo info;
        // One matching side is enough, so a 64x32 image is accepted as the level of size 64.
        if (validateImage(table[i].get(), info) && (info.width == (1u << i) || info.height == (1u << i))) {
            if (smallest < 0)
                smallest = int32_t(i);
            largest = int32_t(i);
        }
    }
    if (largest < 0)
        return {};
    // Index i stands for size 1 << i, so a largest size of 64 (index 6) gives 7 levels, down to
    // 1x1.
    const uint32_t count = levels != 0 ? levels : uint32_t(largest) + 1;
    ZUtils::Ptr<ZRender::MipMapTexture> texture = createTexture("texture/" + base, count, false);
    if (!texture)
        return {};
    uint32_t level = 0;
    // Level 0 is the largest image, so the table is walked downwards. A requested count of 2 with
    // sizes 16, 32 and 64 takes only 64 and 32.
    for (int32_t i = largest; i >= smallest && level < count; --i)
        if (table[size_t(i)])
            texture->setLevel(level++, levelObject(table[size_t(i)].get()).get());

    uint32_t width = 0, height = 0;
    texture->getExtent(width, height);
    int32_t first = int32_t(texture->getFirstLoadLevel());
    uint32_t shortSide = std::min(width, height) >> first;
    // A short side of 0 would never reach the minimum by doubling, so it skips the loop.
    if (shortSide != 0) {
        // Steps towards level 0 until the short side is large enough: 1024x256 with first level 4
        // starts at 16 and reaches 64 at level 2. If even level 0 is too small, first drops below
        // 0 and the setting is left alone.
        while (shortSide < kSmallestFirstLoad) {
            shortSide *= 2;
            --first;
        }
        if (first >= 0)
            texture->setFirstLoadLevel(uint32_t(first));
    }
    tell(texture.get());
    return texture;
}

ZUtils::Ptr<ZStore::Clip> TextureCreatorImpl::locateImage(const std::string& base, const std::string& folder,
                                                          const std::string& extension)
{
    const std::string joined = folder == "." ? base + extension : folder + base + extension;
    // If the file at the given path is found, its import decides the result, even when it fails.
    // The clip is named after base, without folder or extension.
    if (ZUtils::Ptr<ZIO::MediaObject> media = findImage(joined, false))
        return importImage(base, media.get());
    if (ZUtils::Ptr<ZIO::MediaObject> media = findImage(base, true))
        return importImage(base, media.get());
    return {};
}

ZUtils::Ptr<ZRender::MipMapTexture> TextureCreatorImpl::createFromImage(ZStore::Clip* clip, const std::string& name,
                                                                        uint32_t levels)
{
    ImageInfo info;
    if (!validateImage(clip, info))
        return {};
    // Several images in the file override the requested count. With one image and no request, the
    // longer side is halved down to 1: 256x64 gives 9 levels.
    uint32_t count = info.images > 1 ? info.images : levels;
    if (count == 0)
        for (uint32_t side = std::max(info.width, info.height); side != 0; side >>= 1)
            ++count;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Source> source;
    if (uris)
        uris->createMediaHandler(clip, ZImageTools::Source::kIID, source.putVoid());
    // validateImage() does not hand out its source, so a second one is opened for the cube flag;
    // without it the texture is a plain one.
    const bool cube = source && (source->getSourceFlags() & ZImageTools::kSourceCubeMap) != 0;
    ZUtils::Ptr<ZRender::MipMapTexture> texture = createTexture("texture/" + name, count, cube);
    if (!texture)
        return {};
    ZUtils::Ptr<ZIO::MediaObject> level = levelObject(clip);
    ZUtils::Ptr<ZRender::CubeTexture> faces;
    if (cube)
        faces.query(texture.get());
    // Sets as many levels as the file has images; with one image only level 0 gets a source. For a
    // cube, all six faces refer to the same object.
    for (uint32_t image = 0; image < info.images; ++image) {
        if (!faces)
            texture->setLevel(image, level.get());
        else
            for (uint32_t face = 0; face < 6; ++face)
                faces->setFaceLevel(face, image, level.get());
    }
    tell(texture.get());
    return texture;
}

ZUtils::Ptr<ZRender::MipMapTexture> TextureCreatorImpl::createTexture(const std::string& path, uint32_t count,
                                                                      bool cube)
{
    const ZUtils::UUID& interfaceId = cube ? ZRender::CubeTexture::kIID : ZRender::MipMapTexture::kIID;
    // A taken name is never overwritten: the stored object is reused if it has the wanted
    // interface and exactly count levels, otherwise the result is null.
    if (ZUtils::Ptr<ZUtils::Unknown> existing = ZStore::findNamedObject<ZUtils::Unknown>(path.c_str())) {
        ZUtils::Ptr<ZRender::MipMapTexture> texture;
        void* asked = nullptr;
        if (ZUtils::succeeded(existing->queryInterface(interfaceId, &asked)) && asked) {
            // The query serves only as a type test, so its reference is given back at once;
            // texture.query() takes the one that is kept.
            static_cast<ZUtils::Unknown*>(asked)->release();
            texture.query(existing.get());
            Z_LOG_WARNING(kSceneToolsCategory, "Texture already exists of this name: %s ...", path.c_str());
            if (texture && texture->getLevelCount() == count) {
                Z_LOG_WARNING(kSceneToolsCategory, "... reusing");
                return texture;
            }
            Z_LOG_WARNING(kSceneToolsCategory, "... With incompatible level count");
            return {};
        }
        Z_LOG_ERROR(kSceneToolsCategory, "Can't create Texture '%s' - there is another object with this name.",
                    path.c_str());
        return {};
    }
    const ZUtils::UUID& classId = cube ? ZRender::CCubeTexture::kCLSID : ZRender::CMipMapTexture::kCLSID;
    ZUtils::Ptr<ZRender::MipMapTexture> texture;
    // Without a database the texture is created on its own, and the path is not used for it.
    if (mDatabase)
        mDatabase->createObject(0, path.c_str(), classId, ZRender::MipMapTexture::kIID, texture.putVoid());
    else
        texture.create(classId);
    // Done here so that the callers can set levels right away.
    if (texture)
        texture->setLevelCount(count);
    return texture;
}

} // namespace ZScene
