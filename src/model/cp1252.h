#pragma once

#include <string>
#include <string_view>

namespace tirnel {

// The Unicode code point of a byte of the Windows-1252 code page. The five codes that page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same number.
char32_t Cp1252ToUnicode(unsigned char byte);

// The byte for a code point, or '?' when the code page has none.
char UnicodeToCp1252(char32_t code);

// A Windows-1252 text as UTF-8.
std::string Cp1252ToUtf8(std::string_view text);

}  // namespace tirnel
