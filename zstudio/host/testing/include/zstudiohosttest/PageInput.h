// What the editor's tests do on a property page as a person does: find the widget of
// a value by its key, type into a widget, step a combo box to an item, and answer a
// context menu.
#pragma once

#include <functional>

#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;

namespace ZStudioHostTest {

// The widget of the value with the key on the page (or in the window), and its child
// named `part`; null when there is none of the kind.
template <class W>
W* valueWidget(QWidget& window, const char* key, const char* part = nullptr)
{
    auto* widget = window.findChild<QWidget*>(key);
    if (!widget || !part)
        return qobject_cast<W*>(widget);
    return widget->findChild<W*>(part);
}

// Selects all in the widget, types the text and presses Return.
void typeInto(QWidget* widget, const char* text);

// Moves the combo box to the item at `index` with the arrow keys; it stops short where
// a key moves it no further.
void stepTo(QComboBox* box, int index);

// Opens a context menu by `open` (which returns once the menu has closed, as a menu's
// exec does) and answers it: once the menu shows, the texts of its items are read
// (separators left out), the menu is closed and its item of the text `choose` (none for
// an empty text) is triggered. The texts read; none when no menu showed.
QStringList answerMenu(const std::function<void()>& open, const QString& choose = {});

} // namespace ZStudioHostTest
