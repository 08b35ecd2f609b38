#pragma once
// The one top-level window. It owns the program's state, its controls and
// the run controller (which owns the module set and the acquisition state),
// and routes every command, button and window message to one handler through
// the command table. Handlers are virtual so that the window's behaviour can
// be refined; several live in the files of the subsystems they belong to.

#include "platform/client_area.h"
#include "platform/desktop.h"
#include "app/main_window_state.h"
#include "files/configuration.h"
#include "files/document.h"
#include "acquisition/run_controller.h"
#include "devices/modules.h"

#include <QMainWindow>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>

class CommandMenu;
class GraphView;
class GraphViewLink;
struct PixelMapping;
class QLabel;
class QPushButton;
class QShortcut;

class MainWindow : public QMainWindow,
                   protected ClientAreaHandler,
                   private RunInputs,
                   private RunListener,
                   private DocumentViews {
    Q_OBJECT
public:
    MainWindow(ModuleSet modules, Desktop& desktop, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Sends a command id to its handler; ids without one are ignored.
    void Dispatch(int id);

    // The message catalogue: shows message `code` captioned "Quorvane" and
    // returns the button pressed; nothing is shown for an unknown code.
    std::optional<MessageAnswer> ShowMessage(int code);
    // Offers to save unsaved data; false when the operator cancelled.
    bool QuerySaveData();

    // --- commands -------------------------------------------------------
    virtual void FileNew();
    virtual void FileOpen();
    virtual void FileSave();
    virtual void FileSaveAs();
    virtual void PageSetup();
    virtual void PrintReport();
    virtual void WriteConfig();
    virtual void ExitProgram();
    virtual void Run();
    virtual void Pause();
    virtual void Stop();
    virtual void MeasuringInfo();
    virtual void EditDescription();
    virtual void EditTimeAxis();
    virtual void EditPotentialAxis();
    virtual void EditDamping();
    virtual void EditPeriod();
    virtual void SelectElectrodes(int electrodes);
    virtual void ToggleStopAtMaxTime();
    virtual void ToggleSlopeAnalysis();
    virtual void InsertMethod();
    virtual void DeleteMethod();
    virtual void SelectMethod(int index);
    virtual void CalibratePotential();
    virtual void SelectConverterInput();
    virtual void EditGraphSettings();
    virtual void HelpIndex();
    virtual void ModuleInfo();
    virtual void About();

    // --- window messages ------------------------------------------------
    virtual void OnTimerTick();
    virtual void OnActivate(bool byClick);
    virtual void RepaintGraph();

    // Shut-down: false when the operator chose to keep the program running.
    virtual bool CloseMainWindow();

    // --- the window's parts, for the subsystems and for inspection -------
    CommandMenu& Menu() { return *menu_; }
    QLabel* StatusCell(int id) const;
    QPushButton* Button(int id) const;
    ClientArea& Client() { return *client_; }
    QTimer& WindowTimer() { return run_.Timer(); }
    Desktop& Dialogs() { return desktop_; }
    const ModuleSet& Modules() const { return run_.Modules(); }
    RunController& RunControl() { return run_; }

    // The document's own interface keeps its rules; its edits come back to
    // the window as HeaderEdited and DocumentChanged.
    ::Document& Document() { return document_; }
    const ::Document& Document() const { return document_; }
    // The record with the methods, the live settings and where Config write
    // goes, with the methods' own rules.
    ::Configuration& Configuration() { return configuration_; }
    const ::Configuration& Configuration() const { return configuration_; }
    FileDialogState& FileDialogs() { return fileDialogs_; }
    AcquisitionState& Acquisition() { return run_.State(); }
    GraphView& View() { return *view_; }

    // Parses both axis ranges again from the working header's texts; an axis
    // whose texts do not parse keeps its range.
    void ParseHeaderAxes() { document_.ParseAxes(); }

    // Sets a status cell's text, cut to 20 characters.
    void SetCellText(int id, const std::string& text);
    // The caption of the window: "Quorvane", or with the file name.
    void SetCaption(const QString& caption);

    // The set-up once the window exists; run by the constructor.
    virtual void PrepareWindow();
    // The method items and check mark, the selected method as working header.
    virtual void ApplyMethod();

    // --- run control, period and damping (run_handlers.cpp) -------------------
    // Run, Pause, Stop and OnTimerTick forward to the run controller; the
    // window shows what it reports (the RunListener overrides below).

    // Brings the selected method up to date from the working header; every
    // HeaderEdited of the document ends with it.
    void UpdateSelectedMethod();
    // The run's drawing context: taken at a fresh start, held until Stop.
    void BeginRunDrawing();
    void EndRunDrawing();
    // Draws one new sample through the run's context.
    void PlotRunSample(Real6 time, Real6 potential);

    // --- data file and text export (file_handlers.cpp) -------------------------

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
    // Makes a file dialog's chosen directory current; false, after telling
    // the operator, when it cannot be.
    bool FollowChosenDirectory(const std::optional<FileDialogChoice>& choice);

    // --- graph drawing (graph_handlers.cpp) ---------------------------------
    // The graph itself is the GraphView (graph/graph_view.h); these forward.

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

    // --- configuration file (config_handlers.cpp) ----------------------------
    // InitConfig (private, run by the constructor) reads the configuration
    // file of the current directory, or takes the defaults; WriteConfig is
    // command 107 above.

    // --- module set-up and calibration record (module_handlers.cpp) ----------

    // The claim and set-up of the run controller (run_controller.h).
    bool OpenModules();
    void CloseModules();
    void ConfigureModulesForRun();
    // Chooses ConverterRange to cover the potential axis with a 20 % margin.
    void ChooseConverterRange();
    // Reads klos.cal from the current directory, or takes the defaults; a
    // file that is there but unusable is reported in a message box.
    void InitCalibration();

    // --- axis and graph setup dialogs (axis_handlers.cpp) ----------------------
    // EditTimeAxis (301), EditPotentialAxis (302) and EditGraphSettings (603)
    // are the commands above.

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

    // --- mouse tools and slope analysis (mouse_handlers.cpp) --------------------
    // The tools and their state are the GraphView's; these forward.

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

    // --- description and measuring parameters (description_handlers.cpp) -------
    // The commands are EditDescription (205) and MeasuringInfo (204) above; the
    // entries, their checks and the report's parameter lines are in
    // measuring_parameters.h.

    // --- potential calibration (calibration_handlers.cpp) ----------------------
    // CalibratePotential (601) is the command above: it claims the modules when
    // idle, runs CALIBR_POTENTIAL (calibration_dialog.h) on Calibration and gives
    // its own claim up again; the computations are in potential_calibration.h.

    // --- page setup and printing (print_handlers.cpp) ---------------------------

protected:
    void closeEvent(QCloseEvent* event) override;

    // ClientAreaHandler
    void OnClientSize(int width, int height) override;
    void OnClientPaint() override;
    void OnLeftButtonDown(QPoint at, Qt::KeyboardModifiers modifiers) override;
    void OnLeftButtonDoubleClick(QPoint at, Qt::KeyboardModifiers modifiers) override;
    void OnRightButtonDown(QPoint at, Qt::KeyboardModifiers modifiers) override;
    void OnRightButtonUp(QPoint at, Qt::KeyboardModifiers modifiers) override;
    void OnMouseMove(QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) override;

private:
    void CreateControls();
    void LoadAccelerators();
    void InitConfig();
    void PrepareElectrodeItems();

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
    // DocumentViews: the one place where the document's edits reach the
    // selected method and the graph (main_window.cpp).
    void HeaderEdited() override;
    void DocumentChanged() override;

    Desktop& desktop_;

    ::Document document_;
    ::Configuration configuration_;
    FileDialogState fileDialogs_;
    RunController run_;

    ClientArea* client_ = nullptr;
    std::unique_ptr<GraphViewLink> graphLink_;
    std::unique_ptr<GraphView> view_;
    std::unique_ptr<CommandMenu> menu_;
    std::map<int, QLabel*> statusCells_;
    std::map<int, QPushButton*> buttons_;
    std::vector<QShortcut*> accelerators_;
    bool closing_ = false;
};

// A first size for the window that fits the available screen area and shows
// the status strip and the button row whole.
QSize DefaultWindowSize(QSize available);
