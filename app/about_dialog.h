#pragma once
// The about box ABOUT: both icons, the program's name and version.

#include <QDialog>

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);
};
