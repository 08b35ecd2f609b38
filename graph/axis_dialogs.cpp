/*
 * Lets the user edit the two ends of an axis, with one shared base class for both quantities. The
 * base builds the controls and handles OK; the derived classes supply only a Look, which holds the
 * wording and the parse function. Entries pass from the edits through AxisTexts to that function,
 * and reach the members only after it succeeds.
 */
#include "graph/axis_dialogs.h"

#include "platform/desktop.h"
#include "platform/dialog_controls.h"
#include "platform/text_conversion.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMinEdit = 101;
constexpr int kMaxEdit = 102;

QString FieldText(const AxisTexts::Field& field)
{
    return StoredTextToQString(AxisTexts::FieldString(field));
}

}  // namespace

AxisRangeDialog::AxisRangeDialog(QWidget* parent, Desktop& desktop, const AxisTexts& texts,
                                 const AxisRange& range, const Look& look)
    : QDialog(parent), desktop_(desktop), look_(look), texts_(texts), range_(range)
{
    setObjectName(QString::fromLatin1(look.resource));
    setWindowTitle(QString::fromLatin1(look.caption));
    minEdit_ = MakeEntryEdit(*this, kMinEdit, int(AxisTexts::kMaxChars));
    maxEdit_ = MakeEntryEdit(*this, kMaxEdit, int(AxisTexts::kMaxChars));
    minEdit_->setText(FieldText(texts_.MinText));
    maxEdit_->setText(FieldText(texts_.MaxText));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QString::fromLatin1(look.quantity), this), 0, 0);
    grid->addWidget(new QLabel(QString::fromLatin1(look.units), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("min"), this), 1, 0);
    grid->addWidget(minEdit_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("max"), this), 2, 0);
    grid->addWidget(maxEdit_, 2, 1);
    // Constructing the layout with the dialog as parent installs it there. The grid has no parent
    // until addLayout hands it over, after which Qt deletes it along with the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    QPushButton* ok = AddOkCancelRow(*this, *layout);
    connect(ok, &QPushButton::clicked, this, &AxisRangeDialog::TakeEntries);
}

void AxisRangeDialog::TakeEntries()
{
    // Without a text for the minimum the maximum is not read, and returning before accept() leaves
    // the dialog open.
    const std::optional<std::string> minText = StoredEntryText(*this, desktop_, *minEdit_);
    if (!minText)
        return;
    const std::optional<std::string> maxText = StoredEntryText(*this, desktop_, *maxEdit_);
    if (!maxText)
        return;
    const AxisTexts typed = AxisTexts::From(*minText, *maxText);
    // Parsing works on a copy, so a refused pair cannot disturb range_. The copy starts from the
    // current range, which gives the parser a complete value to update.
    AxisRange parsed = range_;
    if (!look_.parse(typed, parsed)) {
        desktop_.MessageBox(this, QString::fromLatin1(look_.invalid), windowTitle(),
                            MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    // Texts and range are replaced together so that they describe the same axis, and before
    // accept(), because the caller may read them once the dialog ends.
    texts_ = typed;
    range_ = parsed;
    accept();
}

// The temporary Look may go away after construction: the base keeps a copy, and its pointers refer
// to string literals and a function, which last for the whole program.
TimeAxisDialog::TimeAxisDialog(QWidget* parent, Desktop& desktop, const AxisTexts& texts,
                               const AxisRange& range)
    : AxisRangeDialog(parent, desktop, texts, range,
                      Look{"TIME_AXIS", "Time axis", "Time", "[ms,s,min,h]",
                           "Invalid value of time", &ParseTimeRange})
{
}

PotentialAxisDialog::PotentialAxisDialog(QWidget* parent, Desktop& desktop,
                                         const AxisTexts& texts, const AxisRange& range)
    : AxisRangeDialog(parent, desktop, texts, range,
                      Look{"POTENTIAL_AXIS", "Potential axis", "Potential", "[uV,mV,V]",
                           "Invalid value of potential", &ParsePotentialRange})
{
}
