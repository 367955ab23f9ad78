// The scene's audio classes, installed while the library is loaded (library "zscene",
// priority 0).
#include "MicrophoneImpl.h"
#include "SceneAudioManager.h"
#include "Sound2DImpl.h"
#include "SoundImpl.h"
#include "zscenehelp/SceneClassRegistration.h"

namespace ZScene {

namespace {

const NonAggregatableClass<AudioManagerImpl> sAudioManager(CAudioManager::kCLSID, "ZScene::CAudioManager",
                                                           "Scene audio manager");
const AggregatableClass<SoundImpl> sSound(CSound::kCLSID, "ZScene::CSound", "Sound");
const AggregatableClass<Sound2DImpl> sSound2D(CSound2D::kCLSID, "ZScene::CSound2D", "Sound2D");
const AggregatableClass<MicrophoneImpl> sMicrophone(CMicrophone::kCLSID, "ZScene::CMicrophone", "Microphone");

} // namespace

} // namespace ZScene
