// The scene's audio classes, installed while the library is loaded (library "zscene",
// priority 0).
#include "MicrophoneImpl.h"
#include "SceneAudioManager.h"
#include "Sound2DImpl.h"
#include "SoundImpl.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace ZScene {

namespace {

constexpr const char* kLibrary = "zscene";

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<AudioManagerImpl>> sAudioManager(
    CAudioManager::kCLSID, "ZScene::CAudioManager", "Scene audio manager", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<SoundImpl>> sSound(CSound::kCLSID, "ZScene::CSound",
                                                                                     "Sound", kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<Sound2DImpl>> sSound2D(CSound2D::kCLSID,
                                                                                         "ZScene::CSound2D", "Sound2D",
                                                                                         kLibrary);
const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<MicrophoneImpl>> sMicrophone(CMicrophone::kCLSID,
                                                                                               "ZScene::CMicrophone",
                                                                                               "Microphone", kLibrary);

} // namespace

} // namespace ZScene
