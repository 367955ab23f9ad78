// What the editor's tests do on a property page as a person does: find the widget of
// a value by its key, and type into a widget.
#pragma once

#include <QWidget>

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

} // namespace ZStudioHostTest
