// The pages of the ambient light, the spot light, the microphone and the particle source
// in the editor host, used as a person would: a database made here holds one object of
// each; each page shows its rows with the values read from the object; typed, picked and
// chosen values are each one undo step, undone and redone; values beyond a row's limits
// are not taken (the spot's inner angle stays at or below its outer one, a particle
// source's frames stay inside its texture grid); the saved database holds the changes.
#include <numbers>
#include <string>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zrender/Light.h"
#include "zscene/Audio.h"
#include "zscene/Lights.h"
#include "zscenerenderables/ParticleSource.h"
#include "zsscene/LightEditor.h"
#include "zsscene/MicrophoneEditor.h"
#include "zsscene/ParticleSourceEditor.h"
#include "zsscene/Sound2DEditor.h"
#include "zsscene/SoundEditor.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

using ShaderPages::chooseText;
using ShaderPages::readStored;
using ZUtils::Ptr;

constexpr double kDegrees = 180.0 / std::numbers::pi;

// "ambient" of colour (1, 0.5, 0); "spot" with angles of 20 and 60 degrees; "mic" a
// simple microphone at -6 dB; "smoke" with a 4 x 2 texture grid, frames 1 to 6, and an
// orientation of a quarter turn; "voice" a single-channel sound of falloff 2; "jingle"
// a 2D sound at -10 dB without a sample; the clips "chime" (audio) and "notes" (text).
void writeLightAudioObjects(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto jingle = writer.create<ZScene::Sound2D>("jingle", ZScene::CSound2D::kCLSID);
    ASSERT_TRUE(jingle);
    ASSERT_EQ(jingle->setVolume(-10.0f), ZUtils::kSuccess);
    for (const auto& [name, type] : {std::pair{"chime", "audio/x-wav"}, std::pair{"notes", "text/plain"}}) {
        auto clip = writer.create<ZStore::Clip>(name, ZStore::CClip::kCLSID);
        ASSERT_TRUE(clip) << name;
        ASSERT_EQ(clip->setMimeType(type), ZUtils::kSuccess);
    }
    auto voice = writer.create<ZScene::Sound>("voice", ZScene::CSound::kCLSID);
    ASSERT_TRUE(voice);
    ASSERT_EQ(voice->setFalloff(2.0f), ZUtils::kSuccess);
    ASSERT_EQ(voice->setMultiChannel(false), ZUtils::kSuccess);
    auto ambient = writer.create<ZScene::AmbientLight>("ambient", ZScene::CAmbientLight::kCLSID);
    auto spot = writer.create<ZRender::SpotLight>("spot", ZScene::CSpotLight::kCLSID);
    auto mic = writer.create<ZScene::Microphone>("mic", ZScene::CMicrophone::kCLSID);
    auto smoke = writer.create<ZScene::ParticleSource>("smoke", ZScene::CParticleSource::kCLSID);
    ASSERT_TRUE(ambient && spot && mic && smoke);
    ASSERT_EQ(ambient->setColor(1.0f, 0.5f, 0.0f), ZUtils::kSuccess);
    ASSERT_EQ(spot->setMaxAngle(static_cast<float>(60.0 / kDegrees)), ZUtils::kSuccess);
    ASSERT_EQ(spot->setMinAngle(static_cast<float>(20.0 / kDegrees)), ZUtils::kSuccess);
    ASSERT_EQ(mic->setType(0), ZUtils::kSuccess);
    ASSERT_EQ(mic->setVolume(-6.0f), ZUtils::kSuccess);
    ASSERT_EQ(smoke->setTextureCellsX(4), ZUtils::kSuccess);
    ASSERT_EQ(smoke->setTextureCellsY(2), ZUtils::kSuccess);
    ASSERT_EQ(smoke->setTextureStartCell(1), ZUtils::kSuccess);
    ASSERT_EQ(smoke->setTextureEndCell(6), ZUtils::kSuccess);
    ASSERT_EQ(smoke->setOrientation(static_cast<float>(std::numbers::pi / 2)), ZUtils::kSuccess);
}

class LightAudioPages : public ShaderPages::PagesTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("objects.zml2", writeLightAudioObjects)); }
};

ZMath::Vec3<float> colourOf(ZScene::AmbientLight* light)
{
    ZMath::Vec3<float> colour{-1.0f, -1.0f, -1.0f};
    light->getColor(colour.x, colour.y, colour.z);
    return colour;
}

TEST_F(LightAudioPages, AmbientLightColourIsTypedUndoneAndSaved)
{
    Ptr<ZScene::AmbientLight> light = select<ZScene::AmbientLight>("ambient");
    ASSERT_TRUE(light);
    auto* colour = part<QLineEdit>(ZStudio::kAmbientLightColorKey);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->text(), "#ff8000");
    // The ambient light has no point light's rows.
    EXPECT_EQ(window.findChild<QWidget*>(ZStudio::kLightRangeKey), nullptr);

    type(colour, "#00ff00");
    EXPECT_EQ(colourOf(light.get()), ZMath::Vec3<float>(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(steps(), 1u);
    // A text that names no colour changes nothing and shows the kept colour again.
    type(colour, "greenish");
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(colour->text(), "#00ff00");
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(colourOf(light.get()), ZMath::Vec3<float>(1.0f, 0.5f, 0.0f));
    EXPECT_EQ(colour->text(), "#ff8000");
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    EXPECT_EQ(colour->text(), "#00ff00");

    light = nullptr;
    saveAndLeave();
    readStored<ZScene::AmbientLight>(path, "ambient", [](ZScene::AmbientLight* stored) {
        EXPECT_EQ(colourOf(stored), ZMath::Vec3<float>(0.0f, 1.0f, 0.0f));
    });
}

TEST_F(LightAudioPages, SpotLightAnglesInDegreesKeepTheInnerWithinTheOuter)
{
    Ptr<ZRender::SpotLight> light = select<ZRender::SpotLight>("spot");
    ASSERT_TRUE(light);
    // The light group's six rows and the spot group's two.
    for (const char* key : {ZStudio::kLightEnabledKey, ZStudio::kLightColorKey, ZStudio::kLightRangeKey,
                            ZStudio::kLightIntensityOriginKey, ZStudio::kLightIntensityRangeKey,
                            ZStudio::kLightShadowsKey, ZStudio::kSpotLightMinAngleKey, ZStudio::kSpotLightMaxAngleKey})
        EXPECT_NE(window.findChild<QWidget*>(key), nullptr) << key;
    auto* inner = part<QDoubleSpinBox>(ZStudio::kSpotLightMinAngleKey);
    auto* outer = part<QDoubleSpinBox>(ZStudio::kSpotLightMaxAngleKey);
    ASSERT_TRUE(inner && outer);
    EXPECT_NEAR(inner->value(), 20.0, 1e-3);
    EXPECT_NEAR(outer->value(), 60.0, 1e-3);
    EXPECT_NEAR(outer->maximum(), 360.0, 1e-3);

    // Typed in degrees, kept in radians, one step each.
    type(outer, "90");
    EXPECT_NEAR(light->getMaxAngle(), std::numbers::pi / 2, 1e-5);
    EXPECT_EQ(steps(), 1u);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_NEAR(outer->value(), 60.0, 1e-3);
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    EXPECT_NEAR(outer->value(), 90.0, 1e-3);

    // An angle typed past the other one never leaves the inner angle above the outer
    // one, and both rows show what the light holds.
    const auto inOrder = [&] {
        EXPECT_LE(light->getMinAngle(), light->getMaxAngle() + 1e-6f);
        EXPECT_NEAR(inner->value(), light->getMinAngle() * kDegrees, 1e-3);
        EXPECT_NEAR(outer->value(), light->getMaxAngle() * kDegrees, 1e-3);
    };
    type(outer, "10");
    inOrder();
    // What the bounds moved along is part of the typed angle's step: undo gives back
    // both angles as they were, redo both as the bounds left them.
    EXPECT_EQ(steps(), 2u);
    const float bounded[2] = {light->getMinAngle(), light->getMaxAngle()};
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_NEAR(light->getMaxAngle(), std::numbers::pi / 2, 1e-5);
    EXPECT_NEAR(light->getMinAngle(), 20.0 / kDegrees, 1e-5);
    inOrder();
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(light->getMinAngle(), bounded[0]);
    EXPECT_FLOAT_EQ(light->getMaxAngle(), bounded[1]);
    inOrder();
    type(inner, "200");
    inOrder();
    const float kept[2] = {light->getMinAngle(), light->getMaxAngle()};

    light = nullptr;
    saveAndLeave();
    readStored<ZRender::SpotLight>(path, "spot", [&kept](ZRender::SpotLight* stored) {
        EXPECT_FLOAT_EQ(stored->getMinAngle(), kept[0]);
        EXPECT_FLOAT_EQ(stored->getMaxAngle(), kept[1]);
    });
}

TEST_F(LightAudioPages, MicrophoneTypeIsChosenAndItsVolumeKeptInRange)
{
    Ptr<ZScene::Microphone> mic = select<ZScene::Microphone>("mic");
    ASSERT_TRUE(mic);
    auto* kind = part<QComboBox>(ZStudio::kMicrophoneTypeKey);
    auto* volume = part<QDoubleSpinBox>(ZStudio::kMicrophoneVolumeKey);
    ASSERT_TRUE(kind && volume);
    EXPECT_EQ(kind->count(), 2);
    EXPECT_EQ(kind->currentText(), "Simple");
    EXPECT_DOUBLE_EQ(volume->value(), -6.0);
    EXPECT_DOUBLE_EQ(volume->minimum(), -100.0);
    EXPECT_DOUBLE_EQ(volume->maximum(), 0.0);

    chooseText(kind, "Head");
    EXPECT_EQ(mic->getType(), 1u);
    EXPECT_EQ(steps(), 1u);
    // The kept choice again writes nothing.
    chooseText(kind, "Head");
    EXPECT_EQ(steps(), 1u);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(mic->getType(), 0u);
    EXPECT_EQ(kind->currentText(), "Simple");
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    EXPECT_EQ(kind->currentText(), "Head");

    type(volume, "-20");
    EXPECT_FLOAT_EQ(mic->getVolume(), -20.0f);
    EXPECT_EQ(steps(), 2u);
    // Above 0 dB is not taken.
    type(volume, "12");
    EXPECT_FLOAT_EQ(mic->getVolume(), -20.0f);
    EXPECT_EQ(steps(), 2u);

    mic = nullptr;
    saveAndLeave();
    readStored<ZScene::Microphone>(path, "mic", [](ZScene::Microphone* stored) {
        EXPECT_EQ(stored->getType(), 1u);
        EXPECT_FLOAT_EQ(stored->getVolume(), -20.0f);
    });
}

TEST_F(LightAudioPages, ParticleSourceFramesStayInsideTheTextureGrid)
{
    Ptr<ZScene::ParticleSource> smoke = select<ZScene::ParticleSource>("smoke");
    ASSERT_TRUE(smoke);
    for (const char* key :
         {ZStudio::kParticleSourceRateKey, ZStudio::kParticleSourceShaderKey, ZStudio::kParticleSourceBoxKey,
          ZStudio::kParticleSourceVelocityKey, ZStudio::kParticleSourceAccelerationKey,
          ZStudio::kParticleSourceLifetimeKey, ZStudio::kParticleSourceRadiusKey, ZStudio::kParticleSourceEndRadiusKey,
          ZStudio::kParticleSourceColorKey, ZStudio::kParticleSourceEndColorKey, ZStudio::kParticleSourceOrientationKey,
          ZStudio::kParticleSourceEndOrientationKey, ZStudio::kParticleSourceCellsWidthKey,
          ZStudio::kParticleSourceCellsHeightKey, ZStudio::kParticleSourceFirstCellKey,
          ZStudio::kParticleSourceLastCellKey})
        EXPECT_NE(window.findChild<QWidget*>(key), nullptr) << key;
    auto* width = part<QSpinBox>(ZStudio::kParticleSourceCellsWidthKey);
    auto* first = part<QSpinBox>(ZStudio::kParticleSourceFirstCellKey);
    auto* last = part<QSpinBox>(ZStudio::kParticleSourceLastCellKey);
    auto* orientation = part<QDoubleSpinBox>(ZStudio::kParticleSourceOrientationKey);
    auto* rate = part<QDoubleSpinBox>(ZStudio::kParticleSourceRateKey);
    ASSERT_TRUE(width && first && last && orientation && rate);
    EXPECT_EQ(width->value(), 4);
    EXPECT_EQ(first->value(), 1);
    EXPECT_EQ(last->value(), 6);
    // The orientation reads in degrees, from minus to plus a full turn.
    EXPECT_NEAR(orientation->value(), 90.0, 1e-3);
    EXPECT_NEAR(orientation->minimum(), -360.0, 1e-2);
    EXPECT_NEAR(orientation->maximum(), 360.0, 1e-2);
    EXPECT_DOUBLE_EQ(rate->maximum(), 1000000.0);
    // A grid of no cells is not offered.
    EXPECT_EQ(width->minimum(), 1);

    // A first frame beyond the 4 x 2 grid stops at its last cell, in one step.
    type(first, "10");
    EXPECT_EQ(smoke->getTextureStartCell(), 7u);
    EXPECT_EQ(first->value(), 7);
    EXPECT_EQ(steps(), 1u);
    // A narrower grid brings both frames down to its last cell.
    type(width, "2");
    EXPECT_EQ(smoke->getTextureCellsX(), 2u);
    EXPECT_EQ(smoke->getTextureStartCell(), 3u);
    EXPECT_EQ(smoke->getTextureEndCell(), 3u);
    EXPECT_EQ(last->value(), 3);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(smoke->getTextureCellsX(), 4u);
    EXPECT_EQ(width->value(), 4);
    // Undoing the width gives the grid back; the frames keep what the clamp left.
    EXPECT_EQ(smoke->getTextureStartCell(), 3u);

    type(orientation, "-45");
    EXPECT_NEAR(smoke->getOrientation(), -std::numbers::pi / 4, 1e-5);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_NEAR(smoke->getOrientation(), std::numbers::pi / 2, 1e-5);
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    EXPECT_NEAR(orientation->value(), -45.0, 1e-3);

    smoke = nullptr;
    saveAndLeave();
    readStored<ZScene::ParticleSource>(path, "smoke", [](ZScene::ParticleSource* stored) {
        EXPECT_EQ(stored->getTextureCellsX(), 4u);
        EXPECT_EQ(stored->getTextureStartCell(), 3u);
        EXPECT_NEAR(stored->getOrientation(), -std::numbers::pi / 4, 1e-5);
    });
}

TEST_F(LightAudioPages, SoundDistancesAndSwitchAreEditedAndSaved)
{
    Ptr<ZScene::Sound> voice = select<ZScene::Sound>("voice");
    ASSERT_TRUE(voice);
    for (const char* key :
         {ZStudio::kSoundFalloffKey, ZStudio::kSoundRangeKey, ZStudio::kSoundFadeInKey, ZStudio::kSoundFadeOutKey,
          ZStudio::kSoundMultiChannelKey, ZStudio::kSoundVolumeKey, ZStudio::kSoundAutoRemoveKey})
        EXPECT_NE(window.findChild<QWidget*>(key), nullptr) << key;
    auto* falloff = part<QDoubleSpinBox>(ZStudio::kSoundFalloffKey);
    auto* multi = part<QCheckBox>(ZStudio::kSoundMultiChannelKey);
    ASSERT_TRUE(falloff && multi);
    EXPECT_DOUBLE_EQ(falloff->value(), 2.0);
    EXPECT_FALSE(multi->isChecked());

    type(falloff, "7.5");
    EXPECT_FLOAT_EQ(voice->getFalloff(), 7.5f);
    EXPECT_EQ(steps(), 1u);
    // No distance below none.
    type(falloff, "-3");
    EXPECT_FLOAT_EQ(voice->getFalloff(), 7.5f);
    EXPECT_EQ(steps(), 1u);

    // On the box itself (a check box takes clicks on its indicator and text only).
    QTest::mouseClick(multi, Qt::LeftButton, {}, QPoint(6, multi->height() / 2));
    EXPECT_TRUE(voice->isMultiChannel());
    EXPECT_EQ(steps(), 2u);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_FALSE(voice->isMultiChannel());
    EXPECT_FALSE(multi->isChecked());
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    EXPECT_TRUE(multi->isChecked());

    voice = nullptr;
    saveAndLeave();
    readStored<ZScene::Sound>(path, "voice", [](ZScene::Sound* stored) {
        EXPECT_FLOAT_EQ(stored->getFalloff(), 7.5f);
        EXPECT_TRUE(stored->isMultiChannel());
    });
}

TEST_F(LightAudioPages, Sound2DVolumeFadesAndAudioSampleAreEditedAndSaved)
{
    Ptr<ZScene::Sound2D> jingle = select<ZScene::Sound2D>("jingle");
    ASSERT_TRUE(jingle);
    for (const char* key : {ZStudio::kSound2DFadeInKey, ZStudio::kSound2DFadeOutKey, ZStudio::kSound2DVolumeKey,
                            ZStudio::kSound2DSampleKey})
        EXPECT_NE(window.findChild<QWidget*>(key), nullptr) << key;
    auto* volume = part<QDoubleSpinBox>(ZStudio::kSound2DVolumeKey);
    auto* fadeIn = part<QDoubleSpinBox>(ZStudio::kSound2DFadeInKey);
    ASSERT_TRUE(volume && fadeIn);
    EXPECT_DOUBLE_EQ(volume->value(), -10.0);

    type(volume, "-30");
    type(fadeIn, "1.5");
    EXPECT_FLOAT_EQ(jingle->getVolume(), -30.0f);
    EXPECT_FLOAT_EQ(jingle->getFadeIn(), 1.5f);
    EXPECT_EQ(steps(), 2u);
    // Below -100 dB is not offered; letters are not taken.
    EXPECT_DOUBLE_EQ(volume->minimum(), -100.0);
    type(volume, "loud");
    EXPECT_FLOAT_EQ(jingle->getVolume(), -30.0f);
    EXPECT_EQ(steps(), 2u);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(jingle->getFadeIn(), 0.0f);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(jingle->getVolume(), -10.0f);
    EXPECT_DOUBLE_EQ(volume->value(), -10.0);
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    EXPECT_DOUBLE_EQ(volume->value(), -30.0);
    EXPECT_DOUBLE_EQ(fadeIn->value(), 1.5);

    // Only audio media are offered as the sample; the one picked is one step.
    auto* sample = part<QComboBox>(ZStudio::kSound2DSampleKey);
    ASSERT_NE(sample, nullptr);
    ASSERT_EQ(sample->count(), 2);
    EXPECT_EQ(sample->itemText(0), "<none>");
    EXPECT_TRUE(sample->itemText(1).startsWith("chime")) << sample->itemText(1).toStdString();
    chooseText(sample, sample->itemText(1).toUtf8().constData());
    Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(jingle->getSample(media.put()), ZUtils::kSuccess);
    ASSERT_TRUE(media);
    EXPECT_STREQ(media->mimeType(), "audio/x-wav");
    EXPECT_EQ(steps(), 3u);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    media = nullptr;
    ASSERT_EQ(jingle->getSample(media.put()), ZUtils::kSuccess);
    EXPECT_FALSE(media);
    EXPECT_EQ(sample->currentIndex(), 0);
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    EXPECT_EQ(sample->currentIndex(), 1);

    jingle = nullptr;
    saveAndLeave();
    readStored<ZScene::Sound2D>(path, "jingle", [](ZScene::Sound2D* stored) {
        EXPECT_FLOAT_EQ(stored->getVolume(), -30.0f);
        EXPECT_FLOAT_EQ(stored->getFadeIn(), 1.5f);
        Ptr<ZIO::MediaObject> kept;
        ASSERT_EQ(stored->getSample(kept.put()), ZUtils::kSuccess);
        ASSERT_TRUE(kept);
        EXPECT_STREQ(kept->mimeType(), "audio/x-wav");
    });
}

} // namespace
