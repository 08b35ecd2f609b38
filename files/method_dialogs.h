#pragma once
// The dialogs of the Methods menu: METHOD_INSERT asks for the new method's
// name, METHOD_DELETE for the number of the method to delete. Both start
// empty and take at most 20 characters. A name with a character that stored
// text cannot hold is refused with a message naming it, and the dialog stays
// open.

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Desktop;
class QLineEdit;

class MethodInsertDialog : public QDialog {
    Q_OBJECT
public:
    MethodInsertDialog(QWidget* parent, Desktop& desktop);
    // The name in its stored form, as confirmed by OK.
    const std::string& Name() const { return name_; }

private:
    void TakeName();

    Desktop& desktop_;
    QLineEdit* edit_;
    std::string name_;
};

class MethodDeleteDialog : public QDialog {
    Q_OBJECT
public:
    explicit MethodDeleteDialog(QWidget* parent);
    // The typed text in its stored form; empty, and so no number, when it
    // holds a character that stored text cannot.
    std::string NumberText() const;

private:
    QLineEdit* edit_;
};

// The number typed in the delete dialog: leading spaces, an optional sign,
// then decimal digits or "$" and hexadecimal digits, and nothing else.
// Nothing when the text is not such a number or does not fit 32 bits.
std::optional<std::int32_t> ParseMethodNumber(std::string_view text);
