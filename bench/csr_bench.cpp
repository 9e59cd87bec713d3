// SPDX-License-Identifier: Apache-2.0
// Writing one Cruise Summary Report record: from the form in memory to the
// XML text, look-ups and checks included. An archive of 10 000 forms should
// convert in seconds, so one record must take well under 1 ms.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "core/cruise_form.h"
#include "core/form_file.h"
#include "csr/csr_export.h"
#include "csr/settings.h"

namespace {

void LoadExample(kelvas::CruiseForm& form, kelvas::csr::CsrSettings& settings) {
    if (kelvas::ReadFormFile(KELVAS_SOURCE_DIR "/docs/example/TLVAB.OUR", form).error != 0) {
        throw std::runtime_error("example form");
    }
    if (!kelvas::csr::LoadSettings(KELVAS_SOURCE_DIR "/tests/data/csr/csr-settings.json", settings)
             .empty()) {
        throw std::runtime_error("settings");
    }
}

// The example form as it is, and with every observation row and every time
// series in use, the largest a form gets.
void BM_CsrRecord(benchmark::State& state) {
    kelvas::CruiseForm form;
    kelvas::csr::CsrSettings settings;
    LoadExample(form, settings);
    if (state.range(0) == 1) {
        for (int r = 0; r < kelvas::kObservationRowCount; ++r) {
            const kelvas::ObservationRowFields row = kelvas::ObservationRow(r);
            form.SetText(row.rp, "H09,H10");
            form.SetText(row.number, "20 stations");
            form.SetText(row.enquiry, "A");
            form.SetText(row.description, "CTD & bottle casts");
        }
        for (int r = 0; r < kelvas::kTimeSeriesRowCount; ++r) {
            const kelvas::TimeSeriesRowFields row = kelvas::TimeSeriesRow(r);
            form.SetText(row.rp, "D01");
            form.SetText(row.enquiry, "A");
            form.SetText(row.latitude, "5745.3N");
            form.SetText(row.longitude, "00830E");
        }
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        kelvas::csr::CsrExport record = kelvas::csr::ExportCsr(form, settings, {2026, 12, 22});
        bytes = record.xml.size();
        benchmark::DoNotOptimize(record);
    }
    state.counters["xml_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CsrRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
