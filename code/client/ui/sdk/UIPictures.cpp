/*
 * Looks up a clip by name and wraps it as a texture, returning null if any step fails.
 */
#include "UIPictures.h"

#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"

namespace HV {

ZUtils::Ptr<ZRender::Texture> loadUIPicture(const char* name)
{
    ZUtils::Ptr<ZStore::Clip> clip;
    {
        // The braces limit the suppression to the lookup, so errors from building the texture are
        // still reported.
        ZUtils::ErrorSuppression quiet(ZStore::kNothingFound);
        clip = ZStore::findNamedObject<ZStore::Clip>(name);
    }
    if (!clip)
        return nullptr;
    ZRender::CMipMapTexture texture;
    if (!texture || ZUtils::failed(texture->setLevelCount(1)) || ZUtils::failed(texture->setLevel(0, clip.get())))
        return nullptr;
    return ZUtils::Ptr<ZRender::Texture>(texture.get());
}

} // namespace HV
