/*
 * Builds the graph set-up dialog around a private copy of the settings and turns control events
 * into changes of that copy. A radio button or a colour button changes the copy at once and has
 * the preview redrawn from it, while the partition count is read from its edit only on OK. A
 * refused count brings a message and leaves the dialog open; an accepted one is stored and closes
 * it. Mark styles and button ids are translated through one table read in both directions, and
 * colours pass through helpers that compare them with the stored ones.
 */
#include "graph/graph_setup_dialog.h"

#include "platform/desktop.h"
#include "platform/dialog_controls.h"
#include "platform/gdi_objects.h"
#include "graph/graph_frame.h"
#include "graph/graph_preview.h"
#include "units/number_syntax.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>
#include <optional>
#include <tuple>
#include <utility>

namespace {

// Ids and styles are each unique in this table, so the two lookups below undo one another. An id
// wired to ChooseMarkType needs a row here, because that method dereferences the result without
// testing it.
constexpr std::array<std::pair<int, std::int16_t>, 4> kMarkButtons{{
    {kMarkNoneButton, PS_NULL},
    {kMarkDotsButton, PS_DOT},
    {kMarkDashButton, PS_DASH},
    {kMarkSolidButton, PS_SOLID},
}};

}  // namespace

std::optional<std::int16_t> MarkStyleForButton(int id)
{
    for (const auto& [button, style] : kMarkButtons)
        if (button == id)
            return style;
    return std::nullopt;
}

std::optional<int> ButtonForMarkStyle(std::int16_t markStyle)
{
    for (const auto& [button, style] : kMarkButtons)
        if (style == markStyle)
            return button;
    return std::nullopt;
}

std::optional<std::int16_t> AcceptPartitionEntry(std::string_view text)
{
    const std::optional<std::int32_t> value = ReadWholeNumber(text);
    // The range is tested on the 32-bit value, before the narrowing: 65538 is refused here,
    // whereas cast to 16 bits first it would turn into 2 and pass.
    if (!value || *value < kMinPartitions || *value > kMaxPartitions)
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

namespace {

constexpr int kPartitionEdit = 101;
constexpr int kMarkTypeGroup = 102;
constexpr int kLineButton = 107;
constexpr int kMarkButton = 108;
constexpr int kBackgroundButton = 109;
constexpr int kColoursGroup = 110;
constexpr int kEntryLength = 20;
constexpr int kPreviewDelay = 500;  // ms

QString Id(int id)
{
    return QString::number(id);
}

}  // namespace

std::array<QColor, kCustomColorCount> ChooserColours(
    const std::array<Colour, kCustomColorCount>& colours)
{
    std::array<QColor, kCustomColorCount> shown;
    for (std::size_t i = 0; i < kCustomColorCount; ++i)
        shown[i] = ToQColor(colours[i]);
    return shown;
}

Colour StoredColour(QColor chosen, Colour old)
{
    const Colour colour = Colour::Rgb(std::uint8_t(chosen.red()), std::uint8_t(chosen.green()),
                                      std::uint8_t(chosen.blue()));
    // The fourth byte takes no part in the comparison, since the chosen colour cannot carry it.
    // Returning `old` itself, not the equal-looking `colour`, is what preserves that byte.
    if (colour.Red == old.Red && colour.Green == old.Green && colour.Blue == old.Blue)
        return old;
    return colour;
}

void TakeChooserColours(const std::array<QColor, kCustomColorCount>& chosen,
                        std::array<Colour, kCustomColorCount>& colours)
{
    // Each slot is compared with its own old value, so a chooser session that changed one slot
    // leaves the others byte for byte as stored.
    for (std::size_t i = 0; i < kCustomColorCount; ++i)
        colours[i] = StoredColour(chosen[i], colours[i]);
}

// The settings are copied, but the desktop is held by reference and must outlive the dialog. The
// widgets get the dialog or a group box as parent and are deleted with it, so the pointers kept as
// members own nothing.
GraphSetupDialog::GraphSetupDialog(QWidget* parent, Desktop& desktop,
                                   const GraphSettings& settings)
    : QDialog(parent), desktop_(desktop), settings_(settings)
{
    setObjectName(QStringLiteral("GRAPH_SETUP"));
    setWindowTitle(QStringLiteral("Graph setup"));

    partitionEdit_ = MakeEntryEdit(*this, kPartitionEdit, kEntryLength);
    partitionEdit_->setText(QString::number(settings_.Partitions));

    auto* markGroup = new QGroupBox(QStringLiteral("Mark type"), this);
    markGroup->setObjectName(Id(kMarkTypeGroup));
    auto* markColumn = new QVBoxLayout(markGroup);
    const std::pair<int, const char*> markTypes[] = {
        {kMarkNoneButton, "none"},
        {kMarkDotsButton, "dots"},
        {kMarkDashButton, "dash line"},
        {kMarkSolidButton, "solid line"},
    };
    for (const auto& [id, text] : markTypes) {
        auto* button = new QRadioButton(QString::fromLatin1(text), markGroup);
        button->setObjectName(Id(id));
        markColumn->addWidget(button);
        markButtons_[id] = button;
        // The lambda takes its own copy of the id, as the loop variable is gone when the click
        // comes. The signal is `clicked`, which setChecked() does not emit, so checking the
        // initial button below does not run ChooseMarkType.
        connect(button, &QRadioButton::clicked, this, [this, id = id] { ChooseMarkType(id); });
    }
    // A style without a button (from a damaged file) checks none and is kept
    // until a button is pressed.
    if (const std::optional<int> id = ButtonForMarkStyle(settings_.MarkStyle))
        markButtons_[*id]->setChecked(true);

    auto* colourGroup = new QGroupBox(QStringLiteral("Colors"), this);
    colourGroup->setObjectName(Id(kColoursGroup));
    auto* colourColumn = new QVBoxLayout(colourGroup);
    // Each button is paired with a pointer to the settings member it edits, which lets
    // ChooseColour serve all three.
    const std::tuple<int, const char*, Colour GraphSettings::*> colourButtons[] = {
        {kLineButton, "&Line", &GraphSettings::LineColor},
        {kMarkButton, "&Mark", &GraphSettings::MarkColor},
        {kBackgroundButton, "&Background", &GraphSettings::BackgroundColor},
    };
    for (const auto& [id, text, colour] : colourButtons) {
        auto* button = new QPushButton(QString::fromLatin1(text), colourGroup);
        button->setObjectName(Id(id));
        // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter
        // could open a colour chooser.
        button->setAutoDefault(false);
        colourColumn->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, colour = colour] { ChooseColour(colour); });
    }

    preview_ = new GraphPreview(this);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Axis partition"), this));
    left->addWidget(partitionEdit_);
    left->addWidget(markGroup);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(preview_, 0, Qt::AlignHCenter);
    right->addWidget(colourGroup);
    right->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    QPushButton* ok = AddOkCancelRow(*this, *layout);
    connect(ok, &QPushButton::clicked, this, &GraphSetupDialog::TakeEntries);

    previewTimer_.setSingleShot(true);
    previewTimer_.setInterval(kPreviewDelay);
    // Single shot: the timer stops at its first tick.
    connect(&previewTimer_, &QTimer::timeout, this, &GraphSetupDialog::DrawPreview);
    // Nothing stops this timer early: a button pressed within the first half second draws the
    // preview itself, and the tick then draws it once more.
    previewTimer_.start();
}

void GraphSetupDialog::ChooseMarkType(int id)
{
    // at() throws for an id without a button. After a real click the button is already checked,
    // and this changes nothing.
    markButtons_.at(id)->setChecked(true);
    settings_.MarkStyle = *MarkStyleForButton(id);
    DrawPreview();
}

void GraphSetupDialog::ChooseColour(Colour GraphSettings::*colour)
{
    std::array<QColor, kCustomColorCount> custom = ChooserColours(settings_.CustomColors);
    const std::optional<QColor> chosen =
        desktop_.ChooseColor(this, ToQColor(settings_.*colour), custom);
    // Custom colours defined in the chooser stay with the settings.
    TakeChooserColours(custom, settings_.CustomColors);
    // The custom colours have been taken back by now, so they are kept even when no colour was
    // chosen. Only the colour being edited depends on this test.
    if (chosen && chosen->isValid())
        settings_.*colour = StoredColour(*chosen, settings_.*colour);
    DrawPreview();
}

void GraphSetupDialog::TakeEntries()
{
    const std::optional<std::int16_t> partitions =
        AcceptPartitionEntry(partitionEdit_->text().toLatin1().toStdString());
    // Returning before settings_ is touched leaves the old count in the working copy and the typed
    // text in the edit, ready to be corrected.
    if (!partitions) {
        desktop_.MessageBox(this, QStringLiteral("Invalid value of parts"), windowTitle(),
                            MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    // Stored before accept(), so that Settings() is complete once the dialog reports its result.
    settings_.Partitions = *partitions;
    accept();
}

void GraphSetupDialog::DrawPreview()
{
    preview_->Draw(settings_);
}
