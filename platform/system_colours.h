#pragma once
// The desktop's colours by their classic indexes, taken from the
// application's palette.

#include <QColor>

inline constexpr int COLOR_WINDOW = 5;       // background of the client area
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_BTNFACE = 15;     // face of push buttons

// Black for an index the program does not use.
QColor GetSysColor(int index);
