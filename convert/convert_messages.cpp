// SPDX-License-Identifier: Apache-2.0
// The conversion's messages.
#include "convert/convert_messages.h"

#include "core/error_words.h"
#include "core/text.h"

namespace kelvas {

// Builds the sentences of the conversion as plain strings, without showing anything itself, with
// line breaks as CR LF. Counts go through SignedNumberText, which puts a blank before a positive
// number, as in " 3 KELVAS". The two failure texts promise that an earlier output file is
// unchanged, so they suit only a run that replaces its output atomically.
std::string OfferQuestionText(long long fileCount) {
    return SignedNumberText(fileCount) + " KELVAS (.OUR) Files are in this directory\r\n" +
           "Do you want to convert these to a .INF File?";
}

std::string OutputQuestionText(const std::string& outputPath) {
    return "Output File will be " + outputPath + ". OK?";
}

// No blank before "has": the message has always read that way.
std::string IncompatibleFormatText(const std::string& path) {
    return "File " + path + "has incompatible format";
}

std::string UnreadableFileText(const std::string& path) {
    return "File " + path + " cannot be read";
}

std::string ClosingCountLine(long long formsConverted) {
    return SignedNumberText(formsConverted) + " forms have been converted";
}

std::string ClosingPathLine(const std::string& outputPath) {
    return "Output is in File " + outputPath;
}

std::string ClosingText(long long formsConverted, const std::string& outputPath) {
    return ClosingCountLine(formsConverted) + "\r\n\r\n" + ClosingPathLine(outputPath);
}

// `errorNumber` is one of the program's own error numbers, worded by ErrorWords; an errno value
// does not belong here.
std::string OutputFailureText(const std::string& outputPath, int errorNumber) {
    return "Output File " + outputPath + " cannot be written: " + ErrorWords(errorNumber) +
           "\r\n\r\nNo forms have been converted; an earlier file of that name is unchanged.";
}

// Takes the errno value itself, unlike OutputFailureText, and words it with SystemErrorWords.
std::string StoppedConversionText(const std::string& formPath, int errnoValue,
                                  const std::string& outputPath) {
    return "File " + formPath + " cannot be read: " + SystemErrorWords(errnoValue) +
           "\r\n\r\nThe conversion has stopped. No forms have been converted; an earlier " +
           "Output File " + outputPath + " is unchanged.";
}

}  // namespace kelvas
