// The interface and class descriptions of edited types whose only settings are a
// base interface or a flag word, registered as they are:
//
//     const SceneEditorClasses<SphereHandlerImpl, BasedInterfaceDesc<ZScene::Sphere>,
//                              FlaggedClassDesc<ZScene::CSphere, kSphereClassFlags>> sClasses(...);
#pragma once

#include <stdint.h>

#include "zscene/Node.h"
#include "zsframework/SceneDescClasses.h"

namespace ZStudio {

// The interface description of I, based on the interface Base.
template <class I, class Base = ZScene::Node>
class BasedInterfaceDesc : public SceneInterfaceDescOf<I> {
public:
    BasedInterfaceDesc() { this->addBaseId(Base::kIID); }
};

// The class description of the class C with its flag word.
template <class C, uint32_t Flags>
class FlaggedClassDesc : public SceneClassDescOf<C> {
public:
    FlaggedClassDesc() { this->setFlags(Flags); }
};

} // namespace ZStudio
