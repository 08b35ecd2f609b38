#pragma once
// The program's title: the window caption, the caption of its message boxes
// and the name under which it claims the measurement modules.

#include <QString>

inline const QString kProgramTitle = QStringLiteral("Quorvane");
