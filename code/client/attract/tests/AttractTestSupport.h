// What the attract tests share: a scene database holding a clickable manager under the
// name the selector looks for, clickables of a class, and attract shots listed in the
// attract data for the test's lifetime.
#pragma once

#include <string>
#include <vector>

#include "attract/AttractClasses.h"
#include "clickable/ClickableClasses.h"
#include "navigatortest/InertClickable.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace AttractTest {

using ZTest::symbol;
using ZUtils::Ptr;

// A clickable of a class on a node; without a node it stands in no zone.
class ClickableDouble final : public NavigatorTest::InertClickable {
public:
    explicit ClickableDouble(uint32_t clickableClass, ZScene::Node* node = nullptr)
        : mClass(clickableClass), mNode(node)
    {}
    ZUtils::Result getNode(ZScene::Node** out) override
    {
        *out = Ptr<ZScene::Node>(mNode).detach();
        return mNode ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    uint32_t getClickableClass() override { return mClass; }

private:
    uint32_t mClass;
    Ptr<ZScene::Node> mNode;
};

// A plan lasting the given seconds.
inline Ptr<ZShowPlan::ShowPlan> planOf(double seconds)
{
    ZShowPlan::CTimelinePlan plan;
    Ptr<ZShowPlan::TimeElement> timed;
    if (plan && ZUtils::succeeded(timed.query(plan.get())))
        timed->setDuration(ZShowPlan::Time(int64_t(seconds * ZShowPlan::Time::kPerSecond)));
    return Ptr<ZShowPlan::ShowPlan>(plan.get());
}

inline Ptr<HV::AttractShot> shotOf(const char* title, uint32_t clickableClass, ZShowPlan::ShowPlan* plan = nullptr)
{
    Ptr<HV::AttractShot> shot(HV::CAttractShot::kCLSID);
    shot->setTitle(title);
    shot->setClickableClass(clickableClass);
    shot->setShowPlan(plan);
    return shot;
}

// A database open for the test's lifetime with an empty "clickable_manager", and the
// shots the test lists in the attract data (taken out again at the end).
class Scene {
public:
    Scene()
        : mUri("file://" + mFolder.file("scene.zml2")), mDatabase(mUri.c_str(), ZStore::ReadWrite),
          mData(HV::kAttractDataClass)
    {
        if (mDatabase)
            mDatabase->createObject(0, "clickable_manager", HV::CClickableManager::kCLSID, HV::ClickableManager::kIID,
                                    mManager.putVoid());
    }
    ~Scene()
    {
        for (const Ptr<HV::AttractShot>& shot : mListed)
            mData->removeShot(shot.get());
    }
    bool ready() const { return mManager && mData; }
    ZStore::Database* database() const { return mDatabase.get(); }

    HV::Clickable* addClickable(uint32_t clickableClass)
    {
        Ptr<HV::Clickable> clickable = ZUtils::make<ClickableDouble>(clickableClass);
        mManager->addClickable(clickable.get());
        mClickables.push_back(clickable);
        return clickable.get();
    }
    HV::AttractShot* list(Ptr<HV::AttractShot> shot)
    {
        mData->addShot(shot.get());
        mListed.push_back(shot);
        return shot.get();
    }

private:
    ZTest::TempFolder mFolder;
    std::string mUri;
    ZStore::CDatabase mDatabase;
    Ptr<HV::ClickableManager> mManager;
    Ptr<HV::AttractData> mData;
    std::vector<Ptr<HV::Clickable>> mClickables;
    std::vector<Ptr<HV::AttractShot>> mListed;
};

} // namespace AttractTest
