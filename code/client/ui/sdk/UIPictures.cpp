#include "UIPictures.h"

#include "misc/NamedObjects.h"
#include "zstore/Clip.h"

namespace HV {

ZUtils::Ptr<ZRender::Texture> loadUIPicture(const char* name)
{
    ZUtils::Ptr<ZStore::Clip> clip;
    {
        ZUtils::ErrorSuppression quiet(ZStore::kNothingFound);
        clip = findNamedObject<ZStore::Clip>(name);
    }
    if (!clip)
        return nullptr;
    ZRender::CMipMapTexture texture;
    if (!texture || ZUtils::failed(texture->setLevelCount(1)) || ZUtils::failed(texture->setLevel(0, clip.get())))
        return nullptr;
    return ZUtils::Ptr<ZRender::Texture>(texture.get());
}

} // namespace HV
