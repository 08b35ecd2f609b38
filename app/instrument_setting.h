#pragma once
// The instrument chosen with Setup, Instrument..., kept in the program's own
// settings (never in verdanix.ini). `--instrument URL` overrides it for one
// start without saving it.

#include <optional>
#include <string>

// The stored URL text; "sim" when none was stored.
std::string StoredInstrumentUrl();
void StoreInstrumentUrl(const std::string& url);

// The URL this start records from: the command line's if given, else the
// stored one.
std::string InstrumentUrlForStart(const std::optional<std::string>& commandLine);
