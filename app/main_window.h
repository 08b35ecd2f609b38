#pragma once
// The one top-level window. It owns all state of the program, its controls
// and the module set, and routes every command, button and window message to
// one handler through the command table. Handlers are virtual so that the
// window's behaviour can be refined; several live in the files of the
// subsystems they belong to.

#include "client_area.h"
#include "desktop.h"
#include "main_window_state.h"
#include "modules.h"

#include <QMainWindow>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>

class CommandMenu;
class QLabel;
class QPushButton;
class QShortcut;

class MainWindow : public QMainWindow, protected ClientAreaHandler {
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
    QTimer& WindowTimer() { return windowTimer_; }
    Desktop& Dialogs() { return desktop_; }
    const ModuleSet& Modules() const { return modules_; }

    DocumentState& Document() { return document_; }
    ConfigurationState& Configuration() { return configuration_; }
    FileDialogState& FileDialogs() { return fileDialogs_; }
    AcquisitionState& Acquisition() { return acquisition_; }
    GraphState& Graph() { return graph_; }

    // Parses both axis ranges again from the working header's texts; an axis
    // whose texts do not parse keeps its range.
    void ParseHeaderAxes();

    // Sets a status cell's text, cut to 20 characters.
    void SetCellText(int id, const std::string& text);
    // The caption of the window: "Quorvane", or with the file name.
    void SetCaption(const QString& caption);

    // The set-up once the window exists; run by the constructor.
    virtual void PrepareWindow();
    // The method items and check mark, the selected method as working header.
    virtual void ApplyMethod();

    // --- run control, period and damping (run_handlers.cpp) -------------------

    // Brings the selected method up to date from the working header; the
    // commands that edit the header end with it.
    void UpdateSelectedMethod();

    // --- graph drawing (graph_handlers.cpp) ---------------------------------

    // --- configuration file (config_handlers.cpp) ----------------------------

    // --- module set-up and calibration record (module_handlers.cpp) ----------

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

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

    ModuleSet modules_;
    Desktop& desktop_;

    DocumentState document_;
    ConfigurationState configuration_;
    FileDialogState fileDialogs_;
    AcquisitionState acquisition_;
    GraphState graph_;

    ClientArea* client_ = nullptr;
    std::unique_ptr<CommandMenu> menu_;
    std::map<int, QLabel*> statusCells_;
    std::map<int, QPushButton*> buttons_;
    std::vector<QShortcut*> accelerators_;
    QTimer windowTimer_;
    bool closing_ = false;
};

// A first size for the window that fits the available screen area and shows
// the status strip and the button row whole.
QSize DefaultWindowSize(QSize available);
