#include "zstudiohosttest/PageInput.h"

#include <QTest>

namespace ZStudioHostTest {

void typeInto(QWidget* widget, const char* text)
{
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(widget, text);
    QTest::keyClick(widget, Qt::Key_Return);
}

} // namespace ZStudioHostTest
