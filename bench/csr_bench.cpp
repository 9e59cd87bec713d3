// Writing one Cruise Summary Report record: from the form in memory to the
// XML text, look-ups and checks included. An archive of 10 000 forms should
// convert in seconds, so one record must take well under 1 ms.
#include <benchmark/benchmark.h>

#include <fstream>
#include <stdexcept>

#include "core/cruise_form.h"
#include "core/form_file.h"
#include "csr/csr_export.h"
#include "csr/settings.h"

namespace {

void LoadExample(kelvas::CruiseForm& form, kelvas::csr::CsrSettings& settings) {
    std::ifstream in(KELVAS_SOURCE_DIR "/docs/example/TLVAB.OUR", std::ios::binary);
    kelvas::ReadFormFile(in, form);
    if (!kelvas::csr::LoadSettings(KELVAS_SOURCE_DIR "/tests/data/csr/csr-settings.json", settings)
             .empty()) {
        throw std::runtime_error("settings");
    }
}

// The example form as it is, and with all 26 observation rows and 15 time
// series in use, the largest a form gets.
void BM_CsrRecord(benchmark::State& state) {
    kelvas::CruiseForm form;
    kelvas::csr::CsrSettings settings;
    LoadExample(form, settings);
    if (state.range(0) == 1) {
        for (int r = 0; r < 26; ++r) {
            form.SetText(kelvas::p3(6 + 4 * r), "H09,H10");
            form.SetText(kelvas::p3(7 + 4 * r), "20 stations");
            form.SetText(kelvas::p3(8 + 4 * r), "A");
            form.SetText(kelvas::p3(9 + 4 * r), "CTD & bottle casts");
        }
        for (int r = 0; r < 15; ++r) {
            form.SetText(kelvas::p4(5 * r), "D01");
            form.SetText(kelvas::p4(5 * r + 1), "A");
            form.SetText(kelvas::p4(5 * r + 2), "5745.3N");
            form.SetText(kelvas::p4(5 * r + 3), "00830E");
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
