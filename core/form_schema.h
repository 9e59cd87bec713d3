// SPDX-License-Identifier: Apache-2.0
#pragma once
// The form's structure, in one place: the four page arrays and their sizes,
// a name for every single field, the repeated groups as row views with their
// counts, the flat record-position order, and the record type each field
// carries in the form file. Every layer speaks of fields through these names;
// no other file knows an index, an offset or a count.

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>

namespace kelvas {

// A field of the record: page 1 to 4 (the arrays p1 to p4) and its index.
struct FieldRef {
    int page = 1;
    int index = 0;
    friend bool operator==(const FieldRef&, const FieldRef&) = default;
};

constexpr FieldRef p1(int i) {
    return {1, i};
}
constexpr FieldRef p2(int i) {
    return {2, i};
}
constexpr FieldRef p3(int i) {
    return {3, i};
}
constexpr FieldRef p4(int i) {
    return {4, i};
}

// Page 1, General: single fields only.
inline constexpr FieldRef kFormId = p1(0);
inline constexpr FieldRef kCountry = p1(1);
inline constexpr FieldRef kOriginatorsRef = p1(2);
inline constexpr FieldRef kProjectName = p1(3);
inline constexpr FieldRef kCoordinatingBody = p1(4);
inline constexpr FieldRef kShipName = p1(5);
inline constexpr FieldRef kCallSign = p1(6);
inline constexpr FieldRef kShipType = p1(7);
inline constexpr FieldRef kCruiseName = p1(8);
inline constexpr FieldRef kChiefScientist = p1(9);
inline constexpr FieldRef kLaboratory = p1(10);
inline constexpr FieldRef kStartDay = p1(11);
inline constexpr FieldRef kStartMonth = p1(12);
inline constexpr FieldRef kStartYear = p1(13);
inline constexpr FieldRef kEndDay = p1(14);
inline constexpr FieldRef kEndMonth = p1(15);
inline constexpr FieldRef kEndYear = p1(16);
inline constexpr FieldRef kDeparturePort = p1(17);
inline constexpr FieldRef kArrivalPort = p1(18);
inline constexpr FieldRef kNarrative = p1(19);
inline constexpr int kGeneralFieldCount = kNarrative.index + 1;

// Page 2, Location: four single fields, then the area slots.
inline constexpr FieldRef kTrackChart = p2(0);
inline constexpr FieldRef kGeographicArea = p2(1);
inline constexpr FieldRef kFixedLatitude = p2(2);
inline constexpr FieldRef kFixedLongitude = p2(3);
inline constexpr int kAreaSlotCount = 18;
// Area slot j (0 to 17), in filling order.
constexpr FieldRef AreaSlot(int j) {
    return p2(kFixedLongitude.index + 1 + j);
}
inline constexpr int kLocationFieldCount = AreaSlot(kAreaSlotCount).index;

// What a field holds in a fresh form and after its page is emptied: the
// track-chart answer is "N" (no chart) until the user says otherwise.
struct FieldPreset {
    FieldRef field;
    const char* text;
};
inline constexpr FieldPreset kFieldPresets[] = {{kTrackChart, "N"}};

// A parameter code, as an RP field holds it and the catalogue lists it: a
// letter and two digits ("H09"). Several in one field are comma-separated.
inline constexpr std::size_t kParameterCodeChars = 3;
inline constexpr char kParameterCodeSeparator = ',';

// Page 3, Observations: the enquiry addresses A, B, ..., then the rows.
inline constexpr int kEnquiryAddressCount = 6;
// Enquiry address k (0 to 5 for A to F).
constexpr FieldRef EnquiryAddress(int k) {
    return p3(k);
}

struct ObservationRowFields {
    static constexpr int kColumnCount = 4;
    FieldRef rp, number, enquiry, description;

    // The row's fields left to right, the order of the page and the file.
    constexpr std::array<FieldRef, kColumnCount> Columns() const {
        return {rp, number, enquiry, description};
    }
};
inline constexpr int kObservationRowCount = 26;
// Observation row r (0 to 25): down the left half of the page, then the right.
constexpr ObservationRowFields ObservationRow(int r) {
    const int first = kEnquiryAddressCount + ObservationRowFields::kColumnCount * r;
    return {p3(first), p3(first + 1), p3(first + 2), p3(first + 3)};
}
inline constexpr int kObservationsFieldCount = ObservationRow(kObservationRowCount).rp.index;

// The observation row a field of page 3 belongs to; none for an address.
constexpr std::optional<int> ObservationRowOf(FieldRef field) {
    if (field.page != ObservationRow(0).rp.page || field.index < ObservationRow(0).rp.index ||
        field.index >= kObservationsFieldCount) {
        return std::nullopt;
    }
    return (field.index - ObservationRow(0).rp.index) / ObservationRowFields::kColumnCount;
}

// Page 4, Time Series: rows only.
struct TimeSeriesRowFields {
    static constexpr int kColumnCount = 5;
    FieldRef rp, enquiry, latitude, longitude, description;

    constexpr std::array<FieldRef, kColumnCount> Columns() const {
        return {rp, enquiry, latitude, longitude, description};
    }
};
inline constexpr int kTimeSeriesRowCount = 15;
constexpr TimeSeriesRowFields TimeSeriesRow(int r) {
    const int first = TimeSeriesRowFields::kColumnCount * r;
    return {p4(first), p4(first + 1), p4(first + 2), p4(first + 3), p4(first + 4)};
}
inline constexpr int kTimeSeriesFieldCount = TimeSeriesRow(kTimeSeriesRowCount).rp.index;

// The time-series row a field of page 4 belongs to.
constexpr std::optional<int> TimeSeriesRowOf(FieldRef field) {
    if (field.page != TimeSeriesRow(0).rp.page || field.index < 0 ||
        field.index >= kTimeSeriesFieldCount) {
        return std::nullopt;
    }
    return field.index / TimeSeriesRowFields::kColumnCount;
}

// Number of fields of page 1 to 4; index 0 is unused.
inline constexpr int kPageCount = 4;
inline constexpr std::array<int, kPageCount + 1> kPageFieldCount = {
    0, kGeneralFieldCount, kLocationFieldCount, kObservationsFieldCount, kTimeSeriesFieldCount};
inline constexpr int kRecordFieldCount =
    kGeneralFieldCount + kLocationFieldCount + kObservationsFieldCount + kTimeSeriesFieldCount;

constexpr bool IsValidField(FieldRef field) {
    return field.page >= 1 && field.page <= kPageCount && field.index >= 0 &&
           field.index < kPageFieldCount[field.page];
}

// The flat reading order p1, p2, p3, p4 (0 to 226), by which the form file and
// the conversion place fields.
constexpr FieldRef FieldAtRecordPosition(int position) {
    int page = 1;
    while (page <= kPageCount && position >= kPageFieldCount[page]) {
        position -= kPageFieldCount[page];
        ++page;
    }
    if (page > kPageCount || position < 0) throw std::out_of_range("record position");
    return {page, position};
}

constexpr int RecordPositionOf(FieldRef field) {
    if (!IsValidField(field)) throw std::out_of_range("field");
    int position = field.index;
    for (int page = 1; page < field.page; ++page) position += kPageFieldCount[page];
    return position;
}

// Record types of the form file's lines: headers, every field's own type,
// the end line.
inline constexpr int kHeaderRecordType = 0;
inline constexpr int kEndRecordType = 41;

constexpr int RecordTypeOf(FieldRef field) {
    constexpr int kFirstLocationType = kGeneralFieldCount + 1;
    constexpr int kAreaSlotType = kFirstLocationType + AreaSlot(0).index;
    constexpr int kFirstAddressType = kAreaSlotType + 1;
    constexpr int kFirstObservationType = kFirstAddressType + kEnquiryAddressCount;
    constexpr int kFirstTimeSeriesType = kFirstObservationType + ObservationRowFields::kColumnCount;
    if (!IsValidField(field)) throw std::out_of_range("field");
    switch (field.page) {
        case 1:
            return 1 + field.index;
        case 2:
            return field.index < AreaSlot(0).index ? kFirstLocationType + field.index
                                                   : kAreaSlotType;
        case 3:
            if (field.index < kEnquiryAddressCount) return kFirstAddressType + field.index;
            return kFirstObservationType +
                   (field.index - kEnquiryAddressCount) % ObservationRowFields::kColumnCount;
        default:
            return kFirstTimeSeriesType + field.index % TimeSeriesRowFields::kColumnCount;
    }
}

static_assert(RecordTypeOf(TimeSeriesRow(kTimeSeriesRowCount - 1).description) + 1 ==
              kEndRecordType);
static_assert(kRecordFieldCount ==
              RecordPositionOf(TimeSeriesRow(kTimeSeriesRowCount - 1).description) + 1);

}  // namespace kelvas
