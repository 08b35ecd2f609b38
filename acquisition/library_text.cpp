/*
 * Cuts a text to the display limit; shorter texts pass whole.
 */
#include "acquisition/library_text.h"

std::string ShownLibraryText(std::string_view text)
{
    return std::string(text.substr(0, kLibraryTextLimit));
}
