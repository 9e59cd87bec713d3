#pragma once
// Reads the lines of a form file the way both the form reader and the
// converter do: a line ends at a carriage return, and a line feed right after
// it belongs to the line end. A lone line feed is part of the line's text.

#include <istream>
#include <string>

namespace kelvas {

class LineReader {
  public:
    explicit LineReader(std::istream& in) : in_(in) {}

    // True while the file has more lines (more bytes to read).
    bool HasMore();

    // The next line's bytes without its line end (still Windows-1252).
    std::string Next();

  private:
    std::istream& in_;
};

}  // namespace kelvas
