// SPDX-License-Identifier: Apache-2.0
#pragma once
// The texts the conversion shows or prints, in one place so that the window
// and kelvas-cli say the same.

#include <string>

namespace kelvas {

// The title of the conversion's two questions.
inline constexpr const char* kOur2InfTitle = "OUR2INF";
inline constexpr const char* kExchangeFileName = "DUNVA.INF";

// The converter window's offer: " 3 KELVAS (.OUR) Files are in this directory" ...
std::string OfferQuestionText(long long fileCount);
std::string OutputQuestionText(const std::string& outputPath);
std::string IncompatibleFormatText(const std::string& path);
std::string UnreadableFileText(const std::string& path);
// The count line, two line breaks, then where the output is.
std::string ClosingText(long long formsConverted, const std::string& outputPath);
std::string ClosingCountLine(long long formsConverted);
std::string ClosingPathLine(const std::string& outputPath);
// A form the machine failed to read (errno `errnoValue`) stopped the run.
std::string StoppedConversionText(const std::string& formPath, int errnoValue,
                                  const std::string& outputPath);
// The output could not be written: names the path and the reason.
std::string OutputFailureText(const std::string& outputPath, int errorNumber);

}  // namespace kelvas
