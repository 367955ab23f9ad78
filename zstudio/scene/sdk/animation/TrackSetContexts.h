// The show-editor contexts of animations and track sets: what ties an object to its
// track set editor (their ids in zsscene/AnimationEditors.h).
#pragma once

#include "zsframework/ShowEditor.h"

namespace ZStudio {

class TrackSetCtxt : public ShowEditorCtxt {
public:
    Z_INTERFACE(TrackSetCtxt, ShowEditorCtxt, "{268A6DA0-1899-11DB-AFDA-00FFE4CA8D1F}");
};

class AnimationCtxt : public ShowEditorCtxt {
public:
    Z_INTERFACE(AnimationCtxt, ShowEditorCtxt, "{C509CE01-DC19-11D9-8001-000EA6B57523}");
};

} // namespace ZStudio
