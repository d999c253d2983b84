#pragma once
// Controls placed as the window was designed: their designed names and fixed geometry.

#include <QLabel>
#include <QRect>
#include <QString>
#include <QWidget>
#include <type_traits>

// The program's dialogs: always on top, a title and a close box, nothing else.
inline constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::WindowStaysOnTopHint |
                                                Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                Qt::WindowCloseButtonHint;

// A designed label shows its text as it is, markup and trailing blanks included: what it
// shows may come from outside (a server's page, a file's or a slot's name, the machine).
template <typename W>
W* designedChild(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* widget = new W(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    if constexpr (std::is_base_of_v<QLabel, W>) widget->setTextFormat(Qt::PlainText);
    return widget;
}

// A label or button with its designed text. An empty size fits the control to its text.
template <typename W>
W* designedText(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* widget = designedChild<W>(parent, name, geometry);
    widget->setText(text);
    if (geometry.size().isEmpty()) widget->adjustSize();
    return widget;
}
