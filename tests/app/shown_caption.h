#pragma once
// The caption as the title bar shows it: Qt turns a "[*]" of the window title
// into the mark of unsaved work, or drops it, as the window is modified or not.

#include <QWidget>
#include <QWindow>

inline QString ShownCaption(QWidget& window)
{
    // The title bar's text is the native window's; make sure there is one.
    window.winId();
    return window.windowHandle()->title();
}
