#pragma once
// The one top-level window. It owns the program's state, its controls and
// the run controller (which owns the module set and the acquisition state),
// and routes every command, button and key to one handler through the
// command table (command_table.h). The handlers are plain members, most of
// them short forwards to the subsystems; the sections below name the file of
// app/ that defines each. Virtual are only the paint, repaint and set-up
// operations, the timer tick and Dispatch, the one entry of every command.

#include "acquisition/run_inputs.h"
#include "acquisition/run_listener.h"
#include "app/long_run_options.h"
#include "app/main_window_state.h"
#include "files/document.h"
#include "platform/client_area.h"
#include "platform/desktop.h"

#include <QMainWindow>

#include <functional>
#include <map>
#include <memory>
#include <optional>

struct AcquisitionState;
class CommandMenu;
class Configuration;
class GraphView;
class GraphViewLink;
struct PixelMapping;
class QLabel;
class QMimeData;
class QPushButton;
class QShortcut;
class QTimer;
class RunController;
struct ModuleSet;

class MainWindow : public QMainWindow,
                   protected ClientAreaHandler,
                   private RunInputs,
                   private RunListener,
                   private DocumentViews {
    Q_OBJECT
public:
    MainWindow(ModuleSet modules, Desktop& desktop, QWidget* parent = nullptr);
    ~MainWindow() override;

    // --- the window, its parts and shut-down (main_window.cpp) -------------

    // Sends a command id to its handler through the command table; ids
    // without one are ignored. Every menu item, button and key comes here.
    virtual void Dispatch(int id);

    // The message catalogue: shows message `code` captioned "Quorvane" and
    // returns the button pressed; nothing is shown for an unknown code.
    std::optional<MessageAnswer> ShowMessage(int code);
    // Offers to save unsaved data; false when the operator cancelled.
    bool QuerySaveData();

    // The set-up once the window exists; run by the constructor.
    virtual void PrepareWindow();

    // Sets a status cell's text, cut to 20 characters.
    void SetCellText(int id, const std::string& text);
    // The caption of the window: "Quorvane", or with the file name.
    void SetCaption(const QString& caption);

    void ExitProgram();  // 108
    void HelpIndex();    // 701
    void About();        // 703
    // Shut-down: false when the operator chose to keep the program running.
    bool CloseMainWindow();

    // The window's parts, for the subsystems and for inspection.
    CommandMenu& Menu() { return *menu_; }
    QLabel* StatusCell(int id) const;
    QPushButton* Button(int id) const;
    ClientArea& Client() { return *client_; }
    QTimer& WindowTimer();
    Desktop& Dialogs() { return desktop_; }
    const ModuleSet& Modules() const;
    RunController& RunControl() { return *run_; }

    // The document's own interface keeps its rules; its edits come back to
    // the window as HeaderEdited and DocumentChanged.
    ::Document& Document() { return document_; }
    const ::Document& Document() const { return document_; }
    // The record with the methods, the live settings and where Config write
    // goes, with the methods' own rules.
    ::Configuration& Configuration() { return *configuration_; }
    const ::Configuration& Configuration() const { return *configuration_; }
    FileDialogState& FileDialogs() { return fileDialogs_; }
    AcquisitionState& Acquisition();
    GraphView& View() { return *view_; }

    // The journal that keeps the measurement until it is safe elsewhere.
    RunJournal& Journal() { return journal_; }

    // Parses both axis ranges again from the working header's texts; an axis
    // whose texts do not parse keeps its range.
    void ParseHeaderAxes() { document_.ParseAxes(); }

    // --- data file and text export (file_handlers.cpp) ---------------------
    void FileNew();     // 101
    void FileOpen();    // 102
    void FileSave();    // 103
    void FileSaveAs();  // 104

    // Empties the document: stops a run, the time axis starts at 0 again; the
    // graph is drawn anew.
    void ClearDocument();
    // Reads the file FileName of the current directory; false when refused.
    bool LoadDataFile();
    // Writes the document to FileName in the current directory; false when
    // nothing was written (the operator has been told why).
    bool SaveDataFile();
    // Writes the text export to `path`; false when nothing was written.
    bool ExportText(const std::string& path);
    // An export of the document written to `target` by `write` unless there
    // is no `room`, with the status cell and messages of the text export;
    // false when nothing was written.
    bool WriteExport(const std::filesystem::path& target, bool room,
                     const std::function<SafeWriteResult(const std::filesystem::path&)>& write);
    // Tells the operator that file `name` could not be written, and why.
    void ShowWriteFailure(const std::string& name, const std::string& reason);
    // Makes a file dialog's chosen directory current; false, after telling
    // the operator, when it cannot be.
    bool FollowChosenDirectory(const std::optional<FileDialogChoice>& choice);

    // --- the CSV export (csv_handlers.cpp) ----------------------------------
    // Asks for a name (".csv" added when it has none) and writes the CSV
    // export (files/csv_export.h); the document's name and flags stay.
    void ExportCsv();  // 1011

    // --- files given from outside (given_file_handlers.cpp) -----------------
    // Opens the data file at `path` (a name from the command line or a file
    // dropped on the window) as Open does with a chosen file: the save
    // prompt, the document cleared, the file's directory made current, the
    // name found in any letter case, a refused file told in a message box.
    // False when nothing was loaded.
    bool OpenGivenFile(const std::filesystem::path& path);

    // --- page setup and printing (print_handlers.cpp) ----------------------
    void PageSetup();    // 105
    void PrintReport();  // 106

    // --- the report and the graph without a printer (export_handlers.cpp) --
    // None changes the document, its name or the caption.
    void ExportPdfReport();     // 1021: the report as a PDF file
    void ExportGraphPicture();  // 1022: the graph as a PNG or SVG file
    void PreviewReport();       // 1023: the print preview of the report
    void CopyGraph();           // 1024: the graph to the clipboard (Ctrl+C)

    // --- configuration file (config_handlers.cpp) --------------------------
    // InitConfig (private, run by the constructor) reads the configuration
    // file of the start-up directory, or takes the defaults.
    void WriteConfig();  // 107

    // --- run control (run_handlers.cpp) -------------------------------------
    // Run, Pause, Stop and OnTimerTick forward to the run controller; the
    // window shows what it reports (the RunListener overrides below).
    void Run();    // 201
    void Pause();  // 202
    // Ends the run in any state, without a question (also for New, Open and
    // shut-down).
    void Stop();
    // One sampling tick of the window timer (virtual: a benchmark times it).
    virtual void OnTimerTick();

    // --- description and measuring parameters (description_handlers.cpp) ---
    // The entries, their checks and the report's parameter lines are in
    // measuring_parameters.h.
    void MeasuringInfo();    // 204
    void EditDescription();  // 205

    // --- axis and graph setup dialogs (axis_handlers.cpp) -------------------
    void EditTimeAxis();       // 301
    void EditPotentialAxis();  // 302
    void EditGraphSettings();  // 603

    // The TIME_AXIS or POTENTIAL_AXIS dialog on the working header's texts and
    // the parsed axis; after OK both hold what was typed. True after OK. Run
    // within a header edit of the document, which reports it.
    bool RunTimeAxisDialog(const HeaderEditTargets& targets);
    bool RunPotentialAxisDialog(const HeaderEditTargets& targets);
    // The potential axis opened by a double click beside it: the dialog, the
    // selected method brought up to date and a repaint, but unlike command 302
    // the converter range is not chosen again. (The double click on the time
    // axis is EditTimeAxis itself.)
    void EditPotentialAxisFromGraph();

    // --- period and damping (period_damping_handlers.cpp) -------------------
    void EditDamping();  // 303
    void EditPeriod();   // 304

    // --- the Options menu (options_handlers.cpp) -----------------------------
    void SelectElectrodes(int electrodes);  // 401..403: 2, 3 or 4
    void ToggleStopAtMaxTime();             // 404
    void ToggleSlopeAnalysis();             // 405

    // --- long runs (long_run_handlers.cpp) -------------------------------------
    // The options are LongRunOptions (long_run_options.h), kept in the
    // program's settings store.
    void ToggleFollowRun();      // 1031
    void EditStableStop();       // 1032
    void ToggleAskBeforeStop();  // 1033
    // 203: the Stop of the menu, the button, S and Esc. A run that has gone
    // longer than a minute asks "Stop the measurement?" first (while that
    // option is on); any shorter one, or none, stops at once.
    void StopCommand();
    const LongRunOptions& LongRun() const { return longRun_; }

    // --- methods (method_handlers.cpp) ---------------------------------------
    void InsertMethod();           // 501
    void DeleteMethod();           // 502
    void SelectMethod(int index);  // 519..510: method 0..9
    // The method items and check mark, the selected method as working header.
    void ApplyMethod();
    // Brings the selected method up to date from the working header; every
    // HeaderEdited of the document ends with it.
    void UpdateSelectedMethod();

    // --- potential calibration (calibration_handlers.cpp) --------------------
    // Claims the modules when idle, runs CALIBR_POTENTIAL (calibration_dialog.h)
    // on Calibration and gives its own claim up again; the computations are in
    // potential_calibration.h.
    void CalibratePotential();  // 601

    // --- module set-up and calibration record (module_handlers.cpp) ----------
    void SelectConverterInput();  // 602
    void ModuleInfo();            // 702

    // --- the instrument of the next start (instrument_handlers.cpp) ---------
    void ChooseInstrument();  // 1001

    // The claim and set-up of the run controller (run_controller.h).
    bool OpenModules();
    void CloseModules();
    void ConfigureModulesForRun();
    // Chooses ConverterRange to cover the potential axis with a 20 % margin.
    void ChooseConverterRange();
    // Reads klos.cal from the start-up directory, or takes the defaults; a
    // file that is there but unusable is reported in a message box.
    void InitCalibration(const std::filesystem::path& directory);

    // --- graph drawing (graph_handlers.cpp) ----------------------------------
    // The graph itself is the GraphView (graph/graph_view.h); these forward.

    // Draws the whole graph anew through a fresh device context.
    virtual void RepaintGraph();
    // The frame with fresh scales; empties status cells 902 to 905 and
    // forgets the marks.
    void DrawGraphFrame();
    // The paint handler: the frame, then every stored sample through `dc`
    // clipped to the plot. The paint rectangle is not used.
    virtual void PaintGraph(DeviceContext& dc, const QRect& paintRect);
    // Maps one sample and moves or draws to it in `dc`, whose pen and clip
    // the caller has set.
    void PlotSample(Real6 time, Real6 potential, DeviceContext& dc);
    // The mapping of the last frame drawn (also for the mouse tools).
    PixelMapping GraphMapping() const;
    // A new curve pen in the current line colour, replacing the old one.
    void CreateCurvePen();
    // The run's drawing context: taken at a fresh start, held until Stop.
    void BeginRunDrawing();
    void EndRunDrawing();
    // Draws one new sample through the run's context.
    void PlotRunSample(Real6 time, Real6 potential);
    // An activation of the window; one by a mouse click repaints the graph.
    void OnActivate(bool byClick);

    // --- mouse tools (mouse_handlers.cpp) -------------------------------------
    // The tools and their state are the GraphView's; these forward. The mouse
    // messages themselves are the ClientAreaHandler overrides below.

    // The index of the sample nearest in time to pixel column x; the series
    // must not be empty.
    int FindNearestSample(int x) const;
    // A plain click: chooses the sample under x, marks it with the first
    // cross and shows its time, potential and index.
    void SelectSample(int x);
    // Shift and click: the chosen sample takes the potential under row y.
    void EditSamplePotential(int y);
    // Ctrl and click: marks sample i2 with the second cross and shows the
    // straight line fitted from i1 to i2 in status cell 905.
    void AnalyseSlope(int i1, int i2);
    // The axes take the ranges of the rubber band; the texts of before the
    // first zoom are kept for the double click that ends it.
    void ZoomToRectangle();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A dropped .qrv file is opened once the drop has ended (given_file_handlers.cpp).
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // ClientAreaHandler: size and paint (graph_handlers.cpp), the mouse
    // (mouse_handlers.cpp).
    void OnClientSize(int width, int height) override;
    void OnClientPaint() override;
    void OnLeftButtonDown(QPoint at, Qt::KeyboardModifiers modifiers) override;
    void OnLeftButtonDoubleClick(QPoint at, Qt::KeyboardModifiers modifiers) override;
    void OnRightButtonDown(QPoint at, Qt::KeyboardModifiers modifiers) override;
    void OnRightButtonUp(QPoint at, Qt::KeyboardModifiers modifiers) override;
    void OnMouseMove(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) override;

private:
    // main_window.cpp
    void CreateControls();
    void LoadAccelerators();
    // options_handlers.cpp: the items the module supports, the count checked.
    void PrepareElectrodeItems();
    // long_run_handlers.cpp: the options read from the settings store, their
    // items checked; the caption's mark of unsaved work; a sample beyond the
    // time axis moving it on.
    void PrepareLongRunItems();
    void ShowCaptionMark();
    void FollowRun(Real6 time);
    bool RunIsLong() const;
    // config_handlers.cpp
    void InitConfig(const std::filesystem::path& directory);
    // journal_handlers.cpp: the journals of copies that ended without saving,
    // offered back at start-up; what the journal's faults tell the operator.
    void OfferLeftJournals(const std::filesystem::path& directory);
    void RestoreJournal(const std::filesystem::path& file, const JournalContents& found);
    void ShowJournalFault();
    void TellJournalFaultAfterwards();

    // RunInputs: the working header's period and damping, the settings and
    // the parsed axes (run_handlers.cpp).
    Real6 Period() const override;
    std::int16_t Damping() const override;
    std::uint8_t ConverterInput() const override;
    bool StopAtMaxTime() const override;
    const AxisRange& TimeAxis() const override;
    const AxisRange& PotentialAxis() const override;
    // RunListener: the document, the graph and the status cells follow the
    // run (run_handlers.cpp).
    bool ConfirmFreshStart() override;
    void FreshRunStarting() override;
    std::size_t SampleTaken(const SamplePoint& sample) override;
    void DrawSample(Real6 time, Real6 potential) override;
    void RunEnding() override;
    void ShowStatus(RunCell cell, const std::string& text) override;
    void ShowRunMessage(RunMessage message) override;
    bool PotentialSettled() override;
    void ShowInstrumentProblem(const std::string& text) override;
    // DocumentViews: the one place where the document's edits reach the
    // selected method and the graph (main_window.cpp).
    void HeaderEdited() override;
    void DocumentChanged() override;

    Desktop& desktop_;

    RunJournal journal_;
    // Brings the journal's appended samples to the disk once a second; a
    // child of the window.
    QTimer* journalSync_ = nullptr;
    ::Document document_;
    // By pointer, so that the window's header does not pull in the
    // configuration's records, the acquisition and the modules.
    std::unique_ptr<::Configuration> configuration_;
    FileDialogState fileDialogs_;
    std::unique_ptr<RunController> run_;

    ClientArea* client_ = nullptr;
    std::unique_ptr<GraphViewLink> graphLink_;
    std::unique_ptr<GraphView> view_;
    std::unique_ptr<CommandMenu> menu_;
    std::map<int, QLabel*> statusCells_;
    std::map<int, QPushButton*> buttons_;
    std::vector<QShortcut*> accelerators_;
    bool closing_ = false;
    LongRunOptions longRun_;
    // The caption as set, before the mark of unsaved work is added.
    QString caption_;
};

// The first local file with the extension .qrv (in any letter case) among
// dropped data.
std::optional<std::filesystem::path> DroppedDataFile(const QMimeData* data);

// A first size for the window that fits the available screen area and shows
// the status strip and the button row whole.
QSize DefaultWindowSize(QSize available);
