// SPDX-License-Identifier: Apache-2.0
#pragma once
// ConvertDirectory: every compatible form file of a directory becomes one
// record of the exchange file DUNVA.INF.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "convert/form_lines.h"
#include "core/platform.h"

namespace kelvas {

struct ConversionOutcome {
    int formsConverted = 0;  // records written
    int error = 0;           // 0 when the output file was written, else its error number
    int errnoValue = 0;      // the system's reason behind `error`, when there is one
    // The form whose reading the machine failed (FormReadResult::MachineFailure),
    // which stopped the run, and the errno value it failed with; empty when
    // the run was not stopped so.
    std::string stoppedAt;
    int stopErrno = 0;
};

// Receives the message about each file that was skipped.
using RejectedFileNotice = std::function<void(const std::string& message)>;

// What a run in which no form converts does to the output file: the
// window's conversion writes it, empty, as it told the user it would; a
// script's keeps the earlier file, which may hold the last run's forms.
enum class WhenNoneConverted { WriteEmpty, KeepEarlier };

// Converts the files `sourceDir` + name, in order, into `outputPath` without
// asking anything. Records go out as they are made, into a temporary file
// beside the output that replaces it only when the run has finished, so a run
// that fails never leaves a truncated exchange file. A form the machine could
// not read stops the run, and the earlier output stays as it was. `sourceDir`
// ends with the path separator.
ConversionOutcome ConvertFormFiles(const std::string& sourceDir,
                                   const std::vector<std::string>& fileList,
                                   const std::string& outputPath, FormLines& formLines,
                                   const RejectedFileNotice& notice,
                                   WhenNoneConverted none = WhenNoneConverted::WriteEmpty);

// The same records written to `out` as they are made (kelvas-cli's standard
// output). `error` is that of the first write that failed; the caller
// flushes and checks `out` itself.
ConversionOutcome ConvertFormFiles(const std::string& sourceDir,
                                   const std::vector<std::string>& fileList, std::ostream& out,
                                   FormLines& formLines, const RejectedFileNotice& notice);

// The converter window's conversion: asks before anything is written, then
// converts into `sourceDir` + "DUNVA.INF" and tells the user the outcome.
void ConvertDirectory(Platform& platform, const std::string& sourceDir,
                      const std::vector<std::string>& fileList, FormLines& formLines);

}  // namespace kelvas
