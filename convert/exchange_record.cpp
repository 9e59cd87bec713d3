// The exchange record of one form.
#include "convert/exchange_record.h"

#include "core/text.h"

namespace kelvas {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kAreaLineMaxChars = 255;
constexpr int kAreaSlotFirst = 4;
constexpr int kAreaSlotLast = 21;
constexpr int kEnquiryAddressCount = 6;
constexpr int kObservationRows = 26;
constexpr int kTimeSeriesRows = 15;

bool Given(const std::string& value) {
    return value != kNotGiven;
}

// An area slot with a full stop as its fourth character gets a semicolon
// there: squares typed as 215.43 are meant as 215;43.
std::string AreaSlotValue(const std::string& value) {
    if (CharAt(value, 3) != ".") return value;
    return LeftChars(value, 3) + ";" + MidChars(value, 4);
}

void AppendLine1(const FormLines& f, std::string& out) {
    out += RightChars(f.P1(13), 2);  // start year
    out += '^';
    out += LeftChars(f.P1(1), 2);  // country
    out += "^0";
    out += LeftChars(f.P1(0), 2);  // form ID
    out += "^0^0^0^0";
    if (Given(f.P1(3))) {  // project, co-ordinating body
        out += '^';
        out += f.P1(3);
        out += "^-";
        out += f.P1(4);
    }
    out += kLineEnd;
}

void AppendAreaLine(const FormLines& f, std::string& out) {
    std::string line;
    if (ToUpper(LeftChars(f.P2(0), 1)) == "Y") line += "CH^";  // track chart
    line += "MSQ";
    for (int slot = kAreaSlotFirst; slot <= kAreaSlotLast; ++slot) {
        if (!Given(f.P2(slot))) continue;
        line += '^';
        line += AreaSlotValue(f.P2(slot));
    }
    if (Given(f.P2(2))) {  // fixed position
        line += '^';
        line += f.P2(2);
        line += ' ';
        line += f.P2(3);
    }
    if (Given(f.P2(1))) {  // geographic area
        line += '^';
        line += f.P2(1);
    }
    out += LeftChars(line, kAreaLineMaxChars);
    out += kLineEnd;
}

void AppendDatesLine(const FormLines& f, std::string& out) {
    out += f.P1(11);
    out += '^';
    out += f.P1(12);
    out += '^';
    out += f.P1(14);
    out += '^';
    out += f.P1(15);
    if (Given(f.P1(17)) || Given(f.P1(18))) {  // ports of departure and arrival
        out += "^(";
        out += f.P1(17);
        out += " to ";
        out += f.P1(18);
        out += ')';
    }
    out += kLineEnd;
}

void AppendCruiseLine(const FormLines& f, std::string& out) {
    out += "CR ";
    out += f.P1(8);
    if (Given(f.P1(19))) {  // narrative
        out += ' ';
        out += f.P1(19);
    }
    if (Given(f.P1(2))) {  // originator's reference
        out += " - ref ";
        out += f.P1(2);
    }
    out += kLineEnd;
}

void AppendShipLine(const FormLines& f, std::string& out) {
    out += f.P1(5);
    if (Given(f.P1(6))) {  // call sign
        out += "^(";
        out += f.P1(6);
        out += ')';
    }
    if (Given(f.P1(7))) {  // type of ship
        out += '^';
        out += f.P1(7);
    }
    out += kLineEnd;
}

std::string EnquiryAddressesLine(const FormLines& f) {
    std::string line = f.P3(0);  // address A goes out even when not given
    for (int i = 1; i < kEnquiryAddressCount; ++i) {
        if (!Given(f.P3(i))) continue;
        line += '^';
        line += f.P3(i);
    }
    line += kLineEnd;
    return line;
}

void AppendObservationLines(const FormLines& f, std::string& out) {
    for (int r = 0; r < kObservationRows; ++r) {
        const std::string& rp = f.P3(6 + 4 * r);
        const std::string& number = f.P3(7 + 4 * r);
        const std::string& enquiry = f.P3(8 + 4 * r);
        const std::string& description = f.P3(9 + 4 * r);
        if (!Given(rp) && !Given(number) && !Given(enquiry) && !Given(description)) continue;
        std::string letters = ToLower(enquiry);
        out += ToUpper(rp);
        out += '^';
        out += TrimBlanks(number);
        out += '^';
        out += letters;
        out += '^';
        out += letters;
        out += "^ng";
        if (Given(description)) {
            out += '^';
            out += description;
        }
        out += kLineEnd;
    }
}

void AppendTimeSeriesLines(const FormLines& f, std::string& out) {
    for (int r = 0; r < kTimeSeriesRows; ++r) {
        const std::string& rp = f.P4(5 * r);
        const std::string& enquiry = f.P4(5 * r + 1);
        const std::string& latitude = f.P4(5 * r + 2);
        const std::string& longitude = f.P4(5 * r + 3);
        const std::string& description = f.P4(5 * r + 4);
        if (!Given(rp) && !Given(enquiry) && !Given(latitude) && !Given(longitude) &&
            !Given(description)) {
            continue;
        }
        out += ToUpper(rp);
        out += "T^1^";
        out += enquiry;
        out += '^';
        out += enquiry;
        out += '^';
        out += latitude;
        out += '^';
        out += longitude;
        if (Given(description)) {
            out += '^';
            out += description;
        }
        out += kLineEnd;
    }
}

void AppendWholeLine(const std::string& text, std::string& out) {
    out += text;
    out += kLineEnd;
}

}  // namespace

void NormaliseFormLines(FormLines& lines) {
    for (int n = 1; n < kEndLinePosition; ++n) {
        std::string& t = lines.text[n];
        if (t.find_first_not_of(' ') == std::string::npos) t = kNotGiven;
    }
}

void AppendExchangeRecord(const FormLines& f, std::string& out) {
    AppendLine1(f, out);
    AppendWholeLine(f.P1(1), out);  // country
    AppendAreaLine(f, out);
    AppendWholeLine(f.P1(10), out);  // laboratory
    AppendDatesLine(f, out);
    AppendCruiseLine(f, out);
    AppendShipLine(f, out);
    AppendWholeLine(f.P1(9), out);  // chief scientist
    std::string addresses = EnquiryAddressesLine(f);
    out += addresses;
    out += addresses;
    AppendObservationLines(f, out);
    AppendTimeSeriesLines(f, out);
    out += '*';
    out += kLineEnd;
}

}  // namespace kelvas
