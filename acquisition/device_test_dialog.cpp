/*
 * Builds a grid of module rows, with four more rows when an instrument is present, and refills it
 * from a repeating timer. The constructor creates the labels and keeps pointers to them in two
 * arrays; ShowModules finds them by row number, so both must keep the same row order. A module
 * that is absent leaves its row blank. With an instrument, the readiness text is fetched once per
 * tick and serves both the VIRO row and the instrument's own State row.
 */
#include "acquisition/device_test_dialog.h"

#include "acquisition/library_text.h"
#include "devices/instrument_link.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <string>

namespace {

QString StateText(bool ready)
{
    return ready ? QStringLiteral("OK") : QStringLiteral("not ready");
}

}  // namespace

DeviceTestDialog::DeviceTestDialog(QWidget* parent, const ModuleSet& modules)
    : QDialog(parent), modules_(modules)
{
    setObjectName(QStringLiteral("DEVICE_TEST_0"));
    setWindowTitle(QStringLiteral("Test of modules used"));

    const char* names[] = {"VIRO module:", "MERU module:", "KLOS module:", "BEXAN module:"};
    auto* grid = new QGridLayout;
    for (int k = 0; k < 4; ++k) {
        grid->addWidget(new QLabel(QString::fromLatin1(names[k]), this), k, 0);
        for (int j = 0; j < 2; ++j) {
            auto* label = new QLabel(this);
            label->setObjectName(QString::number(101 + 2 * k + j));
            // Without this, QLabel would guess the format and could render a device's text as
            // markup.
            label->setTextFormat(Qt::PlainText);
            label->setMinimumWidth(j == 0 ? 150 : 70);
            // Row k fills slots 2k and 2k + 1: KLOS (k = 2) has slots 4 and 5, with ids 105 and
            // 106. The dialog owns the labels as their parent; the array only points to them.
            labels_[std::size_t(2 * k + j)] = label;
            grid->addWidget(label, k, 1 + j);
        }
    }
    // Without an instrument these pointers stay null, so ShowModules must test for the instrument
    // before it uses them.
    if (modules_.instrument) {
        const char* lines[] = {"Instrument:", "Identification:", "State:", "Reading time:"};
        for (int k = 0; k < 4; ++k) {
            grid->addWidget(new QLabel(QString::fromLatin1(lines[k]), this), 4 + k, 0);
            auto* label = new QLabel(this);
            label->setObjectName(QString::number(109 + k));
            label->setTextFormat(Qt::PlainText);
            label->setWordWrap(true);
            instrumentLabels_[std::size_t(k)] = label;
            grid->addWidget(label, 4 + k, 1, 1, 2);
        }
    }
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(row);

    // The timer belongs to the dialog and ends with it.
    timer_.setInterval(kInterval);
    // The first timeout comes one full interval after the start, so the labels are empty until
    // then.
    connect(&timer_, &QTimer::timeout, this, &DeviceTestDialog::ShowModules);
    timer_.start();
}

void DeviceTestDialog::ShowModules()
{
    auto showIdent = [this](int k, const std::string& ident) {
        labels_[std::size_t(2 * k)]->setText(QString::fromLatin1(ShownLibraryText(ident)));
    };
    auto showState = [this](int k, bool ready) {
        labels_[std::size_t(2 * k + 1)]->setText(StateText(ready));
    };
    // A real instrument answers for the converter through its link, which
    // keeps the reason of a failed attempt instead of trying every 400 ms.
    std::string instrumentState;
    if (modules_.instrument)
        instrumentState = modules_.instrument->Readiness();
    if (modules_.viro) {
        showIdent(0, modules_.viro->ViroIdent());
        // Only the exact text "OK" counts as ready; any other text is the reason, which the State
        // row shows in full.
        showState(0, modules_.instrument ? instrumentState == "OK" : modules_.viro->ViroIsReady());
    }
    if (modules_.meru) {
        showIdent(1, modules_.meru->MeruIdent());
        showState(1, modules_.meru->MeruIsReady());
    }
    if (modules_.klos) {
        showIdent(2, modules_.klos->KlosIdent());
        showState(2, modules_.klos->KlosIsReady());
    }
    if (modules_.bexan) {
        showIdent(3, modules_.bexan->BexanIdent());
        showState(3, modules_.bexan->BexanIsReady());
    }
    if (InstrumentLink* link = modules_.instrument) {
        const std::string& state = instrumentState;
        instrumentLabels_[0]->setText(QString::fromStdString(link->Url()));
        instrumentLabels_[1]->setText(QString::fromStdString(link->Identification()));
        instrumentLabels_[2]->setText(QString::fromStdString(state));
        std::string time = "not measured yet (measured from the readings after Run or Pause)";
        // Until the link has a measured time, the sentence above stays; a value of 12.34 is shown
        // as "12.3 ms per reading".
        if (const std::optional<double> ms = link->ReadingMilliseconds()) {
            char text[64];
            std::snprintf(text, sizeof text, "%.1f ms per reading", *ms);
            time = text;
        }
        instrumentLabels_[3]->setText(QString::fromStdString(time));
    }
}
