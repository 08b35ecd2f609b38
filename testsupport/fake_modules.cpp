/*
 * Answers module calls from the public answers or from what earlier calls stored, after writing
 * each call to the log. A reading travels from the queue through ViroConvert into latest_, where
 * ViroResult picks it up, so a conversion has to come before the result that should show it. Time
 * is a single count of microseconds, moved by the clock setters, by the step after each
 * BexanMilliseconds and, if switched on, by BexanDelay. No call checks its arguments or whether
 * its module was reported ready.
 */
#include "testsupport/fake_modules.h"

#include <cmath>
#include <cstdio>

#include "devices/converter_ranges.h"
#include "devices/millisecond_clock.h"

namespace {

// Ten digits hide the rounding of a Real6: 0.1 has no exact binary form, yet it logs as 0.1.
std::string Number(long double v)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.10Lg", v);
    return text;
}

std::string Byte(std::uint8_t v)
{
    return std::to_string(static_cast<unsigned>(v));
}

Real6 ToReal6(long double v)
{
    // A value that FromValue has no result for becomes a default Real6, with no sign of it in the
    // log.
    return Real6::FromValue(v).value_or(Real6{});
}

std::int64_t ToMicros(long double milliseconds)
{
    // Infinity and NaN count as no time, since llround has no meaningful result for them.
    // Otherwise 0.1 ms gives 100, and less than half a microsecond gives 0.
    return std::isfinite(milliseconds) ? std::llround(milliseconds * 1000.0L) : 0;
}

}  // namespace

FakeModules::FakeModules()
{
    // The index in kMeasuringRanges serves as the range number. A test may change these entries
    // afterwards, as they are looked up anew at each call.
    for (std::uint8_t r = 0; r < kMeasuringRanges.size(); ++r) {
        answers.rangeNames[r] = kMeasuringRanges[r].name;
        answers.fullScales[r] = kMeasuringRanges[r].fullScale;
    }
}

void FakeModules::QueueReadings(std::initializer_list<long double> volts)
{
    readings_.insert(readings_.end(), volts.begin(), volts.end());
}

void FakeModules::SetClock(std::int32_t milliseconds)
{
    // Widened before multiplying: in 32 bits, anything above 2147483 ms, about 36 minutes, would
    // overflow.
    clockMicros_ = std::int64_t{milliseconds} * 1000;
}

void FakeModules::AdvanceClock(long double milliseconds)
{
    clockMicros_ += ToMicros(milliseconds);
}

void FakeModules::SetClockStep(long double milliseconds)
{
    stepMicros_ = ToMicros(milliseconds);
}

std::size_t FakeModules::CountCalls(std::string_view operation) const
{
    std::size_t n = 0;
    for (const auto& call : calls_) {
        // The parenthesis must follow the name directly, so counting ViroRangeName leaves out
        // ViroRangeNameFor. The size check comes first to keep the index below inside the text.
        if (call.size() > operation.size() && call.compare(0, operation.size(), operation) == 0 &&
            call[operation.size()] == '(')
            ++n;
    }
    return n;
}

void FakeModules::Log(std::string_view operation, std::string_view arguments)
{
    std::string call(operation);
    // Written even without arguments, because CountCalls looks for it.
    call += '(';
    call += arguments;
    call += ')';
    calls_.push_back(std::move(call));
}

// VIRO

bool FakeModules::ViroIsReady()
{
    Log("ViroIsReady");
    return answers.viroReady;
}

std::string FakeModules::ViroIdent()
{
    Log("ViroIdent");
    return answers.viroIdent;
}

void FakeModules::ViroClaim(const std::string& name)
{
    Log("ViroClaim", name);
    // Replaces whatever owner is set, so a claim succeeds even while another name holds the
    // module.
    answers.viroOwner = name;
}

std::string FakeModules::ViroOwner()
{
    Log("ViroOwner");
    return answers.viroOwner;
}

std::uint8_t FakeModules::ViroFirstInput()
{
    Log("ViroFirstInput");
    return answers.firstInput;
}

std::uint8_t FakeModules::ViroLastInput()
{
    Log("ViroLastInput");
    return answers.lastInput;
}

std::string FakeModules::ViroInputName(std::uint8_t input)
{
    Log("ViroInputName", Byte(input));
    // find, unlike operator[], adds no entry to the answers when the input is missing.
    const auto it = answers.inputNames.find(input);
    return it != answers.inputNames.end() ? it->second : "Input " + Byte(input);
}

std::uint8_t FakeModules::ViroFirstRange()
{
    Log("ViroFirstRange");
    return answers.firstRange;
}

std::uint8_t FakeModules::ViroLastRange()
{
    Log("ViroLastRange");
    return answers.lastRange;
}

std::string FakeModules::ViroRangeName(std::uint8_t input, std::uint8_t range)
{
    Log("ViroRangeName", Byte(input) + "," + Byte(range));
    const auto it = answers.rangeNames.find(range);
    return it != answers.rangeNames.end() ? it->second : std::string();
}

std::string FakeModules::ViroRangeNameFor(std::uint8_t input, Real6 volts)
{
    Log("ViroRangeNameFor", Byte(input) + "," + Number(volts.Value()));
    // Without an override the name belongs to the range that ViroRangeFor reports, so the two
    // agree. The voltage is only logged and never picks a range.
    if (answers.rangeNameFor)
        return *answers.rangeNameFor;
    const auto it = answers.rangeNames.find(answers.rangeFor);
    return it != answers.rangeNames.end() ? it->second : std::string();
}

std::uint8_t FakeModules::ViroRangeFor(std::uint8_t input, Real6 volts)
{
    Log("ViroRangeFor", Byte(input) + "," + Number(volts.Value()));
    return answers.rangeFor;
}

Real6 FakeModules::ViroRangeFullScale(std::uint8_t input, std::uint8_t range)
{
    Log("ViroRangeFullScale", Byte(input) + "," + Byte(range));
    const auto it = answers.fullScales.find(range);
    return it != answers.fullScales.end() ? ToReal6(it->second) : Real6{};
}

void FakeModules::ViroSelect(std::uint8_t input, std::uint8_t range)
{
    Log("ViroSelect", Byte(input) + "," + Byte(range));
    selectedInput_ = input;
    selectedRange_ = range;
}

std::uint8_t FakeModules::ViroCurrentInput()
{
    Log("ViroCurrentInput");
    // An override lets the module report another input than the one selected. Without one, the
    // answer is 0 until the first ViroSelect.
    return answers.currentInput.value_or(selectedInput_);
}

std::uint8_t FakeModules::ViroCurrentRange()
{
    Log("ViroCurrentRange");
    return answers.currentRange.value_or(selectedRange_);
}

void FakeModules::ViroPrepare()
{
    Log("ViroPrepare");
}

Real6 FakeModules::ViroResult()
{
    Log("ViroResult");
    // Takes nothing from the queue: asking twice gives the same reading. Before the first
    // conversion that is 0, whatever defaultReading says.
    return ToReal6(latest_);
}

void FakeModules::ViroConvert()
{
    Log("ViroConvert");
    ++conversions_;
    // With 1.5 and 2.5 queued, three conversions give 1.5, 2.5 and 2.5 again; with
    // repeatLastReading off, the third gives defaultReading.
    if (!readings_.empty()) {
        latest_ = readings_.front();
        // Kept apart from latest_, which may also hold defaultReading, so that only a reading that
        // was really queued is repeated.
        lastQueued_ = latest_;
        readings_.pop_front();
    } else if (answers.repeatLastReading && lastQueued_) {
        latest_ = *lastQueued_;
    } else {
        latest_ = answers.defaultReading;
    }
}

// MERU

bool FakeModules::MeruIsReady()
{
    Log("MeruIsReady");
    return answers.meruReady;
}

std::string FakeModules::MeruIdent()
{
    Log("MeruIdent");
    return answers.meruIdent;
}

void FakeModules::MeruSetRange(Real6 fullScale)
{
    Log("MeruSetRange", Number(fullScale.Value()));
    // This is the value after rounding to Real6, so a test that passes 0.1 does not get exactly
    // 0.1L back.
    meruRangeAsked_ = fullScale.Value();
}

std::uint8_t FakeModules::MeruCurrentRange()
{
    Log("MeruCurrentRange");
    // Does not follow MeruSetRange; a test that expects a change of range must set this answer
    // itself.
    return answers.meruCurrentRange;
}

void FakeModules::MeruSetOutput(Real6 volts)
{
    Log("MeruSetOutput", Number(volts.Value()));
    meruOutput_ = volts.Value();
}

// KLOS

bool FakeModules::KlosIsReady()
{
    Log("KlosIsReady");
    return answers.klosReady;
}

std::string FakeModules::KlosIdent()
{
    Log("KlosIdent");
    return answers.klosIdent;
}

void FakeModules::KlosClaim(const std::string& name)
{
    Log("KlosClaim", name);
    answers.klosOwner = name;
}

std::string FakeModules::KlosOwner()
{
    Log("KlosOwner");
    return answers.klosOwner;
}

bool FakeModules::KlosHasElectrodeMode(std::uint8_t electrodes)
{
    Log("KlosHasElectrodeMode", Byte(electrodes));
    const auto it = answers.electrodeModes.find(electrodes);
    return it != answers.electrodeModes.end() && it->second;
}

void FakeModules::KlosSetMode(int mode)
{
    Log("KlosSetMode", std::to_string(mode));
    klosMode_ = mode;
}

// These six steps leave nothing but their log entries, whose order a test can check in Calls().
void FakeModules::KlosCalRangeStep() { Log("KlosCalRangeStep"); }
void FakeModules::KlosRunStepC() { Log("KlosRunStepC"); }
void FakeModules::KlosCalZeroStep() { Log("KlosCalZeroStep"); }
void FakeModules::KlosRunStepA() { Log("KlosRunStepA"); }
void FakeModules::KlosCalApplyStep() { Log("KlosCalApplyStep"); }
void FakeModules::KlosRunStepB() { Log("KlosRunStepB"); }

void FakeModules::KlosSetScale(Real6 value)
{
    Log("KlosSetScale", Number(value.Value()));
    klosScale_ = value.Value();
}

void FakeModules::KlosReset()
{
    // Mode, scale and owner stay as they were.
    Log("KlosReset");
}

// BEXAN

bool FakeModules::BexanIsReady()
{
    Log("BexanIsReady");
    return answers.bexanReady;
}

std::string FakeModules::BexanIdent()
{
    Log("BexanIdent");
    return answers.bexanIdent;
}

std::int32_t FakeModules::BexanMilliseconds()
{
    Log("BexanMilliseconds");
    // Whole milliseconds, rounded down also below zero.
    std::int64_t ms = clockMicros_ / 1000;
    // Division cuts toward zero, so a negative remainder needs one less: -1500 microseconds gives
    // -1, then -2, while -2000 stays at -2.
    if (clockMicros_ % 1000 < 0)
        --ms;
    // Moved after the answer is taken: from 100 ms with a step of 10, the calls give 100, 110,
    // 120. A loop that waits for time to pass can thus end.
    clockMicros_ += stepMicros_;
    // Only the answer wraps, the count itself runs on in 64 bits: one millisecond after 2147483647
    // reads as -2147483648.
    return WrapMilliseconds(ms);
}

void FakeModules::BexanDelay(Real6 milliseconds)
{
    Log("BexanDelay", Number(milliseconds.Value()));
    // A delay of zero or less is logged but never turns the clock back.
    if (delayAdvancesClock_ && milliseconds.Value() > 0.0L)
        clockMicros_ += ToMicros(milliseconds.Value());
}
