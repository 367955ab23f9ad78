/*
 * Drives widgets with simulated key presses, so their own key handling and signals run as they do
 * for a user. A menu blocks its opener, so it is answered from a timer that fires inside the
 * menu's event loop.
 */
#include "zstudiohosttest/PageInput.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace ZStudioHostTest {

void typeInto(QWidget* widget, const char* text)
{
    widget->setFocus();
    // Without selecting all first, the text would be inserted into the old value rather than
    // replace it.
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
        // A key that changes nothing, as at the end of the list or for an index out of range,
        // would otherwise keep this loop running forever.
        if (box->currentIndex() == before)
            return;
    }
}

QStringList answerMenu(const std::function<void()>& open, const QString& choose)
{
    QStringList texts;
    // Asked again until the menu shows; the timer goes when `open` has returned.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before the menu is answered, so that a menu opened by the chosen action is not
        // answered too.
        poll.stop();
        QAction* picked = nullptr;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            texts << action->text();
            if (!choose.isEmpty() && action->text() == choose)
                picked = action;
        }
        // Closed before the action is triggered, so the action runs with this popup gone.
        menu->close();
        if (picked)
            picked->trigger();
    });
    poll.start();
    open();
    return texts;
}

} // namespace ZStudioHostTest
