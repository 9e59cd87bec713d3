// SPDX-License-Identifier: Apache-2.0
// Fuzz target: the conversion's byte path against the record's texts. The
// same form file is converted as the conversion does it, in raw bytes, and
// as File > Open reads it into the record, whose texts (as Save would write
// them) go through the exchange format written here from its line table over
// decoded text, then are encoded again. Both must give the same bytes.
#include <cstdint>
#include <string>

#include "convert/exchange_record.h"
#include "convert/form_lines.h"
#include "core/cp1252.h"
#include "core/form_file.h"
#include "core/text.h"
#include "fuzz_support.h"

namespace kelvas::fuzz {
namespace {

// Keeps only a reference to the form, so the form must outlive this object. CheckBothPaths builds
// it as a temporary and uses it within one expression, which is enough.
class TextRecord {
  public:
    explicit TextRecord(const CruiseForm& form) : form_(form) {}

    // V(x): the text as Save writes it, "ng" when empty or only blanks.
    std::string V(FieldRef field) const {
        // Line breaks become blanks before the test, so a field of nothing but line breaks also
        // ends up as "ng".
        std::string text = LineBreaksToBlanks(form_.Text(field));
        return text.find_first_not_of(' ') == std::string::npos ? "ng" : text;
    }
    // A field whose typed text is exactly "ng" cannot be told from an empty one and counts as not
    // given.
    bool Given(FieldRef field) const { return V(field) != "ng"; }

    std::string Build() const {
        std::string r;
        // The cuts work on what V returns, so an empty field still fills its place with "ng".
        // Start year "1987", country "GB" and form id "12" give "87^GB^012^0^0^0^0".
        r += RightChars(V(kStartYear), 2) + "^" + LeftChars(V(kCountry), 2) + "^0" +
             LeftChars(V(kFormId), 2) + "^0^0^0^0";
        if (Given(kProjectName)) r += "^" + V(kProjectName) + "^-" + V(kCoordinatingBody);
        r += "\r\n" + V(kCountry) + "\r\n";

        // Only the first character counts, in either case: "yes" selects "CH^MSQ", while an empty
        // field gives "ng", hence "N" and plain "MSQ".
        std::string area = ToUpper(LeftChars(V(kTrackChart), 1)) == "Y" ? "CH^MSQ" : "MSQ";
        for (int j = 0; j < kAreaSlotCount; ++j) {
            if (!Given(AreaSlot(j))) continue;
            std::string slot = V(AreaSlot(j));
            // Exactly one character is replaced, because MidChars resumes at offset 4: "123.4"
            // becomes "123;4".
            if (CharAt(slot, 3) == ".") slot = LeftChars(slot, 3) + ";" + MidChars(slot, 4);
            area += "^" + slot;
        }
        // The latitude alone decides. A longitude without one is left out, and a latitude without
        // a longitude is followed by "ng".
        if (Given(kFixedLatitude)) area += "^" + V(kFixedLatitude) + " " + V(kFixedLongitude);
        if (Given(kGeographicArea)) area += "^" + V(kGeographicArea);
        // The limit covers the prefix and the carets too, and counts characters, not UTF-8 bytes.
        // The line end is added after the cut so that it cannot be lost.
        r += LeftChars(area, 255) + "\r\n";

        r += V(kLaboratory) + "\r\n";
        r += V(kStartDay) + "^" + V(kStartMonth) + "^" + V(kEndDay) + "^" + V(kEndMonth);
        if (Given(kDeparturePort) || Given(kArrivalPort)) {
            r += "^(" + V(kDeparturePort) + " to " + V(kArrivalPort) + ")";
        }
        r += "\r\nCR " + V(kCruiseName);
        if (Given(kNarrative)) r += " " + V(kNarrative);
        if (Given(kOriginatorsRef)) r += " - ref " + V(kOriginatorsRef);
        r += "\r\n" + V(kShipName);
        if (Given(kCallSign)) r += "^(" + V(kCallSign) + ")";
        if (Given(kShipType)) r += "^" + V(kShipType);
        r += "\r\n" + V(kChiefScientist) + "\r\n";

        // The first address always opens the line, as "ng" when empty, while later empty ones are
        // dropped: only a third address "X" gives "ng^X".
        std::string addresses = V(EnquiryAddress(0));
        for (int k = 1; k < kEnquiryAddressCount; ++k) {
            if (Given(EnquiryAddress(k))) addresses += "^" + V(EnquiryAddress(k));
        }
        r += addresses + "\r\n" + addresses + "\r\n";

        for (int i = 0; i < kObservationRowCount; ++i) {
            const ObservationRowFields row = ObservationRow(i);
            if (!Given(row.rp) && !Given(row.number) && !Given(row.enquiry) &&
                !Given(row.description)) {
                continue;
            }
            const std::string letters = ToLower(V(row.enquiry));
            // Trimming cannot empty the number, since V never returns only blanks. The enquiry
            // letters are lowered here, but the time series rows below keep them as typed.
            r += ToUpper(V(row.rp)) + "^" + TrimBlanks(V(row.number)) + "^" + letters + "^" +
                 letters + "^ng";
            if (Given(row.description)) r += "^" + V(row.description);
            r += "\r\n";
        }
        for (int i = 0; i < kTimeSeriesRowCount; ++i) {
            const TimeSeriesRowFields row = TimeSeriesRow(i);
            bool any = false;
            for (FieldRef f : row.Columns()) any = any || Given(f);
            if (!any) continue;
            r += ToUpper(V(row.rp)) + "T^1^" + V(row.enquiry) + "^" + V(row.enquiry) + "^" +
                 V(row.latitude) + "^" + V(row.longitude);
            if (Given(row.description)) r += "^" + V(row.description);
            r += "\r\n";
        }
        return r + "*\r\n";
    }

  private:
    const CruiseForm& form_;
};

void CheckBothPaths(std::string_view file) {
    FormLines lines;
    // Files the byte path does not find compatible have no record to compare, so they end here.
    if (ReadFormLinesFromBytes(file, lines) != FormReadResult::Compatible) return;
    std::string bytePath;
    AppendExchangeRecord(lines.form, bytePath);

    CruiseForm form;
    const ReadResult read = ReadFormBytes(file, form);
    Require(read.error == 0 && !read.warning, "paths: a compatible file opens cleanly");
    // Encoding comes last because the cuts above must count decoded characters: a euro sign takes
    // three bytes in UTF-8 but one in Windows-1252.
    const std::string textPath = Utf8ToCp1252(TextRecord(form).Build());
    Require(bytePath == textPath, "paths: the byte path gives the bytes of the texts' record",
            Mismatch(textPath, bytePath));
}

}  // namespace
}  // namespace kelvas::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = kelvas::fuzz::AsView(data, size);
    kelvas::fuzz::CheckBothPaths(input);
    kelvas::fuzz::CheckBothPaths(kelvas::fuzz::FormFileOfPieces(input));
    return 0;
}
