#pragma once
// The built-in help viewer: a browser over the help pages bundled with the
// program. A help file name such as "VERDANIX.HLP" maps to the page
// qrc:/help/verdanix/index.html, whose sections carry <a name="..."> anchors.

#include <QDialog>
#include <QUrl>

class QTextBrowser;

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& helpFile, QWidget* parent = nullptr);

    // The index page of a help file; an empty URL when the program has none.
    static QUrl IndexPageFor(const QString& helpFile);
    bool HasPage() const { return !index_.isEmpty(); }
    void ShowIndex();
    // The page scrolled to the section with `anchor`; the index for none.
    void ShowSection(const QString& anchor);

private:
    QUrl index_;
    QTextBrowser* browser_;
};
