// The interface and class descriptions of edited types whose only settings are a
// base interface, a flag word, the description codes or the host's further ids of the
// class, registered as they are:
//
//     const SceneEditorClasses<SphereHandlerImpl, BasedInterfaceDesc<ZScene::Sphere>,
//                              FlaggedClassDesc<ZScene::CSphere, kSphereClassFlags>> sSphereClasses(...);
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

// The class description of a class known by the id ClassId alone (it has no C++ class
// of its own), with its flag word.
template <const ZUtils::UUID& ClassId, uint32_t Flags>
class IdClassDesc : public SceneClassDescBase {
public:
    IdClassDesc()
    {
        setClassId(ClassId);
        setFlags(Flags);
    }
};

// The class description of the class C with its flag word and Code as both its
// description codes.
template <class C, uint32_t Flags, int32_t Code>
class CodedClassDesc : public FlaggedClassDesc<C, Flags> {
public:
    CodedClassDesc()
    {
        this->setFirstCode(Code);
        this->setSecondCode(Code);
    }
};

// The class description of the class C with its flag word and the further ids by which
// the host also knows the class (an array of ids).
template <class C, const auto& SecondaryIds, uint32_t Flags = 0>
class SecondaryIdsClassDesc : public FlaggedClassDesc<C, Flags> {
public:
    SecondaryIdsClassDesc()
    {
        for (const ZUtils::UUID& id : SecondaryIds)
            this->addSecondaryId(id);
    }
};

} // namespace ZStudio
