// The parameter-code tests.
#include "codes/rp_check.h"

namespace kelvas {

bool IsRpField(FieldRef field) {
    if (field.page == 3) return field.index >= 6 && (field.index - 2) % 4 == 0;
    if (field.page == 4) return field.index % 5 == 0;
    return false;
}

std::optional<std::string> CatalogueTestMessage(std::string_view) { return std::nullopt; }

std::optional<std::string> FormTestMessage(std::string_view) { return std::nullopt; }

}  // namespace kelvas
