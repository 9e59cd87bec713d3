// Line-by-line reading of form files, one line in memory at a time.
#include "core/line_reader.h"

namespace kelvas {

bool LineReader::HasMore() {
    return in_.good() && in_.peek() != std::istream::traits_type::eof();
}

std::string LineReader::Next() {
    std::string line;
    if (!HasMore()) return line;
    // A lone line feed is kept as text; only a carriage return ends the line.
    std::getline(in_, line, '\r');
    if (in_.peek() == '\n') in_.get();
    return line;
}

}  // namespace kelvas
