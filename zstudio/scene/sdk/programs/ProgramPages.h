// What the pages of the shader programs (Cg, GLSL, HLSL, HLSL4) share. A program's page
// shows one stage at a time: the page's stage choice (ProgramStage) is held by the
// page's controls and by the values whose getter and setter take the stage; the
// "Shader Type" selector changes it and refreshes the page's group, so that the text
// values and the program text show the chosen stage. The GLSL page also chooses one
// source of the stage's list ("Shader").
//
// The program text control shows the text of the stage's source (a media object) in
// an editor; "Apply" writes the edited text into the media object as one undo step.
// A page may check the text first (the GLSL page compiles it on the draw device): a
// text that does not pass is not written, the checker's message is shown and the
// program keeps what it had.
//
//     auto stage = ZUtils::make<ZStudio::ProgramStage>(QStringList{"Vertex Shader", "Fragment Shader"});
//     stage->setGroup(group.get());
//     group->addControl(ZStudio::createProgramControl(typeDesc, entry, stage.get(), sources).get());
//     group->addControl(ZStudio::createProgramControl(textDesc, entry, stage.get(), sources).get());
#pragma once

#include <stdint.h>

#include <functional>
#include <string>

#include <QStringList>

#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsscene/ProgramEditors.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZIO {
class MediaObject;
}

namespace ZStudio {

// The stage a page shows, the stage names its selector offers, and for the GLSL page
// the index of the shown source in the stage's list. Every new page starts with stage
// 0 and source 0.
class ProgramStage final : public ZUtils::Implement<ZUtils::Unknown> {
public:
    explicit ProgramStage(QStringList names) : mNames(std::move(names)) {}

    uint32_t stage() const { return mStage; }
    uint32_t source() const { return mSource; }
    const QStringList& names() const { return mNames; }
    // A new stage shows its first source.
    void setStage(uint32_t stage)
    {
        mStage = stage;
        mSource = 0;
    }
    void setSource(uint32_t source) { mSource = source; }
    // Whether a choice of stage is an undo step of its own: so on a page whose values
    // write the shown stage, so that undoing an edit made on another stage shows that
    // stage first (and the edits of two stages never merge into one step).
    bool recordsChoices() const { return mRecordsChoices; }
    void setRecordsChoices(bool on) { mRecordsChoices = on; }
    // The page's group, refreshed after a choice (not held: the group holds the
    // controls that hold this, and the first of them to go clears it).
    void setGroup(Control* group) { mGroup = group; }
    void refreshPage()
    {
        if (mGroup)
            mGroup->updateHandlers();
    }

private:
    QStringList mNames;
    uint32_t mStage = 0;
    uint32_t mSource = 0;
    bool mRecordsChoices = false;
    Control* mGroup = nullptr;
};

// How a page reaches the sources of its program: the number of sources of a stage
// (1 for the languages with one source a stage) and the source at a stage and index
// (null: none). A check, when given, tells whether an edited text of the shown source
// may be written, with a message saying why not or what was done (the GLSL page
// compiles it); `applied` runs after a written text was applied, undone or redone.
struct ProgramSources {
    std::function<uint32_t(Entry* program, uint32_t stage)> countOf;
    std::function<ZUtils::Ptr<ZIO::MediaObject>(Entry* program, uint32_t stage, uint32_t index)> sourceAt;
    std::function<bool(Entry* program, const ProgramStage& stage, const std::string& text, std::string& message)> check;
    std::function<void(Entry* program)> applied;
};

// The descriptions of the page's controls: the "Shader Type" combo box (one item per
// stage name, the current one the stage), the GLSL page's "Shader" combo box (the
// stage's sources by URI, "<null>" for a null one, or the single item "<no shaders>")
// and the program text.
ZUtils::Ptr<ControlDesc> makeStageSelectorDesc(const char* label);
ZUtils::Ptr<ControlDesc> makeSourceListDesc(const char* label);
ZUtils::Ptr<ControlDesc> makeProgramTextDesc(const char* label, const char* tip);
// A control of the page over one of those descriptions.
ZUtils::Ptr<Control> createProgramControl(ControlDesc* description, Entry* entry, ProgramStage* stage,
                                          const ProgramSources& sources);

// The whole text of a media object ("" for none or one that cannot be read), and its
// content replaced by a text (kFailure when it cannot be written).
std::string mediaText(ZIO::MediaObject* media);
ZUtils::Result setMediaText(ZIO::MediaObject* media, const std::string& text);

} // namespace ZStudio
