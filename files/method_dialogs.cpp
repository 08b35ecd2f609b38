#include "method_dialogs.h"

#include "dialog_controls.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdint>

namespace {

constexpr int kEntryLength = 20;

QLineEdit* AddEntryAndButtons(QDialog& dialog, QVBoxLayout& layout)
{
    QLineEdit* edit = MakeEntryEdit(dialog, 101, kEntryLength);
    layout.addWidget(edit);
    QPushButton* ok = AddOkCancelRow(dialog, layout);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    return edit;
}

}  // namespace

MethodInsertDialog::MethodInsertDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("METHOD_INSERT"));
    setWindowTitle(QStringLiteral("Insert method"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Name of the method:"), this));
    edit_ = AddEntryAndButtons(*this, *layout);
}

std::string MethodInsertDialog::Name() const
{
    return edit_->text().toLatin1().toStdString();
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
    edit_ = AddEntryAndButtons(*this, *layout);
}

std::string MethodDeleteDialog::NumberText() const
{
    return edit_->text().toLatin1().toStdString();
}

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
        if (value > std::int64_t(INT32_MAX) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}
