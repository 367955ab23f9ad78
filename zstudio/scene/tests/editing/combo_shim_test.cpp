// The combo-box shim: a choice made in the combo box with the keyboard reaches the
// owner's activation handler with the chosen index; setting the current item from code
// (a page refresh) does not.
#include <vector>

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include "zsframework/QComboBoxSS.h"

namespace {

class ChoiceOwner final : public ZStudio::QComboBoxSS {
public:
    std::vector<int> chosen;

protected:
    void onComboActivated(int index) override { chosen.push_back(index); }
};

TEST(ComboShim, TheUsersChoiceReachesTheOwnerWithItsIndex)
{
    QComboBox combo;
    combo.addItems({"Joint", "Hip", "Knee"});
    ChoiceOwner owner;
    QObject::connect(&combo, &QComboBox::activated, &owner, &ZStudio::QComboBoxSS::onSlotComboActivated);
    EXPECT_STREQ(owner.metaObject()->className(), "ZStudio::QComboBoxSS");
    combo.show();
    combo.setFocus();

    combo.setCurrentIndex(1);
    EXPECT_TRUE(owner.chosen.empty());
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(owner.chosen, std::vector<int>{2});
}

} // namespace
