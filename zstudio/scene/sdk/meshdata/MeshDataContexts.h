// The show-editor contexts of indexed and non-indexed mesh data: what ties an object to
// its table editor (their ids in zsscene/MeshDataEditors.h).
#pragma once

#include "zsframework/ShowEditor.h"
#include "zsscene/MeshDataEditors.h"

namespace ZStudio {

class IndexedMeshDataCtxt : public ShowEditorCtxt {
public:
    Z_INTERFACE(IndexedMeshDataCtxt, ShowEditorCtxt, "{38F7A8F4-342B-11DA-8002-000EA6B57523}");
};

class NonIndexedMeshDataCtxt : public ShowEditorCtxt {
public:
    Z_INTERFACE(NonIndexedMeshDataCtxt, ShowEditorCtxt, "{38F7A8F0-342B-11DA-8002-000EA6B57523}");
};

} // namespace ZStudio
