// The pages of the shader programs and profiles in the editor host: a database made
// here holds a GLSL program "glow" (vertex and fragment sources kept in the database)
// that the simple shader "ball" draws with as soon as it is opened, Cg and HLSL4
// programs, a shader profile with two variables, a shader class and a frame step, and
// a profile shader class.
// Each page shows one stage at a time with the values read from the object; edits are
// one undo step each. A GLSL text that compiles changes what the shader's preview draws
// (read back); one that does not is refused with the compiler's message and the last
// good program keeps drawing. Saved edits are read back from the file.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zio/Streams.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/Renderable.h"
#include "zrender/Shader.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderInstances.h"
#include "zrender/ShaderProfile.h"
#include "zrender/ShaderPrograms.h"
#include "zrender/ShaderStateValue.h"
#include "zscene/Lights.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostEntryMenus.h"
#include "zsdescriptions/HostInternals.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/PreferencePlugins.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsscene/ProgramEditors.h"
#include "zsscene/ShaderEditor.h"
#include "zstore/Clip.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Symbol.h"

namespace {

using ShaderPages::rowsOf;

// Red and green are pure channels, so a test can tell which program drew the ball from the pixel
// colour. The undeclared name in kBroken is looked for later in the compiler's message. The
// closing newline counts: the texts are compared whole, so applyText has to type it too.
constexpr const char* kVertex = "void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }\n";
constexpr const char* kRed = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
constexpr const char* kGreen = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
constexpr const char* kBroken = "void main() { gl_FragColor = nonsense; }\n";

// Adds a named clip to the database being written and fills it with the text. A failed creation
// gives null, which the caller has to check; if the stream does not open, the clip is returned
// without text.
ZUtils::Ptr<ZStore::Clip> textClip(ZStudioHostTest::DatabaseWriter& writer, const char* name, const char* text)
{
    ZUtils::Ptr<ZStore::Clip> clip = writer.create<ZStore::Clip>(name, ZStore::CClip::kCLSID);
    ZUtils::Ptr<ZIO::WriteStream> out;
    uint32_t written = 0;
    // The length comes from std::string, so the terminating zero is not stored and the text read
    // back equals the constant it was written from.
    if (clip && ZUtils::succeeded(clip->openWrite(0, out.put())) && out)
        out->write(text, static_cast<uint32_t>(std::string(text).size()), &written, true);
    return clip;
}

// Reads a media object from its start to its end. Null media and a stream that does not open both
// give an empty string, the same as a source without text.
std::string textOf(ZIO::MediaObject* media)
{
    std::string text;
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (!media || ZUtils::failed(media->openRead(0, 0, in.put())) || !in)
        return text;
    char piece[256];
    uint32_t got = 0;
    // A text longer than 256 bytes takes several rounds: 600 bytes arrive as 256, 256 and 88 if
    // the reads are full, and a read of 0 bytes ends the loop. The piece has no terminator, hence
    // the explicit count.
    while (ZUtils::succeeded(in->read(piece, sizeof piece, &got, true)) && got > 0)
        text.append(piece, got);
    return text;
}

// Creates the objects first, checks them together, then links them. The names and values set here
// are the ones the tests expect on the pages, so a change here has to be followed there.
void writeFixture(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ZUtils::CSymbolManager symbols;
    auto glow = writer.create<ZRender::GLSLShaderProgram>("glow", ZRender::CGLSLShaderProgram::kCLSID);
    auto ball = writer.create<ZRender::SimpleShader>("ball", ZRender::CSimpleShader::kCLSID);
    auto cg = writer.create<ZRender::CgShaderProgram>("cg", ZRender::CCgShaderProgram::kCLSID);
    auto hlsl4 = writer.create<ZRender::HLSL4ShaderProgram>("hlsl4", ZRender::CHLSL4ShaderProgram::kCLSID);
    auto hlsl = writer.create<ZRender::HLSLShaderProgram>("hlsl", ZRender::CHLSLShaderProgram::kCLSID);
    auto parts = writer.create<ZRender::GLSLShaderProgram>("parts", ZRender::CGLSLShaderProgram::kCLSID);
    auto profile = writer.create<ZRender::ShaderProfile>("profile", ZRender::CShaderProfile::kCLSID);
    auto step = writer.create<ZRender::ProfileRenderable>("step", ZRender::CProfileRenderable::kCLSID);
    auto filter = writer.create<ZRender::ShaderFilter>("filter", ZRender::CShaderFilter::kCLSID);
    auto profiled = writer.create<ZRender::ProfileShaderClass>("profiled", ZRender::CProfileShaderClass::kCLSID);
    auto lamp = writer.create<ZScene::AmbientLight>("lamp", ZScene::CAmbientLight::kCLSID);
    auto vertex = textClip(writer, "glow.vert", kVertex);
    auto fragment = textClip(writer, "glow.frag", kRed);
    auto cgVertex = textClip(writer, "cg.vs", "float4 vmain() : POSITION { return 0; }\n");
    auto first = textClip(writer, "first.vert", "// first\n");
    auto second = textClip(writer, "second.vert", "// second\n");
    // The calls below use these pointers without further checks, so one failed creation has to
    // stop the function here.
    ASSERT_TRUE(glow && ball && cg && hlsl4 && hlsl && parts && profile && step && filter && profiled && lamp &&
                vertex && fragment && cgVertex && first && second);
    // Two sources on one stage and none on the pixel stage: the GLSL page test needs both a list
    // to choose from and an empty stage. The order of the calls is the order in which the page
    // lists them.
    parts->addSource(ZRender::kVertexStage, first.get());
    parts->addSource(ZRender::kVertexStage, second.get());
    glow->addSource(ZRender::kVertexStage, vertex.get());
    glow->addSource(ZRender::kPixelStage, fragment.get());
    // The link that makes an edit of "glow" visible: the preview of "ball" draws with this
    // program.
    ball->setShaderClass(glow.get());
    cg->setSource(ZRender::kVertexStage, cgVertex.get());
    // The pixel stage gets an entry point and a profile but no source, so the Cg page has fields
    // to show there beside an empty, read-only text.
    cg->setEntryPoint(ZRender::kVertexStage, "vmain");
    cg->setEntryPoint(ZRender::kPixelStage, "fmain");
    cg->setProfile(ZRender::kPixelStage, "fp40");
    hlsl4->setEntryPoint(ZRender::kGeometryStage, "gmain");
    // Added as shadows, fog, but the page is expected to list fog first, so "shadows" is row 1 in
    // the profile test. The last argument is the value, shown as the tick.
    profile->addVariable(symbols->intern("shadows"), "Cast shadows", true);
    profile->addVariable(symbols->intern("fog"), "Draw fog", false);
    // Shows up on the page as the row "lit|surface|10|filter|glow": name, type, priority, filter,
    // class. The menu test addresses these cells by column number.
    profile->addShaderClass(symbols->intern("lit"), symbols->intern("surface"), 10, filter.get(), glow.get());
    profile->addRenderable(step.get());
    // A node among the renderables: its row offers the node's commands.
    ZUtils::Ptr<ZRender::Renderable> lit;
    ASSERT_EQ(lit.query(lamp.get()), ZUtils::kSuccess);
    profile->addRenderable(lit.get());
    // 5 is binary 101. The frame step test finds the colour box ticked and the depth box clear
    // with this mask, then flips those two bits.
    step->setClearMask(5);
    profiled->setClassName(symbols->intern("lit"));
    profiled->setDescription("Lit surfaces");
}

// The brightest pixel of the preview's middle row.
QRgb brightest(QLabel* preview)
{
    // Converted to a known format first, so that the pixels read below do not depend on how the
    // pixmap stores them.
    const QImage picture = preview->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QRgb best = 0;
    for (int x = 0; x < picture.width(); ++x) {
        const QRgb pixel = picture.pixel(x, picture.height() / 2);
        // Compares the sums of the channels: pure red (255, 0, 0) scores 255 and beats a black
        // background at 0. On a tie the pixel further left stays. A black row or an empty picture
        // gives 0.
        if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) > qRed(best) + qGreen(best) + qBlue(best))
            best = pixel;
    }
    return best;
}

// The window is held by pointer so that a test can destroy it and open the saved database in a new
// one. Members are destroyed in reverse order, so the window goes before the folder that holds its
// database.
class ProgramPagesTest : public testing::Test {
protected:
    // The database has to be written before the window opens it. The writer is local to
    // writeFixture and is gone by then.
    void SetUp() override
    {
        path = folder / "programs.zml2";
        writeFixture(path);
        open();
    }
    // Also called by tests that reopen the file. They reset the window first, because the
    // assignment here builds the new window before it destroys the old one.
    void open()
    {
        window = std::make_unique<ZStudioHost::MainWindow>();
        std::string problem;
        ASSERT_TRUE(window->openDatabase(path, &problem)) << problem;
        window->show();
    }
    // Selecting an entry changes the page shown, so widgets found on the earlier page have to be
    // looked up again afterwards.
    void select(const char* name) { ASSERT_NO_FATAL_FAILURE(ShaderPages::selectEntry(*window, name)); }
    template <class W>
    W* keyed(const char* key)
    {
        // The key may name the wanted widget itself or a wrapper around it. In the second case the
        // first W found inside the wrapper is returned; null means that the key is missing or that
        // nothing in it is a W.
        auto* widget = window->findChild<QWidget*>(key);
        if (auto* found = qobject_cast<W*>(widget))
            return found;
        return widget ? widget->findChild<W*>() : nullptr;
    }
    // Picks the item of the combo box as a person does, by keys.
    void pick(const char* name, int index)
    {
        // A failed ASSERT leaves this helper but not the test that called it: the test is marked
        // as failed and runs on with the old item.
        auto* box = window->findChild<QComboBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        ShaderPages::stepTo(box, index);
        ASSERT_EQ(box->currentIndex(), index);
    }
    // Looked up anew on each call, since the editor belongs to the page shown. Null when the page
    // has no program text.
    QPlainTextEdit* programText() { return window->findChild<QPlainTextEdit*>(ZStudio::kProgramTextName); }
    // Replaces the program text and presses Apply; the message shown.
    std::string applyText(const char* text)
    {
        // A missing widget is reported through the returned text, so the caller's comparison fails
        // with a readable reason instead of a crash.
        QPlainTextEdit* editor = programText();
        if (!editor)
            return "no editor";
        editor->setFocus();
        // Select all and delete, so the typed text replaces the old one instead of being inserted
        // into it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        // Line by line, as typed.
        const QStringList lines = QString::fromUtf8(text).split('\n');
        // "a\n" splits into "a" and an empty string. Return is pressed between pieces but not
        // after the last, so the text typed has exactly one closing newline, as the constant has.
        for (int i = 0; i < lines.size(); ++i) {
            QTest::keyClicks(editor, lines[i]);
            if (i + 1 < lines.size())
                QTest::keyClick(editor, Qt::Key_Return);
        }
        // The message is read straight after the click, so the helper relies on Apply having
        // compiled and reported by the time the click returns.
        QTest::mouseClick(window->findChild<QPushButton*>(ZStudio::kProgramApplyName), Qt::LeftButton);
        auto* message = window->findChild<QLabel*>(ZStudio::kProgramMessageName);
        return message ? message->text().toStdString() : "no message";
    }
    std::string fragmentText()
    {
        // Reads the first fragment source from the object in the host, not from the editor. The
        // two differ while a refused edit is still on the page.
        ZUtils::Ptr<ZIO::MediaObject> source;
        ShaderPages::objectNamed<ZRender::GLSLShaderProgram>("glow")->getSource(ZRender::kPixelStage, 0, source.put());
        return textOf(source.get());
    }
    // The ball's preview, kept as "<folder>/<name>.png" when Z_SHADER_PREVIEW_PNG names a
    // folder.
    QRgb ballColour(const char* name)
    {
        // Leaves the "glow" page. A test that wants to go on editing the program has to select it,
        // and its stage, again.
        select("ball");
        auto* preview = window->findChild<QLabel*>(ZStudio::kShaderRenderName);
        // Without a picture the result is 0, whose channels are all zero, so a check that red or
        // green exceeds 100 fails.
        if (!preview || preview->pixmap().isNull())
            return 0;
        if (const char* keep = std::getenv("Z_SHADER_PREVIEW_PNG"))
            preview->pixmap().save(QString::fromStdString(std::string(keep) + "/" + name + ".png"));
        return brightest(preview);
    }
    // The history is not cleared in SetUp, so the tests compare with a count taken just before an
    // edit, not with a fixed number.
    uint32_t steps() { return ZStudioHost::hostActions()->stepCount(); }

    ZTest::TempFolder folder;
    std::string path;
    std::unique_ptr<ZStudioHost::MainWindow> window;
};

// One run through the whole life of an edit: opened, accepted, refused, undone, redone, saved and
// reopened. The steps build on each other; the refused edit, for example, is judged against the
// green program accepted before it.
TEST_F(ProgramPagesTest, AGLSLEditThatCompilesRedrawsThePreviewAndOneThatDoesNotIsRefused)
{
    // As opened, before any edit, the ball draws with the stored program: red.
    QRgb colour = ballColour("opened-red");
    // The limits of 100 and 50 leave a wide gap, so the check tells red from green without
    // depending on the exact shade.
    EXPECT_GT(qRed(colour), 100);
    EXPECT_LT(qGreen(colour), 50);

    select("glow");
    EXPECT_EQ(ShaderPages::textsOf(window->findChild<QComboBox*>(ZStudio::kShaderTypeName)),
              (QStringList{"Vertex Shader", "Fragment Shader"}));
    auto* sources = window->findChild<QComboBox*>(ZStudio::kShaderSourceName);
    ASSERT_NE(sources, nullptr);
    // Exactly one source, so the program text shown is the one at index 0, which fragmentText
    // reads.
    ASSERT_EQ(sources->count(), 1);
    ASSERT_NE(programText(), nullptr);
    EXPECT_EQ(programText()->toPlainText().toStdString(), kVertex);
    // Index 1 is "Fragment Shader" in the list checked above. A new page starts at the vertex
    // stage.
    pick(ZStudio::kShaderTypeName, 1);
    EXPECT_EQ(programText()->toPlainText().toStdString(), kRed);

    // A text that compiles: written as one step, and the ball draws green.
    const uint32_t before = steps();
    EXPECT_EQ(applyText(kGreen), "Compiled");
    // The same starting count is used again after the refused edit, where before + 1 shows that
    // the refusal added no step.
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(fragmentText(), kGreen);
    colour = ballColour("green");
    EXPECT_GT(qGreen(colour), 100);
    EXPECT_LT(qRed(colour), 50);

    // One that does not: the compiler's message, nothing written, the ball still green.
    select("glow");
    // Coming back from the ball gives a new page at the vertex stage. Without this pick the broken
    // text would be typed over the vertex source.
    pick(ZStudio::kShaderTypeName, 1);
    const std::string message = applyText(kBroken);
    // A backward search that starts at position 0 can match there and nowhere else, so this checks
    // that the message begins with the prefix.
    EXPECT_EQ(message.rfind("Compile failed: ", 0), 0u) << message;
    EXPECT_NE(message.find("nonsense"), std::string::npos) << message;
    EXPECT_EQ(programText()->toPlainText().toStdString(), kBroken) << "the edit stays to be mended";
    // ... also when the host says the program changed.
    ZStudioHost::hostEntries()->notifyChanged(ShaderPages::entryNamed("glow"));
    EXPECT_EQ(programText()->toPlainText().toStdString(), kBroken);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_EQ(fragmentText(), kGreen);
    colour = ballColour("still-green");
    EXPECT_GT(qGreen(colour), 100);

    // Undo gives the red text and the red ball back; redo the green.
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    // One undo is enough to reach the red text, because the refused edit left nothing in the
    // history.
    EXPECT_EQ(fragmentText(), kRed);
    colour = ballColour("undone-red");
    EXPECT_GT(qRed(colour), 100);
    EXPECT_LT(qGreen(colour), 50);
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_GT(qGreen(ballColour("redone-green")), 100);

    // Saved and opened again, the text is the green one.
    std::string problem;
    ASSERT_TRUE(window->save(&problem)) << problem;
    // The old window goes before the file is opened again, so the text compared below belongs to a
    // newly loaded object and not to the one edited above.
    window.reset();
    open();
    EXPECT_EQ(fragmentText(), kGreen);
}

// The fields are shared by the stages: the same line edits stay on the page, and choosing a stage
// changes which values they show and write.
TEST_F(ProgramPagesTest, ACgPageShowsAndEditsOneStageAtATime)
{
    select("cg");
    auto* entryPoint = keyed<QLineEdit>("zstudio:scene:CgShaderProgramEntryPoint");
    auto* profile = keyed<QLineEdit>("zstudio:scene:CgShaderProgramProfile");
    ASSERT_NE(entryPoint, nullptr);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(entryPoint->text(), "vmain");
    ASSERT_NE(programText(), nullptr);
    EXPECT_NE(programText()->toPlainText().indexOf("vmain"), -1);
    // The list of sources is absent here, unlike on the GLSL page, where a stage may have several.
    EXPECT_EQ(window->findChild<QComboBox*>(ZStudio::kShaderSourceName), nullptr) << "one source a stage";

    pick(ZStudio::kShaderTypeName, 1);
    EXPECT_EQ(entryPoint->text(), "fmain");
    EXPECT_EQ(profile->text(), "fp40");
    EXPECT_EQ(programText()->toPlainText(), "") << "the fragment stage has no source";
    EXPECT_TRUE(programText()->isReadOnly());

    // Typing changes the fragment stage only, as one step.
    auto cg = ShaderPages::objectNamed<ZRender::CgShaderProgram>("cg");
    const uint32_t before = steps();
    ShaderPages::typeInto(entryPoint, "shade");
    // Both stages are checked after the edit, so a value written to the wrong stage, or to both,
    // is caught.
    EXPECT_STREQ(cg->getEntryPoint(ZRender::kPixelStage), "shade");
    EXPECT_STREQ(cg->getEntryPoint(ZRender::kVertexStage), "vmain");
    EXPECT_EQ(steps(), before + 1);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_STREQ(cg->getEntryPoint(ZRender::kPixelStage), "fmain");
    EXPECT_EQ(entryPoint->text(), "fmain");

    // An edit undone after another stage was chosen goes back to its own stage first.
    ShaderPages::typeInto(entryPoint, "shade");
    pick(ZStudio::kShaderTypeName, 0);
    ShaderPages::typeInto(entryPoint, "vs");
    EXPECT_STREQ(cg->getEntryPoint(ZRender::kVertexStage), "vs");
    // Two undos take back only one text. "vs" becomes "vmain" again, and the page returns to the
    // fragment stage with "shade" still in place. The third undo, below, turns "shade" into
    // "fmain".
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_STREQ(cg->getEntryPoint(ZRender::kVertexStage), "vmain");
    EXPECT_STREQ(cg->getEntryPoint(ZRender::kPixelStage), "shade");
    EXPECT_EQ(window->findChild<QComboBox*>(ZStudio::kShaderTypeName)->currentIndex(), 1);
    EXPECT_EQ(entryPoint->text(), "shade");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_STREQ(cg->getEntryPoint(ZRender::kPixelStage), "fmain");
    EXPECT_STREQ(cg->getEntryPoint(ZRender::kVertexStage), "vmain");

    // A new page starts with the vertex stage again.
    select("glow");
    select("cg");
    // Looked up again, because the pointer found at the start belongs to the page that was
    // replaced.
    EXPECT_EQ(keyed<QLineEdit>("zstudio:scene:CgShaderProgramEntryPoint")->text(), "vmain");
}

TEST_F(ProgramPagesTest, AGLSLPageListsTheStagesSources)
{
    select("parts");
    auto* sources = window->findChild<QComboBox*>(ZStudio::kShaderSourceName);
    ASSERT_NE(sources, nullptr);
    // The entries read "clip:" and the clip's name, in the order in which the sources were added.
    EXPECT_EQ(ShaderPages::textsOf(sources), (QStringList{"clip:first.vert", "clip:second.vert"}));
    EXPECT_EQ(programText()->toPlainText(), "// first\n");
    pick(ZStudio::kShaderSourceName, 1);
    EXPECT_EQ(programText()->toPlainText(), "// second\n");
    // A stage without sources: nothing to show or edit.
    pick(ZStudio::kShaderTypeName, 1);
    // The empty stage shows one placeholder item, so an empty stage cannot be recognised by a
    // count of 0.
    EXPECT_EQ(ShaderPages::textsOf(sources), (QStringList{"<no shaders>"}));
    EXPECT_EQ(programText()->toPlainText(), "");
    EXPECT_TRUE(programText()->isReadOnly());
    EXPECT_FALSE(window->findChild<QPushButton*>(ZStudio::kProgramApplyName)->isEnabled());
    // Back to the vertex stage: its first source again.
    pick(ZStudio::kShaderTypeName, 0);
    // The second source was chosen before the stage was left. That choice is not kept: coming back
    // starts at the first one.
    EXPECT_EQ(sources->currentIndex(), 0);
    EXPECT_EQ(programText()->toPlainText(), "// first\n");
}

TEST_F(ProgramPagesTest, AnHLSLPageHasTwoStagesWithProfiles)
{
    select("hlsl");
    EXPECT_EQ(ShaderPages::textsOf(window->findChild<QComboBox*>(ZStudio::kShaderTypeName)),
              (QStringList{"Vertex Shader", "Pixel Shader"}));
    auto* profile = keyed<QLineEdit>("zstudio:scene:HLSLShaderProgramProfile");
    ASSERT_NE(profile, nullptr);
    // The fixture sets no profile on this program, so "vs_2_0" here and "ps_2_0" below are the
    // values a new one starts with.
    EXPECT_EQ(profile->text(), "vs_2_0");
    pick(ZStudio::kShaderTypeName, 1);
    EXPECT_EQ(profile->text(), "ps_2_0");
    ShaderPages::typeInto(profile, "ps_3_0");
    auto hlsl = ShaderPages::objectNamed<ZRender::HLSLShaderProgram>("hlsl");
    EXPECT_STREQ(hlsl->getProfile(ZRender::kPixelStage), "ps_3_0");
    EXPECT_STREQ(hlsl->getProfile(ZRender::kVertexStage), "vs_2_0");
}

TEST_F(ProgramPagesTest, AnHLSL4PageHasAGeometryStageAndNoProfile)
{
    select("hlsl4");
    EXPECT_EQ(ShaderPages::textsOf(window->findChild<QComboBox*>(ZStudio::kShaderTypeName)),
              (QStringList{"Vertex Shader", "Pixel Shader", "Geometry Shader"}));
    EXPECT_EQ(window->findChild<QWidget*>("zstudio:scene:HLSLShaderProgramProfile"), nullptr);
    // Index 2 is the geometry stage, the one whose entry point the fixture sets to "gmain".
    pick(ZStudio::kShaderTypeName, 2);
    auto* entryPoint = keyed<QLineEdit>("zstudio:scene:HLSL4ShaderProgramEntryPoint");
    ASSERT_NE(entryPoint, nullptr);
    EXPECT_EQ(entryPoint->text(), "gmain");
    ShaderPages::typeInto(entryPoint, "gs");
    auto hlsl4 = ShaderPages::objectNamed<ZRender::HLSL4ShaderProgram>("hlsl4");
    EXPECT_STREQ(hlsl4->getEntryPoint(ZRender::kGeometryStage), "gs");
    // Set neither by the fixture nor by this test: "main" is the starting value, and the geometry
    // edit has left it alone.
    EXPECT_STREQ(hlsl4->getEntryPoint(ZRender::kVertexStage), "main");
}

TEST_F(ProgramPagesTest, AProfileListsItsVariablesClassesAndSteps)
{
    select("profile");
    // A row is the tick, the variable's name and its description, in the order fog, shadows,
    // although the fixture adds them the other way round.
    EXPECT_EQ(rowsOf(*window, ZStudio::kProfileVariableListName),
              (std::vector<std::string>{"[ ] fog|Draw fog", "[x] shadows|Cast shadows"}));
    EXPECT_EQ(rowsOf(*window, ZStudio::kProfileShaderClassListName),
              (std::vector<std::string>{"lit|surface|10|filter|glow"}));
    EXPECT_EQ(rowsOf(*window, ZStudio::kProfileRenderableListName), (std::vector<std::string>{"lamp", "step"}));

    // Clearing "shadows" writes it as one step; undo ticks it again.
    auto profile = ShaderPages::objectNamed<ZRender::ShaderProfile>("profile");
    ZUtils::CSymbolManager symbols;
    auto* list = window->findChild<QTreeWidget*>(ZStudio::kProfileVariableListName);
    const uint32_t before = steps();
    // Row 1 is "shadows". Changing the check state of the item takes the place of a click on its
    // box.
    list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // Starts as true, the opposite of the expected value, so a read that leaves the variable
    // untouched cannot pass. For the check after the undo it holds false, for the same reason.
    bool shadows = true;
    profile->getVariable(symbols->intern("shadows"), shadows);
    EXPECT_FALSE(shadows);
    EXPECT_EQ(steps(), before + 1);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    profile->getVariable(symbols->intern("shadows"), shadows);
    EXPECT_TRUE(shadows);
    EXPECT_EQ(rowsOf(*window, ZStudio::kProfileVariableListName)[1], "[x] shadows|Cast shadows");

    // Saved and opened again, the change that was redone is read back.
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    // The redo above matters: the fixture stores "shadows" as true, so the cleared box after
    // reopening shows that the save wrote the change.
    std::string problem;
    ASSERT_TRUE(window->save(&problem)) << problem;
    window.reset();
    open();
    select("profile");
    EXPECT_EQ(rowsOf(*window, ZStudio::kProfileVariableListName)[1], "[ ] shadows|Cast shadows");
}

TEST_F(ProgramPagesTest, RebuildNamesTheProfileItRebuilds)
{
    // The profile's context menu ends with its two commands, then the host's Delete;
    // Rebuild rebuilds it.
    QMenu menu;
    const QList<QAction*> actions = window->contextActions(ShaderPages::itemOf(*window, "profile"), &menu);
    // The commands are addressed from the end of the list, since others may come before them: -4
    // selects the main profile, -3 rebuilds, -2 is the separator and -1 deletes. The size is
    // checked first so that these indexes exist.
    ASSERT_GE(actions.size(), 4);
    EXPECT_EQ(actions[actions.size() - 4]->text(), "Select As Main Shader Profile");
    // Rebuild shows its key.
    EXPECT_EQ(actions[actions.size() - 3]->text(), "Rebuild\tCtrl+F7");
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    EXPECT_EQ(actions.back()->text(), "Delete");
    {
        // The recorder lives in its own block, so the line logged by the menu is not mixed with
        // the one counted after the direct call below.
        ZTest::LogRecorder log;
        actions[actions.size() - 3]->trigger();
        EXPECT_EQ(log.count("Rebuild Shader Profile profile"), 1u);
    }

    ZUtils::Ptr<ZStudio::Command> rebuild;
    // The command is now created by its class and run with a context that names an entry, which
    // allows cases the menu does not offer: another kind of entry, and no entry.
    ASSERT_EQ(rebuild.create(ZStudio::kShaderProfileRebuildCommandClass), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    ZUtils::Ptr<ZMessage::Message> context =
        ZStudio::makeCommandContext(ZStudio::kEntryField, ShaderPages::entryNamed("profile"));
    EXPECT_EQ(rebuild->execute(context.get()), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Rebuild Shader Profile profile"), 1u);
    // An entry that is no profile: nothing rebuilt.
    context = ZStudio::makeCommandContext(ZStudio::kEntryField, ShaderPages::entryNamed("glow"));
    EXPECT_EQ(rebuild->execute(context.get()), ZUtils::kFailure);

    // Without a scene context on the screen there is no main profile to set or rebuild.
    ZScene::CScreen screen;
    ASSERT_TRUE(screen);
    // The commands find the main profile through the screen's scene context, so the one in place
    // is kept here and put back at the end.
    ZUtils::Ptr<ZScene::SceneContext> kept;
    screen->getSceneContext(kept.put());
    screen->setSceneContext(nullptr);
    ZUtils::Ptr<ZStudio::Command> select;
    ASSERT_EQ(select.create(ZStudio::kSelectAsMainProfileCommandClass), ZUtils::kSuccess);
    context = ZStudio::makeCommandContext(ZStudio::kEntryField, ShaderPages::entryNamed("profile"));
    // A profile is named, but there is no scene context to make it the main one in. The rebuild
    // below fails for want of a main profile to fall back on.
    EXPECT_EQ(select->execute(context.get()), ZUtils::kFailure);
    EXPECT_EQ(rebuild->execute(nullptr), ZUtils::kFailure);

    // With one, the selected profile becomes the main one, which Rebuild takes when no
    // profile is named.
    ZScene::CSceneContext scene;
    ASSERT_TRUE(scene);
    screen->setSceneContext(scene.get());
    // The two commands differ here: selecting needs a named profile, while Rebuild without one
    // takes the main profile, as the block below shows.
    EXPECT_EQ(select->execute(nullptr), ZUtils::kFailure) << "no profile named";
    EXPECT_EQ(select->execute(context.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZRender::ShaderProfile> main;
    scene->getProfile(main.put());
    EXPECT_EQ(main.get(), ShaderPages::objectNamed<ZRender::ShaderProfile>("profile").get());
    {
        ZTest::LogRecorder log;
        EXPECT_EQ(rebuild->execute(nullptr), ZUtils::kSuccess);
        // The log line carries the name of the entry in the context, not that of the profile
        // rebuilt. With no context it reads "<null>", though the main profile is the entry
        // "profile".
        EXPECT_EQ(log.count("Rebuild Shader Profile <null>"), 1u);
    }
    screen->setSceneContext(kept.get());
}

// Ctrl+F7 reaching the window runs Rebuild on the selected profile, else on the main
// one; the Commands menu shows the key beside the command.
TEST_F(ProgramPagesTest, CtrlF7RebuildsTheSelectedProfileOrTheMainOne)
{
    QMenu commands;
    QStringList texts;
    for (QAction* action : window->fillCommands(&commands)) {
        texts << action->text();
        // Qt shows the part of an action's text after the tab in the shortcut column, so the key
        // is part of the text compared.
        if (action->text() == "Rebuild a ShaderProfile\tCtrl+F7") {
            EXPECT_FALSE(action->icon().isNull()) << "the shader profile's icon";
        }
    }
    // The icon check in the loop is skipped when the command is missing, so its presence has to be
    // checked separately.
    EXPECT_TRUE(texts.contains("Rebuild a ShaderProfile\tCtrl+F7")) << texts.join("|").toStdString();
    select("profile");
    // Qt matches shortcuts against the active window, so the window is activated and the tree
    // focused before the key is sent.
    QApplication::setActiveWindow(window.get());
    window->objectTree()->setFocus();
    {
        ZTest::LogRecorder log;
        QTest::keyClick(window->objectTree(), Qt::Key_F7, Qt::ControlModifier);
        EXPECT_EQ(log.count("Rebuild Shader Profile profile"), 1u);
    }
    // Nothing selected: the main profile of the screen's scene context.
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    ASSERT_TRUE(selection);
    // A count of 0 clears the selection. Otherwise "profile" would still be selected and the main
    // profile would not be used.
    selection->selectEntries(0, nullptr);
    ZScene::CScreen screen;
    ASSERT_TRUE(screen);
    ZUtils::Ptr<ZScene::SceneContext> kept;
    screen->getSceneContext(kept.put());
    ZScene::CSceneContext scene;
    ASSERT_TRUE(scene);
    // The profile is set on the context before the screen gets it. The key press below then logs
    // "<null>", the sign that no entry was named.
    scene->setProfile(ShaderPages::objectNamed<ZRender::ShaderProfile>("profile").get());
    screen->setSceneContext(scene.get());
    {
        ZTest::LogRecorder log;
        QTest::keyClick(window->objectTree(), Qt::Key_F7, Qt::ControlModifier);
        EXPECT_EQ(log.count("Rebuild Shader Profile <null>"), 1u);
    }
    screen->setSceneContext(kept.get());
}

// The host's preference "Shader Profile" follows "Select As Main Shader Profile", and a
// profile chosen in it becomes the main one; Rebuild carries the profile's icon.
TEST_F(ProgramPagesTest, TheMainProfileIsAPreferenceOfTheHost)
{
    ZUtils::Ptr<ZStudio::PreferenceRegistry> registry(ZStudio::kPreferenceManagerClass);
    ASSERT_TRUE(registry);
    ZUtils::Ptr<ZStudio::Value> preference;
    ASSERT_EQ(registry->findPreference(ZStudio::kMainShaderProfilePreference, preference.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::ControlDesc> description;
    ASSERT_EQ(preference->getDesc(description.put()), ZUtils::kSuccess);
    EXPECT_STREQ(description->getLabel(), "Shader Profile");

    ZScene::CScreen screen;
    ASSERT_TRUE(screen);
    ZUtils::Ptr<ZScene::SceneContext> kept;
    screen->getSceneContext(kept.put());
    ZScene::CSceneContext scene;
    ASSERT_TRUE(scene);
    screen->setSceneContext(scene.get());
    // Reads the preference anew on each call and gives null when it has no value, so the check
    // sees what the command has just changed.
    const auto heldProfile = [&] {
        ZUtils::Ptr<ZStudio::Variant> held;
        ZUtils::Ptr<ZUtils::Unknown> object;
        if (ZUtils::succeeded(preference->getValue(held.put())) && held)
            held->getObject(object.put());
        return object;
    };
    ZUtils::Ptr<ZRender::ShaderProfile> profile = ShaderPages::objectNamed<ZRender::ShaderProfile>("profile");
    ASSERT_TRUE(profile);
    ZUtils::Ptr<ZStudio::Command> select;
    ASSERT_EQ(select.create(ZStudio::kSelectAsMainProfileCommandClass), ZUtils::kSuccess);
    ZUtils::Ptr<ZMessage::Message> context =
        ZStudio::makeCommandContext(ZStudio::kEntryField, ShaderPages::entryNamed("profile"));
    ASSERT_EQ(select->execute(context.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZRender::ShaderProfile> shown;
    // The preference hands out a general object. It is queried for the profile's interface so that
    // two pointers of the same kind are compared.
    shown.query(heldProfile().get());
    EXPECT_EQ(shown.get(), profile.get());

    // Chosen in the preference (none first, then the profile again): the main profile.
    screen->setSceneContext(nullptr);
    ZScene::CSceneContext other;
    ASSERT_TRUE(other);
    // A fresh context, in which the command has set nothing, so the main profile found in it below
    // has to come from the preference.
    screen->setSceneContext(other.get());
    ZUtils::Ptr<ZStudio::Variant> none = ZStudio::newVariant(), chosen = ZStudio::newVariant();
    none->setObject(nullptr);
    chosen->setObject(profile.get());
    // None is set first so that the profile set next is a change of value, even if the preference
    // still holds it from the command above.
    preference->setValue(none.get());
    ASSERT_EQ(preference->setValue(chosen.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZRender::ShaderProfile> main;
    other->getProfile(main.put());
    EXPECT_EQ(main.get(), profile.get());
    screen->setSceneContext(kept.get());

    // Asked for through another interface than in the tests above, as this one gives access to the
    // icon.
    ZUtils::Ptr<ZStudio::ImmediateCommand> rebuild;
    ASSERT_EQ(rebuild.create(ZStudio::kShaderProfileRebuildCommandClass), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> icon;
    EXPECT_EQ(rebuild->getIcon(icon.put()), ZUtils::kSuccess);
    EXPECT_TRUE(icon) << "Rebuild has the shader profile's icon";
}

// The texts of the menu that a right click on the list's current row opens over the
// column (empty when none opens); the item `choose` is chosen, else none.
QStringList rowMenu(QTreeWidget* list, int column, const char* choose = nullptr)
{
    QStringList texts;
    // Queued before the click is sent. A menu may run an event loop of its own and hold up
    // sendEvent until it closes; the timer then fires inside that loop, reads the menu and closes
    // it.
    QTimer::singleShot(0, [&texts, choose] {
        if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            QAction* chosen = nullptr;
            for (QAction* action : popup->actions()) {
                if (!action->isSeparator())
                    texts.append(action->text());
                if (choose && action->text() == choose)
                    chosen = action;
            }
            // The menu is closed before the chosen action runs, so a command does not start while
            // the popup is open.
            popup->close();
            if (chosen)
                chosen->trigger();
        }
    });
    const QRect row = list->visualItemRect(list->currentItem());
    // Two pixels inside the column's left edge and halfway down the current row, so the click
    // falls in the wanted cell whatever the widths of the columns.
    const QPoint at(list->header()->sectionViewportPosition(column) + 2, row.center().y());
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
    // The timer writes to a local of this function, so it has to fire before the return. When no
    // menu opens, it does so here, finds no popup and leaves the list empty.
    QCoreApplication::processEvents();
    return texts;
}

// The commands the entry's descriptions add to a menu, without separators.
QStringList ownCommands(const char* name)
{
    // The menu and the actions it owns end with this function, so their texts are copied out.
    // Without the service the list is empty.
    QMenu menu;
    QStringList texts;
    ZUtils::Ptr<ZStudio::EntryMenuService> menus(ZStudio::kEntryMenuServiceClass);
    if (menus)
        menus->addEntryCommands(ShaderPages::entryNamed(name), &menu, nullptr);
    for (QAction* action : menu.actions())
        if (!action->isSeparator())
            texts.append(action->text());
    return texts;
}

// A right click on a shader class's filter or class cell, or on a renderable, offers
// that object's own commands (a node's, for the lamp); the name, type and priority
// cells offer none, nor does a list without a selected row.
TEST_F(ProgramPagesTest, AProfilesListCellsOfferTheirObjectsCommands)
{
    const QStringList lampCommands = ownCommands("lamp");
    // Makes sure that the comparison with the lamp's row menu below is not one of two empty lists.
    ASSERT_FALSE(lampCommands.isEmpty());
    EXPECT_TRUE(ownCommands("step").isEmpty());
    select("profile");
    auto* classes = window->findChild<QTreeWidget*>(ZStudio::kProfileShaderClassListName);
    ASSERT_NE(classes, nullptr);
    classes->setCurrentItem(classes->topLevelItem(0));
    // Columns 3 and 4 are the filter and the class in the row "lit|surface|10|filter|glow".
    EXPECT_EQ(rowMenu(classes, 3), ownCommands("filter"));
    EXPECT_EQ(rowMenu(classes, 4), ownCommands("glow"));
    for (int column : {0, 1, 2})
        EXPECT_TRUE(rowMenu(classes, column).isEmpty()) << column;
    auto* renderables = window->findChild<QTreeWidget*>(ZStudio::kProfileRenderableListName);
    ASSERT_NE(renderables, nullptr);
    // value(0) gives null when nothing matches, where indexing an empty list would be invalid.
    QTreeWidgetItem* lamp = renderables->findItems("lamp", Qt::MatchExactly).value(0);
    ASSERT_NE(lamp, nullptr);
    renderables->setCurrentItem(lamp);
    EXPECT_EQ(rowMenu(renderables, 0), lampCommands);
    // Clearing the selection leaves the current item in place, so the next click still lands on
    // the lamp's row. What is missing is the selection, and with it the menu.
    renderables->clearSelection();
    EXPECT_TRUE(rowMenu(renderables, 0).isEmpty());
}

// The profile handler names the shader state values internal, and offers the main
// profile's preference in its group, which the Preferences dialog shows in its box.
TEST_F(ProgramPagesTest, TheProfileHandlerNamesInternalsAndGroupsItsPreference)
{
    // The handler class is created twice in this test, here for the internals and further down for
    // the preferences, through a different interface each time.
    ZUtils::Ptr<ZStudio::InternalsPlugin> internals(ZStudio::kShaderProfileHandlerClass);
    ASSERT_TRUE(internals);
    ZUtils::CUUIDCollector registry;
    ASSERT_EQ(internals->registerInternals(registry.get()), ZUtils::kSuccess);
    // The comparison is exact, order included, so a state value class added to the handler has to
    // be added here too.
    EXPECT_EQ(ZUtils::itemsOf(registry.get()),
              (std::vector<ZUtils::UUID>{ZRender::CBoolStateValue::kCLSID, ZRender::CIntStateValue::kCLSID,
                                         ZRender::CFloatStateValue::kCLSID}));
    // Asks the host itself, with one class that was named internal and one that was not, so an
    // answer that is the same for both cannot pass.
    EXPECT_TRUE(ZStudioHost::hostEntries()->isInternalClass(ZRender::CFloatStateValue::kCLSID));
    EXPECT_FALSE(ZStudioHost::hostEntries()->isInternalClass(ZRender::CShaderProfile::kCLSID));

    ZUtils::Ptr<ZStudio::PreferencePlugin> plugin(ZStudio::kShaderProfileHandlerClass);
    ASSERT_TRUE(plugin);
    ZUtils::CUnknownCollector offered;
    ASSERT_EQ(plugin->getPreferences(offered.get()), ZUtils::kSuccess);
    const std::vector<ZUtils::Ptr<ZStudio::PreferenceGroup>> groups =
        ZUtils::objectsOf<ZStudio::PreferenceGroup>(offered.get());
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_STREQ(groups[0]->getName(), "Scene");
    EXPECT_STREQ(groups[0]->getSection(), "Shaders");
    EXPECT_STREQ(groups[0]->getTitle(), "Profile");
    ASSERT_EQ(groups[0]->getControlCount(), 1u);
    ZUtils::Ptr<ZStudio::Control> control;
    ASSERT_EQ(groups[0]->getControl(0, control.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::PreferenceRegistry> preferences(ZStudio::kPreferenceManagerClass);
    ZUtils::Ptr<ZStudio::Value> registered, held;
    ASSERT_EQ(preferences->findPreference(ZStudio::kMainShaderProfilePreference, registered.put()), ZUtils::kSuccess);
    ASSERT_EQ(held.query(control.get()), ZUtils::kSuccess);
    // The control in the group and the registered preference are one object, so a profile chosen
    // in the dialog and one set by the command end up in the same value.
    EXPECT_EQ(held.get(), registered.get());

    auto* dialog = qobject_cast<QDialog*>(window->showPreferences());
    ASSERT_TRUE(dialog);
    // The box is found by the group's name, section and title joined with "/". Its visible title
    // has spaces around the slashes.
    auto* box = dialog->findChild<QGroupBox*>("Scene/Shaders/Profile");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title(), "Scene / Shaders / Profile");
    const QList<QWidget*> shown = dialog->findChildren<QWidget*>("zstudio:scene:selectAsMainProfile");
    // One control in the whole dialog, and inside this box: the preference must not show up a
    // second time elsewhere.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(box->isAncestorOf(shown.front()));
    dialog->close();
}

TEST_F(ProgramPagesTest, AFrameStepClearsBuffersBitByBit)
{
    select("step");
    auto step = ShaderPages::objectNamed<ZRender::ProfileRenderable>("step");
    auto* depth = keyed<QCheckBox>("zstudio:scene:ProfileRenderableBufferMaskDepth");
    auto* colour = keyed<QCheckBox>("zstudio:scene:ProfileRenderableBufferMaskColor");
    ASSERT_NE(depth, nullptr);
    ASSERT_NE(colour, nullptr);
    EXPECT_TRUE(colour->isChecked());
    EXPECT_FALSE(depth->isChecked());
    // Clicks near the left edge, where the tick box is drawn; the middle of a wide check box can
    // lie beyond its label. The mask goes from 5 (101) to 7 (111).
    QTest::mouseClick(depth, Qt::LeftButton, {}, QPoint(4, depth->height() / 2));
    EXPECT_EQ(step->getClearMask(), 7u);
    QTest::mouseClick(colour, Qt::LeftButton, {}, QPoint(4, colour->height() / 2));
    // Clearing colour takes away the lowest bit alone: 7 (111) becomes 6 (110), and the undo
    // brings back 7.
    EXPECT_EQ(step->getClearMask(), 6u);
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(step->getClearMask(), 7u);
    // The quad's source rectangle changes alone: the destination and the shader stay.
    auto* sourceRight = window->findChild<QWidget*>("zstudio:scene:ProfileRenderableRenderQuadShaderSource")
                            ->findChild<QDoubleSpinBox*>("component2");
    ASSERT_NE(sourceRight, nullptr);
    // The fixture does not set the quad, so 1.0 is the starting value of the right edge.
    EXPECT_DOUBLE_EQ(sourceRight->value(), 1.0);
    ShaderPages::typeInto(sourceRight, "0.5");
    ZUtils::Ptr<ZRender::Shader> quadShader;
    ZRender::QuadBox source, destination;
    // Shader, source and destination are read together, so the checks below can show that an edit
    // of one number left the rest as it was.
    step->getQuad(quadShader.put(), source, destination);
    EXPECT_FLOAT_EQ(source.bmax.x, 0.5f);
    EXPECT_FLOAT_EQ(source.bmax.y, 1.0f);
    EXPECT_FLOAT_EQ(destination.bmax.x, 1.0f);
    EXPECT_FALSE(quadShader);
    for (const char* key :
         {"zstudio:scene:ProfileRenderableActive", "zstudio:scene:ProfileRenderableFilter",
          "zstudio:scene:ProfileRenderableSetBlock", "zstudio:scene:ProfileRenderableRenderTarget",
          "zstudio:scene:ProfileRenderableRenderQuadShaderSource", "zstudio:scene:ProfileRenderableSwapBuffers"})
        EXPECT_NE(window->findChild<QWidget*>(key), nullptr) << key;
}

TEST_F(ProgramPagesTest, AProfileShaderClassStoresTheTypedNameAsASymbol)
{
    select("profiled");
    auto* name = keyed<QLineEdit>("zstudio:scene:ProfileShaderClassShaderClass");
    auto* description = keyed<QLineEdit>("zstudio:scene:ProfileShaderClassDescription");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(name->text(), "lit");
    EXPECT_EQ(description->text(), "Lit surfaces");
    ShaderPages::typeInto(name, "unlit");
    ZUtils::CSymbolManager symbols;
    // Interning the same text again gives the same symbol, so the stored name is compared as a
    // symbol and not as text. A name kept in another form would not match.
    EXPECT_EQ(ShaderPages::objectNamed<ZRender::ProfileShaderClass>("profiled")->getClassName(),
              symbols->intern("unlit"));
}

} // namespace
