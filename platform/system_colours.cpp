/*
 * Maps three colour indexes to roles of the application palette, read afresh on each call; other
 * indexes give black.
 */
#include "platform/system_colours.h"

#include <QGuiApplication>
#include <QPalette>

QColor GetSysColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case COLOR_WINDOW: return palette.color(QPalette::Base);
    case COLOR_WINDOWTEXT: return palette.color(QPalette::Text);
    case COLOR_BTNFACE: return palette.color(QPalette::Button);
    default: return Qt::black;
    }
}
