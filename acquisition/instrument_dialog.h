#pragma once
// INSTRUMENT, captioned "Instrument": the URL of the instrument the program
// records from (sim, tcp://HOST[:PORT], serial:DEVICE[?baud=N],
// usbtmc:DEVICE). It works on a copy of the URL text; OK refuses a URL that
// is not understood with a message of its own and stays open. A changed
// instrument takes effect at the next start.

#include <QDialog>

#include <string>

class Desktop;
class QLineEdit;

class InstrumentDialog : public QDialog {
    Q_OBJECT
public:
    // `inUse` is the instrument this start records from, shown for reference
    // (it differs from `url` after --instrument or an earlier change).
    InstrumentDialog(QWidget* parent, Desktop& desktop, const std::string& url,
                     const std::string& inUse);
    // The URL as entered, in its plain form ("tcp://lab" for "TCP://lab:5025").
    const std::string& Url() const { return url_; }

private:
    void TakeEntry();

    Desktop& desktop_;
    std::string url_;
    QLineEdit* edit_;
};
