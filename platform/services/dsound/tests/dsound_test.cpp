// The sound output layer over OpenAL (its null output): DirectSound's left-handed
// positions reach OpenAL with z negated, deferred 3D settings wait for the commit, the
// play cursor runs through a buffer and a stopped buffer keeps its cursor.
#include <AL/al.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Output.h"
#include "zdsound/DSound.h"
#include "ztest/TestSupport.h"

namespace {

using namespace DSound;

struct NullOutput {
    NullOutput() { setenv("ALSOFT_DRIVERS", "null", 1); }
};
const NullOutput sNullOutput;

class Layer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(DirectSoundCreate8(nullptr, &sound, nullptr), DS_OK); }
    void TearDown() override { sound->Release(); }

    IDirectSoundBuffer8* makeBuffer(DWORD flags, DWORD bytes, uint16_t channels = 1)
    {
        WAVEFORMATEX format{WAVE_FORMAT_PCM, channels, 22050, 22050u * 2 * channels, uint16_t(2 * channels), 16, 0};
        DSBUFFERDESC description{sizeof(DSBUFFERDESC), flags, bytes, 0, &format, {}};
        IDirectSoundBuffer8* buffer = nullptr;
        EXPECT_EQ(sound->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
        return buffer;
    }

    IDirectSound8* sound = nullptr;
};

TEST_F(Layer, ListenerAndBufferPositionsAreMirroredInZ)
{
    DSBUFFERDESC primaryDescription{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER | DSBCAPS_CTRL3D, 0, 0, nullptr, {}};
    IDirectSoundBuffer8* primary = nullptr;
    ASSERT_EQ(sound->CreateSoundBuffer(&primaryDescription, &primary, nullptr), DS_OK);
    IDirectSound3DListener* listener = nullptr;
    ASSERT_EQ(primary->QueryListener(&listener), DS_OK);
    primary->Release();

    DS3DLISTENER block{sizeof(DS3DLISTENER), {1, 2, 3}, {0, 0, 4}, {0, 0, 1}, {0, 1, 0}, 1, 1, 1};
    ASSERT_EQ(listener->SetAllParameters(&block, DS3D_DEFERRED), DS_OK);
    float x = 0, y = 0, z = 0;
    alGetListener3f(AL_POSITION, &x, &y, &z);
    EXPECT_EQ(z, 0.0f); // deferred: not yet

    IDirectSoundBuffer8* buffer = makeBuffer(DSBCAPS_CTRL3D | DSBCAPS_CTRLVOLUME | DSBCAPS_LOCDEFER, 4410);
    IDirectSound3DBuffer* buffer3D = nullptr;
    ASSERT_EQ(buffer->Query3DBuffer(&buffer3D), DS_OK);
    buffer3D->SetPosition(5, 6, 7, DS3D_DEFERRED);
    ASSERT_EQ(listener->CommitDeferredSettings(), DS_OK);
    alGetListener3f(AL_POSITION, &x, &y, &z);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(z, -3.0f);
    float orientation[6] = {};
    alGetListenerfv(AL_ORIENTATION, orientation);
    EXPECT_EQ(orientation[2], -1.0f);
    EXPECT_EQ(orientation[4], 1.0f);
    DWORD mode = 9;
    buffer3D->GetMode(&mode);
    EXPECT_EQ(mode, DS3DMODE_NORMAL);
    buffer3D->Release();
    buffer->Release();
    listener->Release();
}

TEST_F(Layer, CursorRunsThroughALoopingBufferAndStopKeepsIt)
{
    IDirectSoundBuffer8* buffer = makeBuffer(DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME | DSBCAPS_LOCDEFER, 22050);
    ASSERT_EQ(buffer->SetCurrentPosition(1000), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    DWORD play = 0, write = 0;
    for (int i = 0; i < 30; ++i) {
        timespec pause{0, 10 * 1000 * 1000};
        nanosleep(&pause, nullptr);
        buffer->GetCurrentPosition(&play, &write);
    }
    DWORD status = 0;
    buffer->GetStatus(&status);
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    EXPECT_NE(play, write);
    EXPECT_EQ(buffer->Stop(), DS_OK);
    DWORD stopped = 0;
    buffer->GetCurrentPosition(&stopped, &write);
    EXPECT_EQ(stopped % 2, 0u);
    EXPECT_EQ(write, stopped);
    // Controls the buffer was not made with are refused.
    EXPECT_EQ(buffer->SetFrequency(11025), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(buffer->SetVolume(100), DSERR_INVALIDPARAM);
    buffer->Release();
}

TEST_F(Layer, LockRefusesSpansOutsideTheBufferAndASecondLock)
{
    IDirectSoundBuffer8* buffer = makeBuffer(DSBCAPS_CTRLVOLUME, 1000);
    void* first = nullptr;
    DWORD firstBytes = 0;
    void* second = nullptr;
    DWORD secondBytes = 0;
    EXPECT_EQ(buffer->Lock(1000, 10, &first, &firstBytes, &second, &secondBytes, 0), DSERR_INVALIDPARAM);
    ASSERT_EQ(buffer->Lock(900, 200, &first, &firstBytes, &second, &secondBytes, 0), DS_OK);
    EXPECT_EQ(firstBytes, 100u);
    EXPECT_EQ(secondBytes, 100u);
    void* again = nullptr;
    DWORD againBytes = 0;
    EXPECT_EQ(buffer->Lock(0, 10, &again, &againBytes, nullptr, nullptr, 0), DSERR_INVALIDCALL);
    EXPECT_EQ(buffer->Unlock(first, firstBytes, second, secondBytes), DS_OK);
    // Formats OpenAL cannot play are refused at creation.
    WAVEFORMATEX wide{WAVE_FORMAT_PCM, 1, 22050, 22050 * 3, 3, 24, 0};
    DSBUFFERDESC description{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME, 1000, 0, &wide, {}};
    IDirectSoundBuffer8* refused = nullptr;
    EXPECT_EQ(sound->CreateSoundBuffer(&description, &refused, nullptr), DSERR_BADFORMAT);
    EXPECT_EQ(refused, nullptr);
    buffer->Release();
}

// Without any output that opens (OpenAL's wave writer with no file to write), the
// default device plays to silence: a buffer still plays to its end as time passes. A
// named device that cannot be opened is still refused. Run in a fresh process, as
// OpenAL reads its configuration once.
TEST(SilentOutput, TheDefaultDeviceFallsBackToSilence)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto run = [] {
        setenv("ALSOFT_DRIVERS", "wave", 1);
        setenv("ALSOFT_CONF", "/dev/null", 1);
        DeviceGuid named{"no such device"};
        IDirectSound8* refused = nullptr;
        if (DirectSoundCreate8(&named, &refused, nullptr) != DSERR_NODRIVER)
            _exit(1);
        IDirectSound8* sound = nullptr;
        if (DirectSoundCreate8(nullptr, &sound, nullptr) != DS_OK || !playsToSilence(sound))
            _exit(2);
        // A tenth of a second of 16-bit mono at 22050 Hz.
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 22050u * 2, 2, 16, 0};
        DSBUFFERDESC description{sizeof(DSBUFFERDESC), DSBCAPS_CTRLVOLUME, 4410, 0, &format, {}};
        IDirectSoundBuffer8* buffer = nullptr;
        if (sound->CreateSoundBuffer(&description, &buffer, nullptr) != DS_OK || buffer->Play(0, 0, 0) != DS_OK)
            _exit(3);
        DWORD status = DSBSTATUS_PLAYING;
        for (int i = 0; i < 100 && (status & DSBSTATUS_PLAYING); ++i) {
            timespec pause{0, 10 * 1000 * 1000};
            nanosleep(&pause, nullptr);
            buffer->GetStatus(&status);
        }
        buffer->Release();
        sound->Release();
        _exit(status & DSBSTATUS_PLAYING ? 4 : 0);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}

// A machine has a sound output when a sound server is named or its socket is there, or
// the kernel offers a playback device; capture devices and other nodes do not count.
TEST(SilentOutput, ASoundOutputIsFoundByServerSocketOrPlaybackDevice)
{
    struct Case {
        const char* what;
        std::vector<std::string> made; // files made in the folder ("dev/..." or "run/...")
        const char* server;
        bool present;
    } cases[] = {
        {"nothing", {}, nullptr, false},
        {"an empty server address", {}, "", false},
        {"a named server", {}, "unix:/elsewhere", true},
        {"the server's socket", {"run/pulse/native"}, nullptr, true},
        {"only capture and control devices", {"dev/snd/pcmC0D0c", "dev/snd/controlC0"}, nullptr, false},
        {"a playback device", {"dev/snd/controlC0", "dev/snd/pcmC1D3p"}, nullptr, true},
        {"an OSS device", {"dev/dsp"}, nullptr, true},
    };
    for (const Case& c : cases) {
        ZTest::TempFolder folder;
        for (const std::string& made : c.made) {
            const std::string path = folder / made;
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::ofstream(path).put('x');
        }
        EXPECT_EQ(soundOutputPresent((folder / "dev").c_str(), (folder / "run").c_str(), c.server), c.present)
            << c.what;
    }
}

} // namespace
