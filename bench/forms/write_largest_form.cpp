// SPDX-License-Identifier: Apache-2.0
// Writes the largest form (bench/forms/largest_form.h) as a form file and
// checks that the reader takes it back whole.
//   write_largest_form FILE
#include <cstdio>
#include <fstream>

#include "bench/forms/largest_form.h"
#include "core/form_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_largest_form FILE\n");
        return 2;
    }
    kelvas::CruiseForm form;
    kelvas::bench::FillLargestForm(form);
    {
        std::ofstream out(argv[1], std::ios::binary);
        if (kelvas::WriteFormFile(out, form) != 0 || !out.flush()) {
            std::perror(argv[1]);
            return 1;
        }
    }
    kelvas::CruiseForm back;
    const kelvas::ReadResult read = kelvas::ReadFormFile(argv[1], back);
    if (read.error != 0 ||
        back.Text(kelvas::TimeSeriesRow(kelvas::kTimeSeriesRowCount - 1).description) !=
            form.Text(kelvas::TimeSeriesRow(kelvas::kTimeSeriesRowCount - 1).description)) {
        std::fprintf(stderr, "write_largest_form: the reader does not take %s whole\n", argv[1]);
        return 1;
    }
    return 0;
}
