// The classes of the audio library, installed while the library is loaded.
#include "AudioManagerImpl.h"
#include "BufferImpl.h"
#include "ContextImpl.h"
#include "FormatImpl.h"
#include "SoundKinds.h"
#include "zaudio/Buffer.h"
#include "zaudio/Context.h"
#include "zaudio/Sound.h"
#include "zutils/FactoryRegistration.h"

namespace ZAudio {

namespace {

// A constant expression, so it has its value before the constructors below run at load.
constexpr const char* kLibrary = "zaudio";

template <class T>
using Made = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

// The manager alone is a singleton: sounds share its default context and its list of watched
// sounds.
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<AudioManagerImpl>> sManager(
    CAudioManager::kCLSID, "ZAudio::CAudioManager", "Singleton object for managing audio state", kLibrary);
// Nothing here uses these objects by name; constructing them does the registering, so they must
// stay objects of static storage.
const Made<BufferImpl> sBuffer(CBuffer::kCLSID, "ZAudio::CBuffer", "Buffer", kLibrary);
const Made<FormatImpl> sFormat(CFormat::kCLSID, "ZAudio::CFormat", "AudioDataFormat", kLibrary);
const Made<Sound2DImpl> sSound2D(CSound2D::kCLSID, "ZAudio::CSound2D", "Non positional sound", kLibrary);
const Made<Sound3DImpl> sSound3D(CSound3D::kCLSID, "ZAudio::CSound3D", "Positional sound", kLibrary);
const Made<ContextImpl> sContext(CContext::kCLSID, "ZAudio::CContext", "Manager per-sound effects", kLibrary);

} // namespace

} // namespace ZAudio
