/*
 * Edits the page settings in two stages: the buttons change the font and colours in working_ at
 * once, while the four sizes stay as text in the entry fields until OK. TakeEntries then merges
 * both into settings_, which is what Settings() hands out, so leaving the dialog by Cancel still
 * gives the settings it was opened with. ApplyPageEntries reads and checks the sizes without
 * touching a widget. It shares the entry order width, height, left, top with the constructor.
 */
#include "print/page_setup_dialog.h"

#include "platform/desktop.h"
#include "platform/dialog_controls.h"
#include "units/fixed_point.h"
#include "print/font_conversion.h"
#include "units/number_syntax.h"
#include "print/report_painter.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kEntryLength = 20;

Colour ToColour(const QColor& colour)
{
    return Colour::Rgb(std::uint8_t(colour.red()), std::uint8_t(colour.green()),
                       std::uint8_t(colour.blue()));
}

// A text that cannot be read yields the same value as a typed 0, so callers cannot tell the two
// apart.
Real6 EntryValue(const std::string& text)
{
    return ReadReal6(text).value_or(Real6());
}

}  // namespace

PageSettings ApplyPageEntries(const PageSettings& settings, const std::array<std::string, 4>& entries)
{
    PageSettings result = settings;
    const Real6 width = EntryValue(entries[0]);
    const Real6 height = EntryValue(entries[1]);
    // With an old width of 16, "0.5" and "abc" both leave 16, while "1" is taken. The margins
    // below have no such floor: "abc" sets a margin to 0, and a negative number passes through.
    if (width.Value() >= 1)
        result.FrameWidth = width;
    if (height.Value() >= 1)
        result.FrameHeight = height;
    result.MarginLeft = EntryValue(entries[2]);
    result.MarginTop = EntryValue(entries[3]);
    return result;
}

std::array<QColor, 16> FreshCustomColours()
{
    std::array<QColor, 16> colours;
    colours.fill(Qt::white);
    return colours;
}

PageSetupDialog::PageSetupDialog(QWidget* parent, Desktop& desktop, const PageSettings& settings)
    : QDialog(parent), desktop_(desktop), settings_(settings), working_(settings)
{
    setObjectName(QStringLiteral("PAGE_SETUP"));
    setWindowTitle(QStringLiteral("Page setup"));

    // The order must match the indices ApplyPageEntries reads, since OK reads all four texts back,
    // edited or not.
    const Real6 values[4] = {settings.FrameWidth, settings.FrameHeight, settings.MarginLeft,
                             settings.MarginTop};
    for (int i = 0; i < 4; ++i) {
        edits_[std::size_t(i)] = MakeEntryEdit(*this, 101 + i, kEntryLength);
        edits_[std::size_t(i)]->setText(QString::fromStdString(FormatFixed(values[i].Value(), 1)));
    }

    // Two black frames: the frame size and the margins, each with its two
    // labelled edits.
    auto group = [this](const QString& title, const QString& first, QLineEdit* firstEdit,
                        const QString& second, QLineEdit* secondEdit) {
        auto* frame = new QFrame(this);
        frame->setFrameShape(QFrame::Box);
        auto* grid = new QGridLayout(frame);
        grid->addWidget(new QLabel(title, frame), 0, 0, 1, 2);
        grid->addWidget(new QLabel(first, frame), 1, 0);
        // The edit was made for the dialog; adding it to this grid reparents it to the frame, so
        // Qt deletes it with its parent and edits_ only points to it.
        grid->addWidget(firstEdit, 1, 1);
        grid->addWidget(new QLabel(second, frame), 2, 0);
        grid->addWidget(secondEdit, 2, 1);
        return frame;
    };
    auto* groups = new QHBoxLayout;
    groups->addWidget(group(QStringLiteral("Size of frame [cm]:"), QStringLiteral("width"),
                            edits_[0], QStringLiteral("height"), edits_[1]));
    groups->addWidget(group(QStringLiteral("Margins [cm]:"), QStringLiteral("left"), edits_[2],
                            QStringLiteral("top"), edits_[3]));

    auto* font = new QPushButton(QStringLiteral("&Select font"), this);
    font->setObjectName(QStringLiteral("105"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then open
    // a chooser instead of pressing the dialog's default button.
    font->setAutoDefault(false);
    auto* line = new QPushButton(QStringLiteral("&Line color"), this);
    line->setObjectName(QStringLiteral("106"));
    line->setAutoDefault(false);
    auto* choosers = new QHBoxLayout;
    choosers->addWidget(font);
    choosers->addWidget(line);
    choosers->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(choosers);
    QPushButton* ok = AddOkCancelRow(*this, *layout);
    connect(font, &QPushButton::clicked, this, &PageSetupDialog::SelectFont);
    connect(line, &QPushButton::clicked, this, &PageSetupDialog::SelectLineColour);
    connect(ok, &QPushButton::clicked, this, &PageSetupDialog::TakeEntries);
}

void PageSetupDialog::SelectFont()
{
    const std::optional<QFont> chosen =
        desktop_.ChooseFont(this, FontFromDescription(working_.PrintFont));
    // Cancelling the font chooser skips the colour chooser as well; cancelling only the colour
    // keeps the font just taken.
    if (!chosen)
        return;
    working_.PrintFont = UpdatedFontDescription(working_.PrintFont, *chosen, logicalDpiY());
    // The toolkit's font chooser offers no colour, so the text colour is
    // chosen next, starting from the one in use.
    std::array<QColor, 16> custom = FreshCustomColours();
    if (const std::optional<QColor> colour =
            desktop_.ChooseColor(this, ReportColour(working_.TextColor), custom))
        working_.TextColor = ToColour(*colour);
}

void PageSetupDialog::SelectLineColour()
{
    // Custom colours chosen here are not kept: each call starts all white.
    std::array<QColor, 16> custom = FreshCustomColours();
    if (const std::optional<QColor> colour =
            desktop_.ChooseColor(this, ReportColour(working_.PrintLineColor), custom))
        working_.PrintLineColor = ToColour(*colour);
}

void PageSetupDialog::TakeEntries()
{
    std::array<std::string, 4> entries;
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = edits_[i]->text().toLatin1().toStdString();
    // Starting from working_ brings the chosen font and colours along. The assignment comes before
    // accept(), whose signals may lead a listener to read Settings().
    settings_ = ApplyPageEntries(working_, entries);
    accept();
}
