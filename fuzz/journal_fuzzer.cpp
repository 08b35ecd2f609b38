// The run-journal reader: any bytes give the contents of the whole records
// before the first damaged one. What was read, written again as a Start
// record, the last header and the samples, reads back as the same contents
// with nothing damaged; the journal cut anywhere holds no more than it did.

#include "core/byte_io.h"
#include "core/run_journal_format.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

bool SameContents(const JournalContents& a, const JournalContents& b)
{
    if (a.Recognised != b.Recognised || !(a.Writer == b.Writer) || a.Samples != b.Samples ||
        a.Header.has_value() != b.Header.has_value())
        return false;
    return !a.Header || ImageOf(*a.Header) == ImageOf(*b.Header);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const JournalContents read = ReadJournal(bytes);
    if (!read.Recognised) {
        if (read.WholeRecords != 0 || read.Header || !read.Samples.empty() ||
            read.Damaged != (size != 0))
            std::abort();
        return 0;
    }
    if (read.WholeRecords < 1 + read.Samples.size() + (read.Header ? 1 : 0))
        std::abort();  // each sample and the header came in a record of its own

    std::vector<std::uint8_t> again = EncodeJournalStart(read.Writer);
    if (read.Header) {
        const auto header = EncodeJournalHeader(*read.Header);
        again.insert(again.end(), header.begin(), header.end());
    }
    for (const SamplePoint& sample : read.Samples) {
        const auto record = EncodeJournalSample(sample);
        again.insert(again.end(), record.begin(), record.end());
    }
    const JournalContents reread = ReadJournal(again);
    if (!SameContents(read, reread) || reread.Damaged ||
        reread.WholeRecords != 1 + read.Samples.size() + (read.Header ? 1 : 0))
        std::abort();

    // A journal cut short, as by a crash mid-write, loses only its end.
    const std::size_t cut = size / 2;
    const JournalContents shorter = ReadJournal(bytes.first(cut));
    if (shorter.WholeRecords > read.WholeRecords || shorter.Samples.size() > read.Samples.size() ||
        (shorter.Recognised && !(shorter.Writer == read.Writer)))
        std::abort();
    return 0;
}
