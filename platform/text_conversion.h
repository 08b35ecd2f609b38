#pragma once
// Text at the toolkit's edge. Stored text fields hold Windows-1252 bytes
// (core/windows1252.h gives the rule); file names are in the file system's
// own encoding. These are the only conversions between either and QString.

#include <QString>

#include <optional>
#include <string>
#include <string_view>

QString StoredTextToQString(std::string_view bytes);

// A typed text in the stored form, or the first character it cannot hold.
struct StoredTextEncoding {
    std::string Bytes;
    std::optional<QString> RefusedCharacter;  // a character beyond the basic plane stays whole
    qsizetype RefusedPosition = -1;           // where it stands in the typed text

    explicit operator bool() const { return !RefusedCharacter; }
};

StoredTextEncoding QStringToStoredText(const QString& text);

// What the operator is told about a character that stored text cannot hold.
QString UnstorableCharacterMessage(const QString& character);

// A file's name as the file system holds it, as text for the screen and the
// page, and back.
QString FileNameToQString(const std::string& nativeName);
std::string QStringToFileName(const QString& name);
