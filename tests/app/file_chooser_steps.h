#pragma once
// What an operator does in Qt's real file chooser, for the tests that go
// through it.

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// Types `name` with the focus in the name field and presses Return.
inline void TypeNameAndConfirm(QFileDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // The operator types into the name field, which then holds the focus.
    dialog.activateWindow();
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }));
    edit->setText(name);
    QTest::keyClick(edit, Qt::Key_Return);
}
