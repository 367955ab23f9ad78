#include "zsscene/Sound2DEditor.h"

#include <string.h>

#include <string>

#include "NumericValueDescs.h"
#include "PictureXpm.h"
#include "zio/Media.h"
#include "zscene/Audio.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneHandlerBase.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZScene::Sound2D;

constexpr const char* kVolumeHelp = "<H3>Volume</H3><P>The volume at which the sound is played back. This volume is "
                                    "attenuated by the master playback volume and the volume of any microphones "
                                    "picking up the sound.</P>";

// A note.
constexpr const char* kSound2DPicture[] = {
    "                ", "        ##      ", "        #o##    ", "        #ooo##  ",
    "        #  oo## ", "        #    o# ", "        #     # ", "        #       ",
    "        #       ", "    #####       ", "   #ooo.#       ", "  #oooo.#       ",
    "  #ooo..#       ", "   ####.        ", "                ", "                ",
};

std::string sound2DXpm()
{
    return pictureXpm(kSound2DPicture, "  c None\n# c #303030\no c #A0A0A0\n. c #606060\n", 4, 1);
}

// Offers only the media objects of an audio MIME type.
class AudioMediaFilter final : public ZUtils::Implement<ObjectValueFilter> {
public:
    bool accepts(Entry* candidate) override
    {
        ZUtils::Ptr<ZIO::MediaObject> media;
        if (!candidate || ZUtils::failed(candidate->getObject(ZIO::MediaObject::kIID, media.putVoid())) || !media)
            return false;
        const char* type = media->mimeType();
        return type && strncmp(type, "audio/", 6) == 0;
    }
};

ZUtils::Ptr<ControlDesc> fadeDesc(const char* key, const char* label, const char* tip)
{
    return ZUtils::Ptr<ControlDesc>(createFloatValueDesc(key, label, tip, nullptr, 1, 0.0f, 3.4028235e38f, 1.0f).get());
}

class Sound2DHandlerImpl final : public SceneHandlerBase<> {
public:
    Sound2DHandlerImpl()
    {
        setName("Sound2D");
        setDescription("An audio object with no specified location in the scene.");
        const std::string picture = sound2DXpm();
        setIcon(registerIcon("zstudio:scene:sound2d", picture.c_str(), picture.c_str()).get());
        addUUID(Sound2D::kIID);
        addUUID(ZScene::CSound2D::kCLSID);
        mPage.setGroup(createPageDesc("Sound2D", nullptr, nullptr));
        mPage.addRow(fadeDesc(kSound2DFadeInKey, "Fade In",
                              "The time taken, when the sound starts playing, for the volume to fade up from silence "
                              "to full"),
                     bindValue<FnValueImpl<Sound2D, float>>(&Sound2D::getFadeIn, &Sound2D::setFadeIn));
        mPage.addRow(fadeDesc(kSound2DFadeOutKey, "Fade Out",
                              "The time taken, before the sound stops playing, for the volume to fade down from full "
                              "to silence"),
                     bindValue<FnValueImpl<Sound2D, float>>(&Sound2D::getFadeOut, &Sound2D::setFadeOut));
        mPage.addRow(ZUtils::Ptr<ControlDesc>(createFloatValueDesc(kSound2DVolumeKey, "Volume", "Playback volume",
                                                                   kVolumeHelp, 4, -100.0f, 0.0f, 1.0f)
                                                  .get()),
                     bindValue<FnValueImpl<Sound2D, float>>(&Sound2D::getVolume, &Sound2D::setVolume));
        ZUtils::Ptr<ControlDesc> sample =
            makeObjectValueDesc({kSound2DSampleKey, "Sample", "The media object supplying the sound data", nullptr},
                                ZIO::MediaObject::kIID, 1, true, true);
        ZUtils::Ptr<ObjectValueFilterHolder> holder;
        if (sample && ZUtils::succeeded(holder.query(sample.get())))
            holder->setValueFilter(ZUtils::make<AudioMediaFilter>().get());
        mPage.addRow(sample,
                     bindValue<PtrFnValueImpl<Sound2D, ZIO::MediaObject>>(&Sound2D::getSample, &Sound2D::setSample));
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        return id == Sound2D::kIID ? mPage.build(id, object, page) : ZUtils::kSuccess;
    }

private:
    ValueGroupTable mPage;
};

class Sound2DSceneInterfaceDescBase0 : public SceneInterfaceDescBase {
public:
    Sound2DSceneInterfaceDescBase0() { setId(Sound2D::kIID); }
};

class Sound2DSceneInterfaceDescBase final : public Sound2DSceneInterfaceDescBase0 {};

class CSound2DSceneClassDescBase0 : public SceneClassDescBase {
public:
    CSound2DSceneClassDescBase0() { setClassId(ZScene::CSound2D::kCLSID); }
};

class CSound2DSceneClassDescBase final : public CSound2DSceneClassDescBase0 {};

template <class T>
using Singleton = PluginClass<ZUtils::SingletonFactoryImpl<T>>;

const Singleton<Sound2DHandlerImpl> sHandler(kSound2DHandlerClass, "ZStudio::Sound2DHandlerImpl", "Sound2DHandler",
                                             "zsscene");
const Singleton<Sound2DSceneInterfaceDescBase> sInterfaceDesc(descriptionClassId(Sound2D::kIID, "ZScene::Sound2D"),
                                                              "Sound2DSceneInterfaceDescBase",
                                                              "SceneInterfaceDescBase implementation for Sound2D",
                                                              "zsscene");
const Singleton<CSound2DSceneClassDescBase> sClassDesc(descriptionClassId(ZScene::CSound2D::kCLSID, "ZScene::CSound2D"),
                                                       "CSound2DSceneClassDescBase",
                                                       "SceneClassDescBase implementation for CSound2D", "zsscene");

} // namespace

} // namespace ZStudio
