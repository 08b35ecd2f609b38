#pragma once
// The desktop's colours by their classic indexes, taken from the
// application's palette.

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

inline constexpr int COLOR_WINDOW = 5;       // background of the client area
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;     // face of push buttons

// Black for an index the program does not use.
inline QColor GetSysColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case COLOR_WINDOW: return palette.color(QPalette::Base);
    case COLOR_WINDOWTEXT: return palette.color(QPalette::Text);
    case COLOR_BTNFACE: return palette.color(QPalette::Button);
    default: return Qt::black;
    }
}
