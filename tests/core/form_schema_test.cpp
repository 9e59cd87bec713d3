// SPDX-License-Identifier: Apache-2.0
// The form's structure: the named fields, the row views and the record types
// must say what the paper form and its file say, since every layer relies on
// them.
#include "core/form_schema.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kelvas {
namespace {

TEST(FormSchema, NamedFieldsSitAtTheirPlaceInTheRecord) {
    struct Case {
        FieldRef field;
        int position;
        int recordType;
    };
    const Case cases[] = {
        {kFormId, 0, 1},
        {kStartYear, 13, 14},
        {kNarrative, 19, 20},
        {kTrackChart, 20, 21},
        {kFixedLongitude, 23, 24},
        {AreaSlot(0), 24, 25},
        {AreaSlot(17), 41, 25},
        {EnquiryAddress(0), 42, 26},
        {EnquiryAddress(5), 47, 31},
        {ObservationRow(0).rp, 48, 32},
        {ObservationRow(0).description, 51, 35},
        {ObservationRow(25).rp, 148, 32},
        {ObservationRow(25).description, 151, 35},
        {TimeSeriesRow(0).rp, 152, 36},
        {TimeSeriesRow(0).enquiry, 153, 37},
        {TimeSeriesRow(14).longitude, 225, 39},
        {TimeSeriesRow(14).description, 226, 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RecordPositionOf(c.field), c.position) << c.position;
        EXPECT_EQ(FieldAtRecordPosition(c.position), c.field) << c.position;
        EXPECT_EQ(RecordTypeOf(c.field), c.recordType) << c.position;
    }
    EXPECT_EQ(kRecordFieldCount, 227);
    EXPECT_EQ(kEndRecordType, 41);
}

// Every position's record type, as the file's header lines describe them:
// one type each for the single fields, one shared by the area slots, one per
// address, and the row types cycling with the columns.
TEST(FormSchema, EveryPositionHasTheRecordTypeOfItsCycle) {
    auto expectedType = [](FieldRef f) {
        switch (f.page) {
            case 1:
                return f.index + 1;
            case 2:
                return f.index < 4 ? 21 + f.index : 25;
            case 3:
                return f.index < 6 ? 26 + f.index : 32 + (f.index - 6) % 4;
            default:
                return 36 + f.index % 5;
        }
    };
    for (int n = 0; n < kRecordFieldCount; ++n) {
        const FieldRef f = FieldAtRecordPosition(n);
        EXPECT_EQ(RecordTypeOf(f), expectedType(f)) << n;
    }
}

// The groups cover every field of the record exactly once, in reading order.
TEST(FormSchema, GroupsCoverTheRecordOnceInReadingOrder) {
    std::vector<FieldRef> order = {
        kFormId,     kCountry,        kOriginatorsRef, kProjectName,   kCoordinatingBody,
        kShipName,   kCallSign,       kShipType,       kCruiseName,    kChiefScientist,
        kLaboratory, kStartDay,       kStartMonth,     kStartYear,     kEndDay,
        kEndMonth,   kEndYear,        kDeparturePort,  kArrivalPort,   kNarrative,
        kTrackChart, kGeographicArea, kFixedLatitude,  kFixedLongitude};
    for (int j = 0; j < kAreaSlotCount; ++j) order.push_back(AreaSlot(j));
    for (int k = 0; k < kEnquiryAddressCount; ++k) order.push_back(EnquiryAddress(k));
    for (int r = 0; r < kObservationRowCount; ++r) {
        for (FieldRef f : ObservationRow(r).Columns()) order.push_back(f);
    }
    for (int r = 0; r < kTimeSeriesRowCount; ++r) {
        for (FieldRef f : TimeSeriesRow(r).Columns()) order.push_back(f);
    }
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kRecordFieldCount));
    for (int n = 0; n < kRecordFieldCount; ++n) EXPECT_EQ(RecordPositionOf(order[n]), n) << n;
}

TEST(FormSchema, OutsideTheRecordThrows) {
    EXPECT_THROW(FieldAtRecordPosition(kRecordFieldCount), std::out_of_range);
    EXPECT_THROW(FieldAtRecordPosition(-1), std::out_of_range);
    EXPECT_THROW(RecordPositionOf(AreaSlot(kAreaSlotCount)), std::out_of_range);
    EXPECT_THROW(RecordTypeOf(TimeSeriesRow(kTimeSeriesRowCount).rp), std::out_of_range);
}

}  // namespace
}  // namespace kelvas
