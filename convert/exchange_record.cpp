// SPDX-License-Identifier: Apache-2.0
// The exchange record of one form.
#include "convert/exchange_record.h"

#include "core/cp1252.h"
#include "core/text.h"
#include "location/square_box.h"

namespace kelvas {
namespace {

// Turns the fields of one form into lines of caret-separated text appended to the caller's string.
// AppendExchangeRecord fixes the order of the lines, and RecordBuilder makes each of them, reading
// every field through V so that an empty one arrives as "ng". An optional part is left out when
// its value is "ng", while a fixed part writes "ng" to hold its place. Fields are copied without
// looking for line ends, so line feeds must have become blanks before, as ReadFormLines sees to.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kAreaLineMaxChars = 255;

// The first or last n characters; Windows-1252 has one byte per character.
std::string_view Left(std::string_view v, std::size_t n) {
    return v.substr(0, n);
}
// Right("1994", 2) is "94". The size test comes first because the unsigned subtraction would wrap
// for a shorter text.
std::string_view Right(std::string_view v, std::size_t n) {
    return v.size() <= n ? v : v.substr(v.size() - n);
}

// Expects a value that has been through ExchangeValue; a raw empty text would pass as given.
bool Given(std::string_view value) {
    return value != kNotGiven;
}

// Maps only the bytes from `start` on, since `out` already holds earlier lines and records.
void AppendMapped(std::string& out, std::string_view v, const Cp1252CaseTable& table) {
    const std::size_t start = out.size();
    out.append(v);
    for (std::size_t i = start; i < out.size(); ++i) {
        out[i] = static_cast<char>(table[static_cast<unsigned char>(out[i])]);
    }
}

// Keeps references to the form and the output, so both must outlive it, and V hands out views
// rather than copies.
class RecordBuilder {
  public:
    RecordBuilder(const FormFileReader& form, std::string& out) : form_(form), out_(out) {}

    std::string_view V(FieldRef field) const { return ExchangeValue(form_.Field(field)); }

    // Year "1994", country "NO" and form id "TL" give "94^NO^0TL^0^0^0^0". The coordinating body
    // depends on the project name: without a name it is left out, and with a name but no body the
    // line ends in "^-ng".
    void Line1() {
        Put(Right(V(kStartYear), 2));
        Put("^");
        Put(Left(V(kCountry), 2));
        Put("^0");
        Put(Left(V(kFormId), 2));
        Put("^0^0^0^0");
        if (Given(V(kProjectName))) {
            Put("^");
            Put(V(kProjectName));
            Put("^-");
            Put(V(kCoordinatingBody));
        }
        End();
    }

    // A track chart answer starting with Y or y puts "CH^" before "MSQ". The latitude alone
    // decides whether the fixed position goes out, so a missing longitude then reads "ng".
    void AreaLine() {
        const std::size_t start = out_.size();
        const std::string_view chart = Left(V(kTrackChart), 1);
        if (!chart.empty() && kCp1252Upper[static_cast<unsigned char>(chart[0])] == 'Y') {
            Put("CH^");
        }
        Put("MSQ");
        for (int j = 0; j < kAreaSlotCount; ++j) {
            const std::string_view slot = V(AreaSlot(j));
            if (!Given(slot)) continue;
            Put("^");
            Put(SquareWithSemicolon(slot));
        }
        if (Given(V(kFixedLatitude))) {
            Put("^");
            Put(V(kFixedLatitude));
            Put(" ");
            Put(V(kFixedLongitude));
        }
        if (Given(V(kGeographicArea))) {
            Put("^");
            Put(V(kGeographicArea));
        }
        // Counted from the start of this line, not of `out_`. The cut comes before End, so the
        // line keeps its CR LF and takes at most 257 bytes with it.
        if (out_.size() - start > kAreaLineMaxChars) out_.resize(start + kAreaLineMaxChars);
        End();
    }

    // One known port is enough for the bracket: a departure from Bergen without an arrival port
    // gives "^(Bergen to ng)".
    void DatesLine() {
        Put(V(kStartDay));
        Put("^");
        Put(V(kStartMonth));
        Put("^");
        Put(V(kEndDay));
        Put("^");
        Put(V(kEndMonth));
        if (Given(V(kDeparturePort)) || Given(V(kArrivalPort))) {
            Put("^(");
            Put(V(kDeparturePort));
            Put(" to ");
            Put(V(kArrivalPort));
            Put(")");
        }
        End();
    }

    void CruiseLine() {
        Put("CR ");
        Put(V(kCruiseName));
        if (Given(V(kNarrative))) {
            Put(" ");
            Put(V(kNarrative));
        }
        if (Given(V(kOriginatorsRef))) {
            Put(" - ref ");
            Put(V(kOriginatorsRef));
        }
        End();
    }

    void ShipLine() {
        Put(V(kShipName));
        if (Given(V(kCallSign))) {
            Put("^(");
            Put(V(kCallSign));
            Put(")");
        }
        if (Given(V(kShipType))) {
            Put("^");
            Put(V(kShipType));
        }
        End();
    }

    // Address A goes out even when not given. The line is written twice.
    void EnquiryAddressLines() {
        const std::size_t start = out_.size();
        Put(V(EnquiryAddress(0)));
        // Later addresses that are not given leave no empty place: with only the first and third
        // filled, the line is "A^C".
        for (int k = 1; k < kEnquiryAddressCount; ++k) {
            const std::string_view address = V(EnquiryAddress(k));
            if (!Given(address)) continue;
            Put("^");
            Put(address);
        }
        End();
        // Measured after End, so the second copy brings its own CR LF.
        const std::size_t length = out_.size() - start;
        // Room is made first so that the string copies from itself without having to move its
        // buffer during the append.
        out_.reserve(out_.size() + length);
        out_.append(out_, start, length);
    }

    // A row is skipped only when all four fields are not given. RP "h10", number " 12 " and
    // enquiry "A" without a description give "H10^12^a^a^ng". In a row that does go out, a missing
    // RP is upper-cased like any other and reads "NG".
    void ObservationLines() {
        for (int r = 0; r < kObservationRowCount; ++r) {
            const ObservationRowFields row = ObservationRow(r);
            const std::string_view rp = V(row.rp), number = V(row.number), enquiry = V(row.enquiry),
                                   description = V(row.description);
            if (!Given(rp) && !Given(number) && !Given(enquiry) && !Given(description)) continue;
            AppendMapped(out_, rp, kCp1252Upper);
            Put("^");
            Put(TrimBlanks(number));
            Put("^");
            AppendMapped(out_, enquiry, kCp1252Lower);
            Put("^");
            AppendMapped(out_, enquiry, kCp1252Lower);
            Put("^ng");
            if (Given(description)) {
                Put("^");
                Put(description);
            }
            End();
        }
    }

    // The "T" joins the RP code directly: "d01" with enquiry "B" starts "D01T^1^B^B^". Here the
    // enquiry keeps its case, unlike in the observation rows.
    void TimeSeriesLines() {
        for (int r = 0; r < kTimeSeriesRowCount; ++r) {
            const TimeSeriesRowFields row = TimeSeriesRow(r);
            const std::string_view rp = V(row.rp), enquiry = V(row.enquiry),
                                   latitude = V(row.latitude), longitude = V(row.longitude),
                                   description = V(row.description);
            if (!Given(rp) && !Given(enquiry) && !Given(latitude) && !Given(longitude) &&
                !Given(description)) {
                continue;
            }
            AppendMapped(out_, rp, kCp1252Upper);
            Put("T^1^");
            Put(enquiry);
            Put("^");
            Put(enquiry);
            Put("^");
            Put(latitude);
            Put("^");
            Put(longitude);
            if (Given(description)) {
                Put("^");
                Put(description);
            }
            End();
        }
    }

    void WholeLine(FieldRef field) {
        Put(V(field));
        End();
    }

    void Put(std::string_view piece) { out_.append(piece); }
    void End() { out_.append(kLineEnd); }

  private:
    const FormFileReader& form_;
    std::string& out_;
};

}  // namespace

// The result is a view of `raw` or of the constant, so it lasts only as long as the bytes behind
// `raw`.
std::string_view ExchangeValue(std::string_view raw) {
    return IsBlank(raw) ? kNotGiven : raw;
}

// The order of these calls is the layout of the record. A form without observation or time-series
// rows gives 11 lines: eight single ones, the enquiry line twice and the closing "*".
void AppendExchangeRecord(const FormFileReader& form, std::string& out) {
    RecordBuilder b(form, out);
    b.Line1();
    b.WholeLine(kCountry);
    b.AreaLine();
    b.WholeLine(kLaboratory);
    b.DatesLine();
    b.CruiseLine();
    b.ShipLine();
    b.WholeLine(kChiefScientist);
    b.EnquiryAddressLines();
    b.ObservationLines();
    b.TimeSeriesLines();
    b.Put("*");
    b.End();
}

}  // namespace kelvas
