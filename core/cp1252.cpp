// Windows-1252 conversion.
#include "core/cp1252.h"

namespace kelvas {

std::string Cp1252ToUtf8(std::string_view bytes) { return std::string(bytes); }
std::string Utf8ToCp1252(std::string_view utf8) { return std::string(utf8); }

}  // namespace kelvas
