// The sound's table of named samples and the 2D sound's playback control in the editor
// host, used as a person would: a database made here holds a sound with two named
// samples, a 2D sound of a four-second tone and the clips "chime" and "bell" (audio)
// and "notes" (text). A sample chosen in the table is one undo step and so is each
// removed name; typed names are added; the saved database holds the changes. The 2D
// sound plays on the engine's audio through OpenAL's wave-file output, from the
// slider's position, and what was written is read back.
#include <math.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zio/Streams.h"
#include "zscene/Audio.h"
#include "zscene/Screen.h"
#include "zsscene/Sound2DEditor.h"
#include "zsscene/SoundEditor.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"
#include "ztest/WaveOutput.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace {

using ShaderPages::chooseText;
using ShaderPages::objectNamed;
using ZUtils::Ptr;

// 16-bit PCM at 8000 Hz, a 440 Hz tone of the length.
void writeTone(ZStore::Clip* clip, float seconds)
{
    const uint32_t rate = 8000, frames = static_cast<uint32_t>(seconds * rate), size = frames * 2;
    std::vector<unsigned char> bytes;
    auto put = [&bytes](uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    bytes.insert(bytes.end(), {'R', 'I', 'F', 'F'});
    put(36 + size, 4);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    put(size, 4);
    for (uint32_t frame = 0; frame < frames; ++frame)
        put(static_cast<uint16_t>(static_cast<int16_t>(12000.0 * sin(2.0 * M_PI * 440.0 * frame / rate))), 2);
    Ptr<ZIO::WriteStream> out;
    ASSERT_EQ(clip->openWrite(0, out.put()), ZUtils::kSuccess);
    uint32_t written = 0;
    ASSERT_EQ(out->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written, true), ZUtils::kSuccess);
}

// "voice" with the samples "step" (chime) and "shout" (none); "jingle" a 2D sound of
// "tone" (4 s); "silent" a 2D sound without a sample.
void writeSoundObjects(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    Ptr<ZStore::Clip> chime, bell, notes, tone;
    for (auto& [name, type, clip] :
         {std::tuple{"chime", "audio/x-wav", &chime}, std::tuple{"bell", "audio/x-wav", &bell},
          std::tuple{"notes", "text/plain", &notes}, std::tuple{"tone", "audio/x-wav", &tone}}) {
        *clip = writer.create<ZStore::Clip>(name, ZStore::CClip::kCLSID);
        ASSERT_TRUE(*clip) << name;
        ASSERT_EQ((*clip)->setMimeType(type), ZUtils::kSuccess);
    }
    writeTone(chime.get(), 0.5f);
    writeTone(bell.get(), 1.0f);
    writeTone(tone.get(), 4.0f);
    auto voice = writer.create<ZScene::Sound>("voice", ZScene::CSound::kCLSID);
    ASSERT_TRUE(voice);
    ASSERT_EQ(voice->addSample(ZUtils::internSymbol("step"), chime.get()), ZUtils::kSuccess);
    ASSERT_EQ(voice->addSample(ZUtils::internSymbol("shout"), nullptr), ZUtils::kSuccess);
    auto jingle = writer.create<ZScene::Sound2D>("jingle", ZScene::CSound2D::kCLSID);
    ASSERT_TRUE(jingle);
    ASSERT_EQ(jingle->setSample(tone.get()), ZUtils::kSuccess);
    ASSERT_TRUE(writer.create<ZScene::Sound2D>("silent", ZScene::CSound2D::kCLSID));
}

// The symbols of the sound's samples in its order, each with its clip's MIME type and
// name length ("" for none).
std::vector<std::pair<uint32_t, bool>> samplesOf(ZScene::Sound* sound)
{
    std::vector<std::pair<uint32_t, bool>> samples;
    Ptr<ZUtils::SymbolIDCollector> ids;
    if (ZUtils::failed(sound->getSampleIds(ids.put())) || !ids)
        return samples;
    ids->reset();
    ZUtils::forEachItem(ids.get(), [&](uint32_t id) {
        Ptr<ZIO::MediaObject> media;
        sound->getSampleInfo(id, nullptr, nullptr, media.put());
        samples.emplace_back(id, static_cast<bool>(media));
    });
    return samples;
}

// The sample names as a sound lists them: by their symbols, which the program's symbol
// table gives out in the order the names are first met (by any test of the program).
QStringList inSoundOrder(QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return ZUtils::internSymbol(a.toUtf8().constData()) < ZUtils::internSymbol(b.toUtf8().constData());
    });
    return names;
}

class SoundPages : public ShaderPages::PagesTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("sounds.zml2", writeSoundObjects)); }

    Ptr<ZIO::MediaObject> media(const char* name) { return objectNamed<ZIO::MediaObject>(name); }

    QTableWidget* table() { return window.findChild<QTableWidget*>(ZStudio::kSoundSamplesTable); }
    QComboBox* choice(int row) { return table() ? qobject_cast<QComboBox*>(table()->cellWidget(row, 1)) : nullptr; }
    // The table's row of the sample name (-1 for none).
    int rowOf(const char* name) { return static_cast<int>(column(0).indexOf(QString::fromUtf8(name))); }
    QStringList column(int index)
    {
        QStringList texts;
        for (int row = 0; table() && row < table()->rowCount(); ++row)
            texts << (table()->item(row, index) ? table()->item(row, index)->text() : QString());
        return texts;
    }
    void typeName(const char* name)
    {
        QTableWidget* shown = table();
        ASSERT_NE(shown, nullptr);
        QTableWidgetItem* last = shown->item(shown->rowCount() - 1, 0);
        ASSERT_NE(last, nullptr);
        // The edit starts empty; the typed name is taken with Return.
        shown->editItem(last);
        // (An editor of an earlier edit may wait to be deleted, hidden.)
        QLineEdit* editor = nullptr;
        for (QLineEdit* open : shown->findChildren<QLineEdit*>())
            if (open->isVisible())
                editor = open;
        ASSERT_NE(editor, nullptr);
        EXPECT_TRUE(editor->text().isEmpty());
        QTest::keyClicks(editor, QString::fromUtf8(name));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(SoundPages, TheSampleTableSetsAndRemovesNamedSamplesInUndoableSteps)
{
    Ptr<ZScene::Sound> voice = select<ZScene::Sound>("voice");
    ASSERT_TRUE(voice);
    ASSERT_NE(table(), nullptr);
    // The table is the page's last row, a row per name and the typed-name row.
    EXPECT_EQ(column(0), inSoundOrder({"step", "shout"}) << "<new entry>");
    const int step = rowOf("step"), shout = rowOf("shout");
    ASSERT_TRUE(step >= 0 && shout >= 0);
    EXPECT_EQ(column(2)[step], "0.500 secs");
    EXPECT_EQ(column(3)[step], "1");
    EXPECT_GE(table()->height(), 120);
    // Only audio media are offered, after "<null>" and "<embedded>".
    ASSERT_NE(choice(step), nullptr);
    QStringList offered;
    for (int i = 0; i < choice(step)->count(); ++i)
        offered << choice(step)->itemText(i).section(' ', 0, 0);
    EXPECT_EQ(offered, (QStringList{"<null>", "<embedded>", "bell", "chime", "tone"}));
    EXPECT_TRUE(choice(step)->currentText().startsWith("chime"));
    EXPECT_EQ(choice(shout)->currentText(), "<null>");

    // A sample chosen for "shout" is one step; undone, the name keeps no sample.
    chooseText(choice(shout), choice(shout)->itemText(choice(shout)->findText("bell", Qt::MatchStartsWith)));
    EXPECT_EQ(steps(), 1u);
    Ptr<ZIO::MediaObject> held;
    ASSERT_EQ(voice->getSampleInfo(ZUtils::internSymbol("shout"), nullptr, nullptr, held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), media("bell").get());
    EXPECT_TRUE(choice(shout)->currentText().startsWith("bell"));
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    held = nullptr;
    ASSERT_EQ(voice->getSampleInfo(ZUtils::internSymbol("shout"), nullptr, nullptr, held.put()), ZUtils::kSuccess);
    EXPECT_FALSE(held);
    EXPECT_EQ(choice(shout)->currentText(), "<null>");
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    EXPECT_TRUE(choice(shout)->currentText().startsWith("bell"));

    // "<embedded>" changes nothing; "<null>" keeps the name without its sample.
    chooseText(choice(step), "<embedded>");
    EXPECT_EQ(steps(), 1u);
    chooseText(choice(step), "<null>");
    EXPECT_EQ(steps(), 2u);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Set voice step to <null>");
    EXPECT_EQ(samplesOf(voice.get()).size(), 2u);

    // A typed name is added without a sample; a name the sound has changes nothing.
    typeName("jump");
    EXPECT_EQ(column(0), inSoundOrder({"step", "shout", "jump"}) << "<new entry>");
    typeName("step");
    EXPECT_EQ(column(0).size(), 4);
    EXPECT_EQ(column(0).last(), "<new entry>");
    EXPECT_EQ(steps(), 2u);

    // Removing two names makes two steps, from the top; the typed-name row is no name.
    table()->clearSelection();
    table()->selectRow(rowOf("shout"));
    table()->setSelectionMode(QAbstractItemView::MultiSelection);
    table()->selectRow(rowOf("<new entry>"));
    table()->selectRow(rowOf("step"));
    auto* remove = table()->findChild<QAction*>("removeSamples");
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(column(0), (QStringList{"jump", "<new entry>"}));
    EXPECT_EQ(steps(), 4u);
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(column(0).size(), 3);
    held = nullptr;
    ASSERT_EQ(voice->getSampleInfo(ZUtils::internSymbol("shout"), nullptr, nullptr, held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), media("bell").get()) << "a removal undone gives the former sample back";
    ASSERT_EQ(redo(), ZUtils::kSuccess);

    voice = nullptr;
    saveAndLeave();
    ShaderPages::readStored<ZScene::Sound>(path, "voice", [](ZScene::Sound* stored) {
        EXPECT_EQ(samplesOf(stored), (std::vector<std::pair<uint32_t, bool>>{{ZUtils::internSymbol("jump"), false}}));
    });
}

// The steps name the sound and the clips by key: after the database is saved and
// opened again (every entry new) they are undone and redone from the project archive.
TEST_F(SoundPages, SampleStepsAreUndoneAfterTheDatabaseIsOpenedAgain)
{
    ASSERT_TRUE(select<ZScene::Sound>("voice"));
    const int shout = rowOf("shout");
    ASSERT_GE(shout, 0);
    chooseText(choice(shout), choice(shout)->itemText(choice(shout)->findText("bell", Qt::MatchStartsWith)));
    table()->selectRow(rowOf("step"));
    auto* remove = table()->findChild<QAction*>("removeSamples");
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(steps(), 2u);
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    ASSERT_NO_FATAL_FAILURE(select("voice"));
    Ptr<ZScene::Sound> voice = objectNamed<ZScene::Sound>("voice");
    ASSERT_TRUE(voice);
    EXPECT_EQ(samplesOf(voice.get()), (std::vector<std::pair<uint32_t, bool>>{{ZUtils::internSymbol("shout"), true}}));

    ASSERT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Remove step from voice");
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    Ptr<ZIO::MediaObject> held;
    ASSERT_EQ(voice->getSampleInfo(ZUtils::internSymbol("step"), nullptr, nullptr, held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), media("chime").get());
    ASSERT_EQ(undo(), ZUtils::kSuccess);
    held = nullptr;
    ASSERT_EQ(voice->getSampleInfo(ZUtils::internSymbol("shout"), nullptr, nullptr, held.put()), ZUtils::kSuccess);
    EXPECT_FALSE(held);
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    held = nullptr;
    ASSERT_EQ(voice->getSampleInfo(ZUtils::internSymbol("shout"), nullptr, nullptr, held.put()), ZUtils::kSuccess);
    EXPECT_EQ(held.get(), media("bell").get());
    const QStringList names = column(0);
    EXPECT_EQ(names.size(), 3);
    EXPECT_TRUE(names.contains("shout") && names.contains("step"));
    EXPECT_EQ(names.last(), "<new entry>");
}

TEST_F(SoundPages, TheSound2DPlaysFromTheSliderAndStops)
{
    Ptr<ZScene::Sound2D> jingle = select<ZScene::Sound2D>("jingle");
    ASSERT_TRUE(jingle);
    auto* slider = window.findChild<QSlider*>("PositionController");
    auto* shown = window.findChild<QLabel*>("PositionDisplay");
    auto* controls = window.findChild<QWidget*>("PlayControls");
    auto* loop = window.findChild<QCheckBox*>("Loop");
    ASSERT_TRUE(slider && shown && controls && loop);
    auto* play = controls->findChild<QAbstractButton*>("PlayButton");
    auto* stop = controls->findChild<QAbstractButton*>("StopButton");
    ASSERT_TRUE(play && stop);
    EXPECT_TRUE(stop->isChecked());
    // Unfolded, the box shows its controls.
    // (The plug-in has its own copy of the box's class: it is reached by name.)
    auto* box = window.findChild<QWidget*>("AudioGroup");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->setProperty("checked", true));
    QCoreApplication::processEvents();
    EXPECT_FALSE(slider->visibleRegion().isEmpty());
    EXPECT_FALSE(play->visibleRegion().isEmpty());

    // Half way along a four-second sample is two seconds in.
    slider->setSliderDown(true);
    slider->setSliderPosition(50);
    slider->setSliderDown(false);
    EXPECT_EQ(shown->text(), "2.000");
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_FALSE(slider->isEnabled());
    // The sample loads on the background work queue, behind whatever it holds (the
    // textures an earlier page started loading): the voice starts once it has.
    ASSERT_TRUE(ZTest::pollUntil(
        [&] {
            QTest::qWait(20);
            return jingle->isPlaying();
        },
        60.0));
    EXPECT_GE(jingle->getTime(), 2.0f);
    // The tone reaches the output while it plays.
    ASSERT_TRUE(ZTest::pollUntil([&] {
        QTest::qWait(20);
        return jingle->getTime() > 2.3f;
    }));
    // Pressed again, the control shows where the sound is and the sound plays on.
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_TRUE(jingle->isPlaying());
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_GE(slider->value(), 57);
    QTest::mouseClick(stop, Qt::LeftButton);
    ASSERT_TRUE(ZTest::pollUntil([&] {
        QCoreApplication::processEvents();
        QTest::qWait(20);
        return !jingle->isPlaying();
    }));
    EXPECT_EQ(steps(), 0u) << "playing changes nothing in the database";

    // The output is complete once the audio has stopped with the last control.
    jingle = nullptr;
    saveAndLeave();
    EXPECT_GT(ZTest::peakOfWaveOutput(), 1000);
}

TEST_F(SoundPages, PlayDoesNothingWithoutASample)
{
    Ptr<ZScene::Sound2D> silent = select<ZScene::Sound2D>("silent");
    ASSERT_TRUE(silent);
    auto* controls = window.findChild<QWidget*>("PlayControls");
    ASSERT_NE(controls, nullptr);
    auto* play = controls->findChild<QAbstractButton*>("PlayButton");
    auto* stop = controls->findChild<QAbstractButton*>("StopButton");
    auto* slider = window.findChild<QSlider*>("PositionController");
    ASSERT_TRUE(play && stop && slider);
    QTest::mouseClick(play, Qt::LeftButton);
    EXPECT_FALSE(silent->isPlaying());
    EXPECT_TRUE(stop->isChecked());
    EXPECT_TRUE(slider->isEnabled());

    // A sample chosen on the page: the slider spans its four seconds.
    auto* sample = window.findChild<QWidget*>(ZStudio::kSound2DSampleKey);
    auto* box = qobject_cast<QComboBox*>(sample);
    if (!box && sample)
        box = sample->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    const int tone = box->findText("tone", Qt::MatchStartsWith);
    ASSERT_GE(tone, 0);
    box->setCurrentIndex(tone);
    emit box->activated(tone);
    QCoreApplication::processEvents();
    auto* shown = window.findChild<QLabel*>("PositionDisplay");
    slider = window.findChild<QSlider*>("PositionController");
    ASSERT_TRUE(shown && slider);
    slider->setSliderDown(true);
    slider->setSliderPosition(25);
    slider->setSliderDown(false);
    EXPECT_EQ(shown->text(), "1.000");
}

} // namespace
