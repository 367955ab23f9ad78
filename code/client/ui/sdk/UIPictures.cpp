#include "UIPictures.h"

#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"

namespace HV {

ZUtils::Ptr<ZRender::Texture> loadUIPicture(const char* name)
{
    ZStore::CDatabaseManager databases;
    if (!databases)
        return nullptr;
    ZUtils::Ptr<ZStore::Clip> clip;
    {
        ZUtils::ErrorSuppression quiet(ZStore::kNothingFound);
        databases->getObjectByName(name, ZStore::Clip::kIID, reinterpret_cast<void**>(clip.put()));
    }
    if (!clip)
        return nullptr;
    ZRender::CMipMapTexture texture;
    if (!texture || ZUtils::failed(texture->setLevelCount(1)) || ZUtils::failed(texture->setLevel(0, clip.get())))
        return nullptr;
    return ZUtils::Ptr<ZRender::Texture>(texture.get());
}

} // namespace HV
