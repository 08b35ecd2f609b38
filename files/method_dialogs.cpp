/*
 * Builds two small dialogs around one shared entry row and turns typed text into a stored name or
 * a 32-bit number. The insert dialog checks its entry before it closes, so once accepted it holds
 * a name that could be stored. The delete dialog closes on whatever was typed and leaves the
 * judgement to ParseMethodNumber, which takes the text from NumberText.
 */
#include "files/method_dialogs.h"

#include "platform/dialog_controls.h"
#include "platform/text_conversion.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>

namespace {

constexpr int kEntryLength = 20;

// The entry and the OK/Cancel row; returns the OK button for the caller to connect.
QPushButton* AddEntryAndButtons(QDialog& dialog, QVBoxLayout& layout, QLineEdit*& edit)
{
    edit = MakeEntryEdit(dialog, 101, kEntryLength);
    layout.addWidget(edit);
    return AddOkCancelRow(dialog, layout);
}

}  // namespace

MethodInsertDialog::MethodInsertDialog(QWidget* parent, Desktop& desktop)
    : QDialog(parent), desktop_(desktop)
{
    setObjectName(QStringLiteral("METHOD_INSERT"));
    setWindowTitle(QStringLiteral("Insert method"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Name of the method:"), this));
    QPushButton* ok = AddEntryAndButtons(*this, *layout, edit_);
    // OK leads to TakeName and not straight to accept(), because a refused name must leave the
    // dialog open.
    connect(ok, &QPushButton::clicked, this, &MethodInsertDialog::TakeName);
}

void MethodInsertDialog::TakeName()
{
    // name_ is set before accept() so that it is ready when the dialog ends; a refused entry
    // changes neither.
    if (const std::optional<std::string> name = StoredEntryText(*this, desktop_, *edit_)) {
        name_ = *name;
        accept();
    }
}

MethodDeleteDialog::MethodDeleteDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("METHOD_DELETE"));
    setWindowTitle(QStringLiteral("Delete method"));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    auto* labels = new QVBoxLayout(frame);
    labels->addWidget(new QLabel(QStringLiteral("Number of the"), frame));
    labels->addWidget(new QLabel(QStringLiteral("method deleted"), frame));
    layout->addWidget(frame);
    QPushButton* ok = AddEntryAndButtons(*this, *layout, edit_);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

std::string MethodDeleteDialog::NumberText() const
{
    const StoredTextEncoding text = QStringToStoredText(edit_->text());
    return text ? text.Bytes : std::string();
}

// Reads from left to right: "-$1F" gives 1, then 1 * 16 + 15 = 31, and the sign makes it -31.
std::optional<std::int32_t> ParseMethodNumber(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    int base = 10;
    if (at < text.size() && text[at] == '$') {
        base = 16;
        ++at;
    }
    // An empty text, or a sign or "$" alone, has no digits and is no number.
    if (at == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        // The limit is one above INT32_MAX so that -2147483648 can be built up before its sign is
        // applied. Checking after each digit also keeps the next multiplication far inside 64
        // bits.
        if (value > std::int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Refuses 2147483648 without a minus sign, which the loop lets through.
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}
