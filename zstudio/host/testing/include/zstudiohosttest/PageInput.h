// What the editor's tests do on a property page as a person does: find the widget of
// a value by its key, type into a widget, and step a combo box to an item.
#pragma once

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

} // namespace ZStudioHostTest
