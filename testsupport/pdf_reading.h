#pragma once
// A PDF read back with poppler's command-line tools (poppler-utils), as a
// reader of the file would see it: its page count, its document fields and
// its text.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <filesystem>

// The standard output of `program` run on `arguments`; empty when it failed.
inline QString PdfToolOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A field of pdfinfo ("Pages", "Title", "Creator"), empty when absent.
inline QString PdfInfoField(const std::filesystem::path& pdf, const QString& field)
{
    const QString info = PdfToolOutput(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    const QRegularExpression line(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// The text of every page, each run of blanks made one, line by line.
inline QStringList PdfTextLines(const std::filesystem::path& pdf)
{
    const QString text = PdfToolOutput(QStringLiteral("pdftotext"),
                                       {QStringLiteral("-layout"), QString::fromStdString(pdf.string()),
                                        QStringLiteral("-")});
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.simplified();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}
