/*
 * Stands in for a sound driver by turning device calls into lines of text. Most operations format
 * their arguments and pass the text to record, which stores it and looks up whether the test wants
 * that operation to fail. Operations that create something go through made, which also gives out a
 * handle. The play, stop and release calls keep the playing map up to date, and isPlaying answers
 * from it. No sound is produced and no sample is read.
 */
#include "RecordingDevice.h"

#include <stdio.h>

#include <cstdarg>

namespace ZAudioTest {

namespace {

// The attribute makes the compiler check the arguments against the format text. It stands on a
// declaration of its own because GCC does not accept it in this trailing place on a definition.
std::string format(const char* text, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* text, ...)
{
    char line[256];
    va_list arguments;
    va_start(arguments, text);
    // Text longer than 255 characters is cut off, and the line still ends with a zero byte.
    vsnprintf(line, sizeof line, text, arguments);
    va_end(arguments);
    return line;
}

} // namespace

// Looking backwards from position 0 can only match at the very start, so this is a "starts with"
// test. A short prefix takes in more operations: "play" also counts playFrom and playStream, while
// "releaseBuffer(1)" with its closing bracket does not count handle 10.
size_t RecordingDevice::count(const std::string& prefix) const
{
    size_t n = 0;
    for (const std::string& call : calls)
        n += call.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// Once a call has matched, all later ones are added whether they match or not, so a test can check
// the order of different operations. Without a match the result is empty.
std::string RecordingDevice::from(const std::string& prefix) const
{
    std::string joined;
    bool found = false;
    for (const std::string& call : calls) {
        found = found || call.rfind(prefix, 0) == 0;
        if (found)
            joined += (joined.empty() ? "" : " ") + call;
    }
    return joined;
}

// The call is stored even when it is going to fail. The key for failures is the text before the
// bracket, so "play(3,1,loop=0)" looks up "play". A text without a bracket, such as "init", is
// looked up whole, because substr accepts npos as a length.
ZUtils::Result RecordingDevice::record(const std::string& call)
{
    calls.push_back(call);
    auto failure = failures.find(call.substr(0, call.find('(')));
    return failure == failures.end() ? ZUtils::kSuccess : failure->second;
}

// Buffers, streams, contexts and voices share one counter, so a handle tells the order of
// creation: a buffer made first is 1 and a context made next is 2. A failed call writes 0 and uses
// up no number.
ZUtils::Result RecordingDevice::made(const std::string& call, uint32_t* id)
{
    ZUtils::Result result = record(call);
    *id = ZUtils::failed(result) ? 0 : mNextHandle++;
    return result;
}

ZUtils::Result RecordingDevice::init(ZAudio::SoundDriverParam*, void* nativeWindow)
{
    window = nativeWindow;
    return record("init");
}

// Leaves no record. Kind 0 gives 3, kind 2 gives 12345 and the others give 0. A kind above 4
// fails, but the value is still written as 0.
ZUtils::Result RecordingDevice::getStatistic(uint32_t kind, uint32_t* value)
{
    *value = kind == 0 ? 3 : kind == 2 ? 12345 : 0;
    return kind > 4 ? ZUtils::kInvalidData : ZUtils::kSuccess;
}

ZUtils::Result RecordingDevice::createBuffer(uint32_t mode, uint32_t* id)
{
    return made(format("createBuffer(mode=%u)", mode), id);
}

ZUtils::Result RecordingDevice::releaseBuffer(uint32_t id)
{
    return record(format("releaseBuffer(%u)", id));
}

ZUtils::Result RecordingDevice::duplicateBuffer(uint32_t id, uint32_t* newId)
{
    return made(format("duplicateBuffer(%u)", id), newId);
}

// The sample pointer is left out of the text because its address changes from run to run. The
// handle comes last, so "loadBuffer(size=4000,1)" loads buffer 1.
ZUtils::Result RecordingDevice::loadBuffer(ZAudio::Sample*, uint32_t size, uint32_t id)
{
    return record(format("loadBuffer(size=%u,%u)", size, id));
}

ZUtils::Result RecordingDevice::createStreamBuffer(ZAudio::Sample*, uint32_t size, uint32_t* id)
{
    return made(format("createStreamBuffer(size=%u)", size), id);
}

ZUtils::Result RecordingDevice::releaseStreamBuffer(uint32_t id)
{
    return record(format("releaseStreamBuffer(%u)", id));
}

ZUtils::Result RecordingDevice::duplicateStreamBuffer(uint32_t id, uint32_t* newId)
{
    return made(format("duplicateStreamBuffer(%u)", id), newId);
}

// Only the volume and the effect appear in the text; the three unnamed arguments are dropped, so a
// test cannot check them.
ZUtils::Result RecordingDevice::createContext(float volume, uint32_t effect, uint32_t, uint32_t, uint32_t, uint32_t* id)
{
    return made(format("createContext(vol=%.1f,effect=%u)", volume, effect), id);
}

ZUtils::Result RecordingDevice::releaseContext(uint32_t id)
{
    return record(format("releaseContext(%u)", id));
}

// Decibel values and other floats are rounded to one decimal in the text, so -3.04 and -3.0 look
// the same to a test.
ZUtils::Result RecordingDevice::setContextVolume(uint32_t id, float volume)
{
    return record(format("setContextVolume(%u,%.1f)", id, volume));
}

ZUtils::Result RecordingDevice::setContextEffect(uint32_t id, uint32_t effect)
{
    return record(format("setContextEffect(%u,%u)", id, effect));
}

ZUtils::Result RecordingDevice::clearContextEffect(uint32_t id)
{
    return record(format("clearContextEffect(%u)", id));
}

ZUtils::Result RecordingDevice::setContextFloatParameter(uint32_t id, uint32_t key1, uint32_t key2, float value)
{
    return record(format("setContextFloatParameter(%u,%u,%u,%.1f)", id, key1, key2, value));
}

ZUtils::Result RecordingDevice::setContextIntParameter(uint32_t id, uint32_t key1, uint32_t key2, uint32_t value)
{
    return record(format("setContextIntParameter(%u,%u,%u,%u)", id, key1, key2, value));
}

ZUtils::Result RecordingDevice::createVoice(uint32_t context, float volume, uint32_t* id)
{
    return made(format("createVoice(ctx=%u,vol=%.1f)", context, volume), id);
}

ZUtils::Result RecordingDevice::createStreamVoice(uint32_t context, float volume, uint32_t* id)
{
    return made(format("createStreamVoice(ctx=%u,vol=%.1f)", context, volume), id);
}

ZUtils::Result RecordingDevice::create3DVoice(uint32_t context, float volume, uint32_t* id)
{
    return made(format("create3DVoice(ctx=%u,vol=%.1f)", context, volume), id);
}

ZUtils::Result RecordingDevice::createStream3DVoice(uint32_t context, float volume, uint32_t* id)
{
    return made(format("createStream3DVoice(ctx=%u,vol=%.1f)", context, volume), id);
}

// Removing the entry makes a later isPlaying on this handle answer false. The start position stays
// in its map.
ZUtils::Result RecordingDevice::releaseVoice(uint32_t id)
{
    playing.erase(id);
    return record(format("releaseVoice(%u)", id));
}

ZUtils::Result RecordingDevice::setVoiceVolume(uint32_t id, float volume)
{
    return record(format("setVoiceVolume(%u,%.1f)", id, volume));
}

ZUtils::Result RecordingDevice::setVoicePosition(uint32_t id, const float p[3])
{
    return record(format("setVoicePosition(%u,%.1f,%.1f,%.1f)", id, p[0], p[1], p[2]));
}

ZUtils::Result RecordingDevice::setVoiceVelocity(uint32_t id, const float v[3])
{
    return record(format("setVoiceVelocity(%u,%.1f,%.1f,%.1f)", id, v[0], v[1], v[2]));
}

ZUtils::Result RecordingDevice::setVoiceDistances(uint32_t id, float minDistance, float maxDistance)
{
    return record(format("setVoiceDistances(%u,%.1f,%.1f)", id, minDistance, maxDistance));
}

ZUtils::Result RecordingDevice::setVoicePan(uint32_t id, float pan)
{
    return record(format("setVoicePan(%u,%.1f)", id, pan));
}

// A voice counts as playing only if the call succeeded, so a failure set for "play" leaves it
// silent. The bool is printed as 0 or 1.
ZUtils::Result RecordingDevice::play(uint32_t voice, uint32_t buffer, bool loop)
{
    ZUtils::Result result = record(format("play(%u,%u,loop=%d)", voice, buffer, loop));
    playing[voice] = ZUtils::succeeded(result);
    return result;
}

ZUtils::Result RecordingDevice::playStream(uint32_t voice, uint32_t stream, bool loop)
{
    ZUtils::Result result = record(format("playStream(%u,%u,loop=%d)", voice, stream, loop));
    playing[voice] = ZUtils::succeeded(result);
    return result;
}

// The position is kept even if the start fails, and getPosition then returns it unchanged, since
// nothing here moves it forward.
ZUtils::Result RecordingDevice::playFrom(uint32_t voice, uint32_t buffer, bool loop, float position)
{
    ZUtils::Result result = record(format("playFrom(%u,%u,loop=%d,%.1f)", voice, buffer, loop, position));
    playing[voice] = ZUtils::succeeded(result);
    positions[voice] = position;
    return result;
}

ZUtils::Result RecordingDevice::playStreamFrom(uint32_t voice, uint32_t stream, bool loop, float position)
{
    ZUtils::Result result = record(format("playStreamFrom(%u,%u,loop=%d,%.1f)", voice, stream, loop, position));
    playing[voice] = ZUtils::succeeded(result);
    positions[voice] = position;
    return result;
}

// Uses find rather than the index operator, so asking about an unknown voice answers false without
// adding an entry. The answer is written even when the call is set to fail.
ZUtils::Result RecordingDevice::isPlaying(uint32_t id, bool* answer)
{
    ZUtils::Result result = record(format("isPlaying(%u)", id));
    auto found = playing.find(id);
    *answer = found != playing.end() && found->second;
    return result;
}

// The voice is marked as stopped before the result is known, so a failure set for "stop" still
// ends it here.
ZUtils::Result RecordingDevice::stop(uint32_t id)
{
    playing[id] = false;
    return record(format("stop(%u)", id));
}

// Returns a position and no result code, so an entry for "getPosition" in failures has no effect.
// A voice that was never started at a position gives 0.
float RecordingDevice::getPosition(uint32_t id)
{
    record(format("getPosition(%u)", id));
    auto found = positions.find(id);
    return found == positions.end() ? 0.0f : found->second;
}

ZUtils::Result RecordingDevice::setMasterVolume(float volume)
{
    masterVolume = volume;
    return record(format("setMasterVolume(%.1f)", volume));
}

// Only the position is written to the text; the velocity and the orientation are ignored.
ZUtils::Result RecordingDevice::setListener(const float p[3], const float[3], const ZMath::Quat4f&)
{
    return record(format("setListener(%.1f,%.1f,%.1f)", p[0], p[1], p[2]));
}

} // namespace ZAudioTest
