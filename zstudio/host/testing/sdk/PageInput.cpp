#include "zstudiohosttest/PageInput.h"

#include <QComboBox>
#include <QTest>

namespace ZStudioHostTest {

void typeInto(QWidget* widget, const char* text)
{
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Return);
}

void stepTo(QComboBox* box, int index)
{
    box->setFocus();
    while (box->currentIndex() != index) {
        const int before = box->currentIndex();
        QTest::keyClick(box, before < index ? Qt::Key_Down : Qt::Key_Up);
        if (box->currentIndex() == before)
            return;
    }
}

} // namespace ZStudioHostTest
