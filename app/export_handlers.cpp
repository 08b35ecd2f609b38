// The File menu's report and graph without a printer: the report as a PDF
// file and in Qt's print preview, the graph as a PNG or SVG file and on the
// clipboard (Ctrl+C). None of them changes the document, its name or the
// caption, nor the directory the data files are saved in. The chooser's last
// directories and picture filter are kept in the program's settings.

#include "app/main_window.h"
#include "app/program_title.h"
#include "app/report_inputs.h"
#include "files/configuration.h"
#include "files/safe_file_write.h"
#include "graph/graph_picture.h"
#include "graph/graph_view.h"
#include "platform/program_settings.h"
#include "platform/text_conversion.h"
#include "print/report_pdf.h"
#include "print/report_printing.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include <filesystem>
#include <span>
#include <system_error>

namespace {

namespace fs = std::filesystem;

const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");
// In the order of PictureFilter.
const QStringList kPictureFilters = {QStringLiteral("PNG image (*.png)"),
                                     QStringLiteral("SVG image (*.svg)"),
                                     QStringLiteral("PNG image at twice the size (*.png)")};

const QString kReportDirectoryKey = QStringLiteral("PdfReport/Directory");
const QString kPictureDirectoryKey = QStringLiteral("GraphPicture/Directory");
const QString kPictureFilterKey = QStringLiteral("GraphPicture/Filter");

const QString kCreator = QStringLiteral("Quorvane " QUORVANE_VERSION);

// The directory an export chooser opens in: the one of the last export of
// its kind while it exists, else the data files' directory.
QString ExportDirectory(const QString& key, const Configuration& configuration)
{
    const QString remembered = OpenProgramSettings()->value(key).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    return StoredTextToQString(configuration.Settings().CurrentDirectory.Text());
}

// A chosen name without a directory lies in the current one.
fs::path ChosenPath(const QString& chosen)
{
    fs::path path = QStringToFileName(chosen);
    if (path.is_relative()) {
        std::error_code error;
        path = fs::current_path(error) / path;
    }
    return path;
}

// The data file's name without its extension, or `untitled`.
QString DocumentStem(const Document& document, const char* untitled)
{
    if (document.Untitled() || document.FileName().empty())
        return QString::fromLatin1(untitled);
    return FileNameToQString(fs::path(document.FileName()).stem().string());
}

// Writes an export by the safe replace; a failure is shown with the file's
// name and the reason. `bytes` is empty when the export could not be drawn.
bool WriteExportBytes(MainWindow& window, const fs::path& path, const QByteArray& bytes)
{
    SafeWriteResult written;
    if (bytes.isEmpty())
        written.Error = "it could not be drawn";
    else
        written = WriteFileSafely(
            path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                            std::size_t(bytes.size())));
    if (written)
        return true;
    window.ShowWriteFailure(path.filename().string(), written.Error);
    return false;
}

}  // namespace

void MainWindow::ExportPdfReport()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Export PDF report");
    request.filters = {kPdfFilter};
    request.defaultExtension = QStringLiteral("pdf");
    request.initialDirectory = ExportDirectory(kReportDirectoryKey, Configuration());
    request.initialFileName =
        FileNameToQString(ReportPdfFileName(document_.Untitled(), document_.FileName()));
    request.askBeforeOverwrite = true;
    const std::optional<FileDialogChoice> choice = Dialogs().GetSaveFileName(this, request);
    if (!choice)
        return;
    const fs::path path = ChosenPath(choice->path);
    OpenProgramSettings()->setValue(kReportDirectoryKey, FileNameToQString(path.parent_path().string()));

    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray pdf = ReportPdf(CurrentReport(*this), document_.Series(), kCreator);
    QGuiApplication::restoreOverrideCursor();
    WriteExportBytes(*this, path, pdf);
}

void MainWindow::ExportGraphPicture()
{
    const std::unique_ptr<QSettings> settings = OpenProgramSettings();
    FileDialogRequest request;
    request.title = QStringLiteral("Export graph picture");
    request.filters = kPictureFilters;
    request.filterIndex = settings->value(kPictureFilterKey, int(kPngFilter)).toInt();
    if (request.filterIndex < 1 || request.filterIndex > kPictureFilters.size())
        request.filterIndex = kPngFilter;
    request.extensionFromFilter = true;
    request.initialDirectory = ExportDirectory(kPictureDirectoryKey, Configuration());
    request.initialFileName = DocumentStem(document_, "graph");
    request.askBeforeOverwrite = true;
    const std::optional<FileDialogChoice> choice = Dialogs().GetSaveFileName(this, request);
    settings->setValue(kPictureFilterKey, request.filterIndex);
    if (!choice)
        return;
    const PictureTarget target =
        PictureTargetOf(ChosenPath(choice->path).string(), choice->filterIndex);
    const fs::path path = target.Path;
    settings->setValue(kPictureDirectoryKey, FileNameToQString(path.parent_path().string()));

    ClientArea& client = Client();
    QImage& surface = client.Surface();
    const QByteArray picture =
        target.Format == PictureFormat::Svg
            ? GraphSvg(View(), client.size(), surface.logicalDpiY(), client.font(), kProgramTitle)
            : GraphPng(View(), client.size(), surface.devicePixelRatio() * target.Scale,
                       client.font());
    WriteExportBytes(*this, path, picture);
}

void MainWindow::PreviewReport()
{
    const ReportInputs inputs = CurrentReport(*this);
    const SampleSeries& series = document_.Series();
    Dialogs().PrintPreview(this, [&inputs, &series](QPrinter& printer) {
        PrintReportPage(printer, inputs, series);
    });
}

void MainWindow::CopyGraph()
{
    ClientArea& client = Client();
    const qreal ratio = client.Surface().devicePixelRatio();
    QGuiApplication::clipboard()->setImage(GraphImage(View(), client.size(), ratio, client.font()));
}
