#include "app/main_window.h"

#include "acquisition/run_controller.h"
#include "app/about_dialog.h"
#include "app/accelerators.h"
#include "platform/click_activation.h"
#include "app/command_ids.h"
#include "platform/command_menu.h"
#include "app/command_table.h"
#include "app/graph_view_link.h"
#include "app/main_controls.h"
#include "app/main_menu.h"
#include "app/message_catalogue.h"
#include "app/program_title.h"
#include "files/configuration.h"
#include "graph/graph_view.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

constexpr std::size_t kCellTextLimit = 20;

}  // namespace

QSize DefaultWindowSize(QSize available)
{
    // The button row ends at x = 571 and status cell 905 at x = 630; the
    // graph wants room below the 70-pixel top strip.
    const int width = std::max(660, std::min(1000, available.width() * 9 / 10));
    const int height = std::max(420, std::min(720, available.height() * 9 / 10));
    // A screen smaller than that still gets a window that fits it.
    return QSize(width, height).boundedTo(available);
}

MainWindow::MainWindow(ModuleSet modules, Desktop& desktop, QWidget* parent)
    : QMainWindow(parent),
      desktop_(desktop),
      configuration_(std::make_unique<::Configuration>()),
      run_(std::make_unique<RunController>(modules, static_cast<RunInputs&>(*this),
                                           static_cast<RunListener&>(*this), kProgramTitle.toStdString()))
{
    SetCaption(kProgramTitle);
    setWindowIcon(QIcon(QStringLiteral(":/icons/icon_1.svg")));
    menu_ = std::make_unique<CommandMenu>(menuBar(), [this](int id) { Dispatch(id); });
    LoadMainMenu(*menu_);
    client_ = new ClientArea(*this, this);
    setCentralWidget(client_);
    // A data file dropped anywhere on the window is opened (given_file_handlers.cpp).
    setAcceptDrops(true);
    graphLink_ = std::make_unique<GraphViewLink>(*this);
    view_ = std::make_unique<GraphView>(*client_, *graphLink_, *graphLink_);
    // Owned by the window; reports activations by a mouse click.
    new ClickActivationWatch(this, [this] { OnActivate(true); });

    CreateControls();
    // The configuration and calibration files are read from the current
    // directory, which becomes the start-up directory they are written to.
    std::error_code error;
    const std::filesystem::path startDirectory = std::filesystem::current_path(error);
    InitConfig(error ? "." : startDirectory);
    InitCalibration(error ? "." : startDirectory);
    ParseHeaderAxes();
    configuration_->SetStartDirectory(startDirectory.string());

    connect(&run_->Timer(), &QTimer::timeout, this, [this] { OnTimerTick(); });

    // The journal lives beside the configuration; the tick only appends to
    // it, and this timer brings what was appended to the disk.
    journal_.SetDirectory(error ? "." : startDirectory);
    document_.SetJournal(&journal_);
    journalSync_ = new QTimer(this);
    connect(journalSync_, &QTimer::timeout, this, [this] {
        journal_.Sync();
        ShowJournalFault();
    });
    journalSync_->start(1000);

    // From here on the document's edits are shown.
    document_.SetViews(this);
    PrepareWindow();
    LoadAccelerators();
    // After the selected method has been applied, so that a restored header stays.
    OfferLeftJournals(error ? "." : startDirectory);
}

MainWindow::~MainWindow()
{
    // The window goes after its close was accepted, the save prompt answered
    // (or at the end of a test); a crash or a killed process never comes
    // here, and leaves the journal for the next start.
    document_.DiscardJournal();
}

void MainWindow::CreateControls()
{
    // The cells take the client area's font; each is made wide enough for
    // the longest text it shows.
    const QFontMetrics metrics(client_->font());
    const auto textWidth = [&metrics](std::string_view text) {
        const QString shown = QString::fromLatin1(text.data(), qsizetype(text.size()));
        return std::max(metrics.horizontalAdvance(shown), metrics.boundingRect(shown).width());
    };
    for (const ControlResource& control : FitMainControls(textWidth)) {
        const QRect geometry(control.x, control.y, control.width, control.height);
        switch (control.kind) {
        case ControlResource::Kind::Frame: {
            auto* frame = new QFrame(client_);
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            frame->setLineWidth(1);
            QPalette black = frame->palette();
            black.setColor(QPalette::WindowText, Qt::black);
            frame->setPalette(black);
            frame->setGeometry(geometry);
            break;
        }
        case ControlResource::Kind::StatusCell: {
            auto* cell = new QLabel(client_);
            cell->setObjectName(QString::number(control.id));
            cell->setGeometry(geometry);
            cell->setTextFormat(Qt::PlainText);
            statusCells_[control.id] = cell;
            break;
        }
        case ControlResource::Kind::Button: {
            auto* button = new QPushButton(QString::fromLatin1(control.text), client_);
            button->setObjectName(QString::number(control.id));
            // The underlined letters are shown, but Alt+letter belongs to the
            // menu bar, as in a main window without dialog navigation.
            button->setShortcut(QKeySequence());
            button->setAutoDefault(false);
            button->setDefault(false);
            button->setGeometry(geometry);
            const int id = control.id;
            connect(button, &QPushButton::clicked, this, [this, id] { Dispatch(id); });
            buttons_[control.id] = button;
            break;
        }
        }
    }
}

void MainWindow::LoadAccelerators()
{
    for (const AcceleratorResource& entry : MainAccelerators()) {
        auto* shortcut = new QShortcut(QKeySequence(entry.key), this);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        const int id = entry.command;
        connect(shortcut, &QShortcut::activated, this, [this, id] { Dispatch(id); });
        accelerators_.push_back(shortcut);
    }
}

void MainWindow::PrepareWindow()
{
    run_->State().RunState = RUN_IDLE;
    fileDialogs_.OpenFilterIndex = 1;
    fileDialogs_.SaveFilterIndex = 1;
    CreateCurvePen();

    PrepareElectrodeItems();
    if (configuration_->Settings().StopAtMaxTime)
        menu_->CheckItem(CM_STOP_AT_MAX_TIME, true);
    if (configuration_->Settings().SlopeAnalysis == CM_SLOPE_ANALYSIS)
        menu_->CheckItem(CM_SLOPE_ANALYSIS, true);
    PrepareLongRunItems();

    // The Methods menu holds items 519 - LastMethod ... 519 in ascending order.
    const int lastMethod = configuration_->LastMethod();
    for (int i = 1; i <= lastMethod; ++i)
        menu_->InsertItemBefore(CM_LAST_METHOD_ITEM + 1 - i, CM_LAST_METHOD_ITEM - i,
                                QStringLiteral(" "));
    ApplyMethod();
}

void MainWindow::HeaderEdited()
{
    UpdateSelectedMethod();
    RepaintGraph();
}

void MainWindow::DocumentChanged()
{
    // Cleared, loaded, saved or restored: the caption's mark follows.
    ShowCaptionMark();
    RepaintGraph();
}

void MainWindow::Dispatch(int id)
{
    if (const CommandRoute* route = FindCommand(id))
        route->Run(*this, id);
}

std::optional<MessageAnswer> MainWindow::ShowMessage(int code)
{
    const std::optional<CatalogueMessage> message = CatalogueEntry(code);
    if (!message)
        return std::nullopt;
    return desktop_.MessageBox(this, QString::fromLatin1(message->text), kProgramTitle, message->buttons,
                               message->icon);
}

bool MainWindow::QuerySaveData()
{
    if (!document_.MustOfferSave())
        return true;
    const std::optional<MessageAnswer> answer = ShowMessage(MSG_DATA_NOT_SAVED);
    if (answer == MessageAnswer::Cancel)
        return false;
    if (answer == MessageAnswer::Yes) {
        FileSave();
        // A save that did not happen (dialog cancelled, write failed) must
        // not let the caller throw the measurement away.
        return !document_.MustOfferSave();
    }
    return true;
}

QTimer& MainWindow::WindowTimer()
{
    return run_->Timer();
}

const ModuleSet& MainWindow::Modules() const
{
    return run_->Modules();
}

AcquisitionState& MainWindow::Acquisition()
{
    return run_->State();
}

QLabel* MainWindow::StatusCell(int id) const
{
    auto it = statusCells_.find(id);
    return it == statusCells_.end() ? nullptr : it->second;
}

QPushButton* MainWindow::Button(int id) const
{
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : it->second;
}

void MainWindow::SetCellText(int id, const std::string& text)
{
    if (QLabel* cell = StatusCell(id))
        cell->setText(QString::fromLatin1(text.substr(0, kCellTextLimit)));
}

void MainWindow::SetCaption(const QString& caption)
{
    caption_ = caption;
    ShowCaptionMark();
}

// --- shut-down -------------------------------------------------------------

void MainWindow::ExitProgram()
{
    close();
}

bool MainWindow::CloseMainWindow()
{
    if (!QuerySaveData())
        return false;
    Stop();
    // The operator has answered for the measurement: it is saved or may go.
    document_.DiscardJournal();
    document_.ReleaseSeries();
    view_->ReleaseCurvePen();
    run_->Timer().stop();
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (closing_ || CloseMainWindow()) {
        closing_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

// --- Help menu ---------------------------------------------------------------

void MainWindow::HelpIndex()
{
    desktop_.WinHelp(this, QStringLiteral("VERDANIX.HLP"));
    RepaintGraph();
}

void MainWindow::About()
{
    AboutDialog dialog(this);
    desktop_.RunDialog(dialog);
    RepaintGraph();
}

