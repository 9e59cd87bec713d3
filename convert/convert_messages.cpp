// The conversion's messages.
#include "convert/convert_messages.h"

#include <cerrno>

#include "core/error_numbers.h"
#include "core/text.h"

namespace kelvas {
namespace {

std::string ReasonText(int errorNumber) {
    switch (errorNumber) {
        case kErrFileNotFound:
            return "File not found";
        case kErrPathNotFound:
            return "Path not found";
        case kErrPermissionDenied:
            return "Permission denied";
        case kErrDiskFull:
            return "Disk full";
        case kErrPathFileAccess:
            return "Path/File access error";
        case kErrDeviceIo:
            return "Device I/O error";
        default:
            return "Error" + SignedNumberText(errorNumber);
    }
}

// What the machine was short of, for the errno values IsResourceFailure names.
std::string MachineReasonText(int errnoValue) {
    switch (errnoValue) {
        case EMFILE:
            return "Too many open files";
        case ENFILE:
            return "Too many open files in the system";
        case ENOMEM:
        case ENOBUFS:
            return "Out of memory";
        default:
            return "Device I/O error";
    }
}

}  // namespace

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

std::string OutputFailureText(const std::string& outputPath, int errorNumber) {
    return "Output File " + outputPath + " cannot be written: " + ReasonText(errorNumber) +
           "\r\n\r\nNo forms have been converted; an earlier file of that name is unchanged.";
}

std::string StoppedConversionText(const std::string& formPath, int errnoValue,
                                  const std::string& outputPath) {
    return "File " + formPath + " cannot be read: " + MachineReasonText(errnoValue) +
           "\r\n\r\nThe conversion has stopped. No forms have been converted; an earlier " +
           "Output File " + outputPath + " is unchanged.";
}

}  // namespace kelvas
