#pragma once
// The dialogs of the Methods menu: METHOD_INSERT asks for the new method's
// name, METHOD_DELETE for the number of the method to delete. Both start
// empty and take at most 20 characters.

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QLineEdit;

class MethodInsertDialog : public QDialog {
    Q_OBJECT
public:
    explicit MethodInsertDialog(QWidget* parent);
    std::string Name() const;

private:
    QLineEdit* edit_;
};

class MethodDeleteDialog : public QDialog {
    Q_OBJECT
public:
    explicit MethodDeleteDialog(QWidget* parent);
    std::string NumberText() const;

private:
    QLineEdit* edit_;
};

// The number typed in the delete dialog: leading spaces, an optional sign,
// then decimal digits or "$" and hexadecimal digits, and nothing else.
// Nothing when the text is not such a number or does not fit 32 bits.
std::optional<std::int32_t> ParseMethodNumber(std::string_view text);
