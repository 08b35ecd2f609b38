#pragma once
// The document a test starts from, set through the document's own operations
// without the window noticing, as a fixture is set up.

#include "files/document.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace document_edits {

// Runs `set` with the views detached, so that nothing is repainted or copied
// into the selected method.
template <class Set>
void Unreported(Document& document, Set set)
{
    DocumentViews* const views = document.Views();
    document.SetViews(nullptr);
    set();
    document.SetViews(views);
}

}  // namespace document_edits

// The working header changed by `edit`; the axes are parsed again from its
// texts, as they always are.
template <class Edit>
void SetUpHeader(Document& document, Edit edit)
{
    MeasurementHeader header = document.Header();
    edit(header);
    document_edits::Unreported(document, [&] { document.ReplaceHeader(header); });
}

// The document as a run leaves it: these samples, modified and untitled. The
// header's date and time stay as they are.
inline void SetUpMeasured(Document& document, std::initializer_list<SamplePoint> samples)
{
    document.StartMeasurement(document.Header().DateText.Text(), document.Header().TimeText.Text());
    for (const SamplePoint& sample : samples)
        document.AppendSample(sample);
}

// The document as a loaded file leaves it: these samples after the ones it
// holds, the header as it is, not modified, titled with `fileName`.
inline void SetUpLoaded(Document& document, const std::vector<SamplePoint>& samples,
                        const std::string& fileName)
{
    LoadedDocument loaded{document.Series(), document.Header()};
    for (const SamplePoint& sample : samples)
        loaded.Series.Append(sample);
    document_edits::Unreported(document, [&] { document.TakeLoaded(std::move(loaded), fileName); });
}
inline void SetUpLoaded(Document& document, const std::vector<SamplePoint>& samples)
{
    SetUpLoaded(document, samples, document.FileName());
}

// The document emptied as New leaves it, the graph not drawn anew.
inline void SetUpEmpty(Document& document)
{
    document_edits::Unreported(document, [&] { document.Clear(); });
}
