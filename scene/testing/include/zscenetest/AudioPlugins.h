// The audio plug-ins (the engine's audio library and its DirectSound driver) kept
// loaded from the start to the end of a test program, for the sounds and the audio
// manager that the Screen keeps that long. Called once, from a support file's static
// initialiser:
//
//     [[maybe_unused]] const bool gAudio = (ZSceneTest::keepAudioLoaded(), true);
#pragma once

namespace ZSceneTest {

void keepAudioLoaded();

} // namespace ZSceneTest
