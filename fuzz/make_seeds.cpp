// Writes the seed corpora of the fuzzers with the project's own encoders:
//   build-fuzz/fuzz/make_fuzz_seeds fuzz/corpus
// One directory per fuzzer; the files are small real inputs of each parser.

#include "calibration/calibration_record.h"
#include "core/byte_io.h"
#include "core/config_record.h"
#include "core/measurement_header.h"
#include "core/real6.h"
#include "core/run_journal_format.h"
#include "core/sample_series.h"
#include "files/config_file.h"
#include "files/data_file.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Creates the missing directories first, because opening an ofstream does not create them. Binary
// mode keeps newline bytes unchanged, and an existing seed of the same name is replaced.
void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

template <class Image>
std::vector<std::uint8_t> Bytes(const Image& image)
{
    return {image.begin(), image.end()};
}

// The optional is dereferenced unchecked, so v must be a value that FromValue accepts.
Real6 R(long double v) { return *Real6::FromValue(v); }

// Byte 0 of a number seed: no value written (zero), two decimals.
std::vector<std::uint8_t> NumberSeed(const std::string& text)
{
    // The number fuzzer reads its text from byte 11 on, so the prefix must be exactly 11 bytes
    // even when its value is unused.
    std::vector<std::uint8_t> bytes(11, 0);
    bytes[0] = 2;
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// A value for the fixed-point writer from its parts, as the fuzzer builds it.
std::vector<std::uint8_t> FixedSeed(std::uint8_t decimals, std::uint64_t mantissa, std::int16_t exponent)
{
    std::vector<std::uint8_t> bytes(11, 0);
    // Selector 3 in the top three bits makes the fuzzer build the value from mantissa and
    // exponent. Decimals must stay below 16, since bit 4 is the sign: 4 decimals give 96 + 4 =
    // 100.
    bytes[0] = static_cast<std::uint8_t>((3 << 5) | decimals);
    std::memcpy(bytes.data() + 1, &mantissa, 8);
    // The number fuzzer halves the exponent it reads, so -2 is stored as -4.
    const std::int16_t doubled = static_cast<std::int16_t>(exponent * 2);
    std::memcpy(bytes.data() + 9, &doubled, 2);
    return bytes;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_fuzz_seeds DIRECTORY\n";
        return 2;
    }
    const fs::path root = argv[1];

    SampleSeries empty;
    Write(root / "data_file" / "empty.qrv", EncodeDataFile(empty, DefaultHeader()));
    SampleSeries series;
    // Times run from 0 to 2 in steps of 0.5 and potentials from -0.4 to 0.4, so both signs occur.
    for (int i = 0; i < 5; ++i)
        series.Append({R(0.5L * i), R(-0.4L + 0.2L * i)});
    MeasurementHeader header = DefaultHeader();
    header.NameText.SetText("seed");
    Write(root / "data_file" / "five_samples.qrv", EncodeDataFile(series, header));

    Write(root / "config" / "default.ini", EncodeConfig(DefaultConfig()));
    ConfigRecord methods = DefaultConfig();
    // LastMethod is an index, not a count: 2 means methods 0 to 2. CurrentMethod must not exceed
    // it.
    methods.LastMethod = 2;
    methods.CurrentMethod = 1;
    methods.MethodNames[1].SetText("Fast");
    methods.MethodNames[2].SetText("Slow");
    Write(root / "config" / "three_methods.ini", EncodeConfig(methods));

    Write(root / "calibration" / "default.cal", Bytes(ImageOf(DefaultCalibration())));
    CalibrationRecord calibration = DefaultCalibration();
    // Each range gets its own pair, such as 0.002 and 1.0002 for range 2, so entries that change
    // places would alter the bytes.
    for (std::size_t i = 0; i < kCalibrationRanges; ++i) {
        calibration.ConverterZero[i] = R(0.001L * i);
        calibration.ConverterGain[i] = R(1.0L + 0.0001L * i);
    }
    Write(root / "calibration" / "calibrated.cal", Bytes(ImageOf(calibration)));

    // The fuzzer splits a text at its first newline into the two ends of an axis; texts without
    // one exercise only the number syntax.
    const char* numbers[] = {"1.5", " -2e-3", "+.5E+10", "12", "0\n100 s", "-1\n500 mV", "1 min\n2 h",
                             "-0.5 V\n0.5 V"};
    int n = 0;
    for (const char* text : numbers)
        Write(root / "number" / ("text" + std::to_string(n++)), NumberSeed(text));
    // The mantissa over 2^63 is about 1.3333, and times 2^-2 that gives one third, which does not
    // end in decimal and must be rounded at four places.
    Write(root / "number" / "fixed_third", FixedSeed(4, 0xAAAAAAAAAAAAAAABull, -2));
    // 0xC350 is 50000; with the binary point moved by exponent 15 the value is exactly 50000.
    Write(root / "number" / "fixed_large", FixedSeed(2, 0xC350000000000000ull, 15));

    std::vector<std::uint8_t> real = Bytes(R(0.01L).ByteImage());
    // This fuzzer wants 6 stored bytes, then 11 for an extended real: mantissa, exponent and a
    // flag byte. The flag byte stays 0, which means positive and finite.
    std::vector<std::uint8_t> extended(11, 0);
    std::uint64_t mantissa = 0xAAAAAAAAAAAAAAABull;
    std::memcpy(extended.data(), &mantissa, 8);
    // Not doubled here, unlike in FixedSeed, because the real6 fuzzer uses the exponent as it
    // reads it. The value is again one third.
    const std::int16_t exponent = -2;
    std::memcpy(extended.data() + 8, &exponent, 2);
    real.insert(real.end(), extended.begin(), extended.end());
    Write(root / "real6" / "hundredth_third", real);
    const auto largest = Real6::Largest().ByteImage();
    // Six bytes alone stop short of the 17 needed for the extended part, so only the stored-byte
    // check runs.
    Write(root / "real6" / "largest", Bytes(largest));

    // A journal as a run writes it: Start, the header, samples, a corrected
    // potential; and the same with its last record torn.
    std::vector<std::uint8_t> journal = EncodeJournalStart({4242, 123456789});
    const auto append = [&journal](const auto& record) {
        journal.insert(journal.end(), record.begin(), record.end());
    };
    append(EncodeJournalHeader(header));
    for (const SamplePoint& point : series)
        append(EncodeJournalSample(point));
    append(EncodeJournalSamplePotential(2, R(0.125L)));
    Write(root / "journal" / "run.qrvj", journal);
    // The complete journal has to be written before this, since the cut shortens the same vector.
    journal.resize(journal.size() - 7);
    Write(root / "journal" / "torn.qrvj", journal);

    // Instrument URLs, SCPI replies and identifications.
    const char* scpi[] = {"sim", "tcp://lab-dmm:5025", "tcp://[::1]:6000", "serial:/dev/ttyUSB0?baud=115200",
                          "usbtmc:/dev/usbtmc0", "+1.234567E-01", "-0.125", "-113,\"Undefined header\"",
                          "QUORVANE,SCPI-DMM,0001,1.0"};
    // Numbering restarts so that the names in this directory also begin at text0.
    n = 0;
    for (const char* text : scpi)
        Write(root / "scpi" / ("text" + std::to_string(n++)),
              std::vector<std::uint8_t>(text, text + std::strlen(text)));
    return 0;
}
