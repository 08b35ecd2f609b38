// Setup, Instrument...: the URL of the instrument of the next start.

#include "app/main_window.h"

#include "acquisition/instrument_dialog.h"
#include "app/instrument_setting.h"
#include "devices/instrument_link.h"
#include "devices/modules.h"

void MainWindow::ChooseInstrument()
{
    const InstrumentLink* link = Modules().instrument;
    InstrumentDialog dialog(this, Dialogs(), StoredInstrumentUrl(), link ? link->Url() : "sim");
    if (Dialogs().RunDialog(dialog) == QDialog::Accepted)
        StoreInstrumentUrl(dialog.Url());
    RepaintGraph();
}
