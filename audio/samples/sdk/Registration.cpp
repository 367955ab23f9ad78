// The audio sample handler classes, installed while the library is loaded.
#include "SndfileSample.h"
#include "zutils/FactoryRegistration.h"

namespace ZAudio {

namespace {

constexpr const char* kLibrary = "zaudiosamples";

template <class T>
using Made = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;

const Made<SndfileSample> sWave(kCLSIDWaveSample, "ZAudio::CWaveSample", "WAV audio sample", kLibrary);
const Made<SndfileSample> sCompressed(kCLSIDCompressedSample, "ZAudio::CCompressedSample",
                                      "Compressed (MP3) audio sample", kLibrary);

} // namespace

} // namespace ZAudio
