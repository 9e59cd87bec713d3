// SPDX-License-Identifier: Apache-2.0
#pragma once
// Form files for the conversion tests: a record's fields written in the
// 276-line layout Save produces, and a scratch directory to put them in.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

#include "core/cp1252.h"
#include "core/form_schema.h"

namespace kelvas::testing {

// The fields by record position, UTF-8.
struct FormFields {
    std::array<std::string, kRecordFieldCount> text;

    std::string& operator[](FieldRef field) { return text[RecordPositionOf(field)]; }
    const std::string& operator[](FieldRef field) const { return text[RecordPositionOf(field)]; }
};

inline std::string RecordTypeText(int type) {
    std::string t = " " + std::to_string(type);
    return t.substr(t.size() - 2);
}

// The lines of a form file, without line ends.
inline std::vector<std::string> FormFileLines(const FormFields& f) {
    std::vector<std::string> lines = {
        " 0 KELVAS .OUR file No 96/1 - 41 record types - cycles separated by 99",
        " 0 Type 25 occurs 18 times; 32-35 cycles 26 times; 36-40 cycles 15 times",
        " 0 Type 0 (this record) 3 times, all others once only",
        "99",
    };
    auto data = [&](FieldRef field) {
        lines.push_back(RecordTypeText(RecordTypeOf(field)) + " " + f[field]);
    };
    for (int i = 0; i < kGeneralFieldCount; ++i) data(p1(i));
    for (FieldRef field : {kTrackChart, kGeographicArea, kFixedLatitude, kFixedLongitude}) {
        data(field);
    }
    lines.push_back("99");
    for (int j = 0; j < kAreaSlotCount; ++j) data(AreaSlot(j));
    lines.push_back("99");
    for (int k = 0; k < kEnquiryAddressCount; ++k) data(EnquiryAddress(k));
    lines.push_back("99");
    for (int r = 0; r < kObservationRowCount; ++r) {
        for (FieldRef field : ObservationRow(r).Columns()) data(field);
        lines.push_back("99");
    }
    for (int r = 0; r < kTimeSeriesRowCount; ++r) {
        for (FieldRef field : TimeSeriesRow(r).Columns()) data(field);
        lines.push_back("99");
    }
    lines.push_back("41 End of Form");
    return lines;
}

// Lines joined with CR LF, each one ended by it, as Windows-1252 bytes.
inline std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += Utf8ToCp1252(line) + "\r\n";
    return out;
}

inline std::string FormFileBytes(const FormFields& f) {
    return JoinLines(FormFileLines(f));
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string TestData(const std::string& name) {
    return ReadBytes(std::filesystem::path(KELVAS_TEST_DATA) / "convert" / name);
}

// A fresh directory under the system's temporary directory, removed again
// with everything in it.
class ScratchDir {
  public:
    ScratchDir() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() /
                ("kelvas-convert-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // The directory as the conversion takes it: ending with the separator.
    std::string SourceDir() const { return path_.string() + "/"; }
    std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good()) << name;
    }
    std::string Read(const std::string& name) const { return ReadBytes(path_ / name); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

  private:
    std::filesystem::path path_;
};

}  // namespace kelvas::testing
