#pragma once
// The default records, byte by byte, as tables of (offset, bytes); every byte
// not named in a table is zero. Written out by hand from the documented
// layout, independently of the code that builds the defaults.

#include "testsupport/record_test_support.h"

#include <vector>

inline const std::vector<ByteRun>& DefaultHeaderRuns()
{
    static const std::vector<ByteRun> runs = {
        {640, TextBytes("0", 21)},                         // TimeMinText
        {661, TextBytes("100 s", 21)},                     // TimeMaxText
        {682, TextBytes("-1", 21)},                        // PotentialMinText
        {703, TextBytes("1 V", 21)},                       // PotentialMaxText
        {724, {0x32, 0x00}},                               // Damping 50
        {726, {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23}},       // Period 0.01
    };
    return runs;
}

inline const std::vector<ByteRun>& DefaultSettingsRuns()
{
    static const std::vector<ByteRun> runs = {
        {0, {0x02}},                                       // Electrodes
        {1, {0x00}},                                       // StopAtMaxTime
        {2, {0x02, 0x00}},                                 // MarkStyle
        {4, {0x0A, 0x00}},                                 // Partitions
        {6, {0xFF, 0x00, 0x00, 0x00}},                     // LineColor red
        {10, {0x80, 0x80, 0x80, 0x00}},                    // MarkColor grey
        {14, {0xFF, 0xFF, 0xFF, 0x00}},                    // BackgroundColor white
        {18, Repeat({0xFF, 0xFF, 0xFF, 0x00}, 16)},        // CustomColors
        {82, {0x00, 0x00, 0x00, 0x00}},                    // reserved
        {86, TextBytes("", 68)},                           // CurrentDirectory
        {154, {0x85, 0x00, 0x00, 0x00, 0x00, 0x00}},       // FrameWidth 16
        {160, {0x85, 0x00, 0x00, 0x00, 0x00, 0x40}},       // FrameHeight 24
        {166, {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},       // MarginLeft 2
        {172, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},       // MarginTop 1
        {178, {0x0C, 0x00}},                               // font height 12
        {180, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},       // width, escapement, orientation
        {186, {0x00, 0x00}},                               // weight
        {188, {0x00, 0x00, 0x00, 0x00}},                   // italic, underline, strike-out, character set
        {192, {0x03, 0x02, 0x02, 0x00}},                   // output, clip precision, quality, pitch and family
        {196, TextBytes("Times New Roman", 32)},           // face name
        {228, {0x00, 0x00, 0x00, 0x00}},                   // TextColor black
        {232, {0x00, 0x00, 0x00, 0x00}},                   // PrintLineColor black
        {236, {0x02}},                                     // ConverterInput
        {237, {0x00, 0x00}},                               // SlopeAnalysis off
    };
    return runs;
}
