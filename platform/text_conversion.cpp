/*
 * Converts between QString and two byte forms: stored Windows-1252 text and native file names.
 * Stored text passes through UTF-32, so that each character is one unit; a refused character is
 * returned with its position instead of bytes.
 */
#include "platform/text_conversion.h"

#include "core/windows1252.h"

#include <QFile>

QString StoredTextToQString(std::string_view bytes)
{
    return QString::fromStdU32String(DecodeWindows1252(bytes));
}

StoredTextEncoding QStringToStoredText(const QString& text)
{
    const std::u32string characters = text.toStdU32String();
    Windows1252Encoding encoded = EncodeWindows1252(characters);
    StoredTextEncoding result;
    if (encoded) {
        result.Bytes = std::move(encoded.Bytes);
        return result;
    }
    result.RefusedCharacter = QString::fromStdU32String(std::u32string(1, encoded.Refused));
    // RefusedAt counts UTF-32 characters; converting the prefix back measures it in QString's
    // UTF-16 units.
    result.RefusedPosition =
        QString::fromStdU32String(characters.substr(0, *encoded.RefusedAt)).size();
    return result;
}

QString UnstorableCharacterMessage(const QString& character)
{
    // The text must not be empty, as front() needs a character.
    const char32_t c = character.toStdU32String().front();
    // The code is padded to four hex digits: 937 is shown as U+03A9.
    return QStringLiteral("Invalid character \"%1\" (U+%2). The text can hold Western European "
                          "letters, the euro sign, dashes and typographic quotes (Windows-1252).")
        .arg(character, QStringLiteral("%1").arg(std::uint32_t(c), 4, 16, QLatin1Char('0')).toUpper());
}

QString FileNameToQString(const std::string& nativeName)
{
    return QFile::decodeName(QByteArray::fromStdString(nativeName));
}

std::string QStringToFileName(const QString& name)
{
    return QFile::encodeName(name).toStdString();
}
