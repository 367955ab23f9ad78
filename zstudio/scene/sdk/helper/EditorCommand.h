// The edit command of a type with an editor dialog (context interface C, dialog D): it
// shows, hides or toggles the editor of the context its command context names, and
// carries the type's name, menu text, tip and help. A handler's createContext makes the
// type's context with createEditorCtxt.
#pragma once

#include "zsframework/CommandBases.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/ShowEditor.h"
#include "zutils/UUID.h"

namespace ZStudio {

struct EditorCommandTexts {
    const char* commandName;
    const char* menuText;
    const char* tip;
    const char* help;
};

template <class C, class D>
class EditEditorCmd : public ShowEditorCmdBase<C, D, PopupHelpSource> {
public:
    EditEditorCmd(const ZUtils::UUID& ownClass, const EditorCommandTexts& texts)
        : ShowEditorCmdBase<C, D, PopupHelpSource>(ownClass), mTexts(texts)
    {
        this->setName(texts.commandName);
        this->setText(texts.menuText);
    }
    const char* getTip() override { return mTexts.tip; }
    const char* getHelpText() override { return mTexts.help; }

private:
    const EditorCommandTexts& mTexts;
};

// A new context of the type on the object's entry (the object itself or the entry of an
// engine object) for the edit command `editCommand`; 0.
template <class C, class D>
ZUtils::Result createEditorCtxt(ZUtils::Unknown* object, const ZUtils::UUID& editCommand, ZUtils::Unknown** out)
{
    ZUtils::Ptr<Entry> entry;
    if (object && ZUtils::failed(entry.query(object)))
        entry = findEntry(object);
    ZUtils::Ptr<C> context = ZUtils::make<ShowEditorCtxtImpl<C, D>>(entry.get(), editCommand);
    *out = context.detach();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
