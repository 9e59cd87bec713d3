// SPDX-License-Identifier: Apache-2.0
// kelvas-cli csr: forms to Cruise Summary Report records, for data centres
// that hold many forms.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/form_input.h"
#include "cli/messages.h"
#include "cli/recording_platform.h"
#include "convert/form_file_list.h"
#include "core/error_numbers.h"
#include "core/error_words.h"
#include "core/safe_file.h"
#include "csr/csr_export.h"
#include "csr/settings.h"
#include "track/track_beside.h"

namespace kelvas::cli {
namespace {

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct RunTally {
    std::size_t written = 0, refused = 0, warnings = 0;
};

// "1 warning", "3 warnings".
std::string Counted(std::size_t n, const std::string& noun) {
    return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

// Two records go into one file when their paths differ only in the case of
// letters, on the file systems that ignore it, or by "." and ".." steps;
// the key is the same for both.
std::string SameFileKey(const std::string& path) {
    std::error_code ec;
    std::string key = std::filesystem::weakly_canonical(path, ec).string();
    if (ec) key = path;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

}  // namespace

int RunCsr(const Invocation& call, Io& io) {
    const std::string command = call.command->name;
    const std::string* settingsOption = call.Option("settings");
    const std::string* outputOption = call.Option("output");
    const std::string output = outputOption ? *outputOption : "";
    const bool toStdout = output == kStdStreamName;
    auto usage = [&](const std::string& name, const std::string& reason) {
        Say(io, command, name, reason);
        return kExitUsage;
    };
    if (toStdout && call.operands.size() != 1) {
        return usage("--output -", "writes one record: give one form file");
    }
    if (!output.empty() && !toStdout) {
        // "No such file or directory" for a folder not there, "Not a
        // directory" for a file: the system's words, as for any other name.
        struct stat info {};
        const int problem = ::stat(output.c_str(), &info) != 0 ? errno
                            : S_ISDIR(info.st_mode)            ? 0
                                                               : ENOTDIR;
        if (problem != 0) return usage(OutputName(output), SystemErrorWords(problem));
    }

    csr::CsrSettings settings;
    const std::string settingsPath = settingsOption ? *settingsOption : csr::DefaultSettingsPath();
    io.workingOn = InputName(settingsPath);
    std::string problem = csr::LoadSettings(settingsPath, settings);
    if (!problem.empty()) {
        Say(io, command, "", problem + "; no record written");
        return kExitFailure;
    }

    // The forms: each FILE as given, each DIR's form files in name order.
    std::vector<std::string> forms;
    bool allWritten = true;
    for (const std::string& name : call.operands) {
        if (!IsDirectory(name)) {
            forms.push_back(name);
            continue;
        }
        FormFileListing listing = ListFormFiles(name);
        if (listing.error != 0) {
            Fail(io, call, InputName(name), listing.Error());
            allWritten = false;
            continue;
        }
        if (listing.names.empty()) Say(io, command, InputName(name), "holds no form files");
        for (const std::string& file : listing.names) forms.push_back(SourceDirOf(name) + file);
    }
    if (toStdout && forms.size() != 1) {
        return usage(InputName(call.operands.front()), "holds " + std::to_string(forms.size()) +
                                                           " forms; --output - writes one record");
    }
    const std::string* trackOption = call.Option("track");
    if (trackOption && forms.size() != 1) {
        return usage("--track", "is the track of one form: give one form file");
    }
    if (trackOption && *trackOption == kStdStreamName && forms.front() == kStdStreamName) {
        return usage("--track -", "and the form cannot both be standard input");
    }

    // A record's date stamp is the day in UTC, as ISO 19139 wants it.
    const Date today = RecordingPlatform().TodayUtc();
    const bool strict = call.Option("strict") != nullptr;
    const csr::XmlLayout layout =
        call.Option("indent") != nullptr ? csr::XmlLayout::Indented : csr::XmlLayout::OneLine;
    RunTally tally;
    // What the records written so far took: their identifiers and files,
    // each with the form it came from, so that no later form overwrites one.
    std::map<std::string, std::string> identifiers, targets;
    for (const std::string& path : forms) {
        CruiseForm form;
        RecordingPlatform platform;
        io.workingOn = InputName(path);
        if (const IoError error = LoadForm(path, form, platform, io)) {
            Fail(io, call, InputName(path), error);
            ++tally.refused;
            continue;
        }
        // A form's text may hold line breaks; each warning stays one line.
        const std::string shown = InputName(path);
        // A failure, in the program's form; the warnings are the form's.
        auto refuse = [&](const std::string& reason) {
            Say(io, command, shown, "no record written: " + reason);
            ++tally.refused;
        };
        for (const Message& m : platform.messages)
            io.err << shown << ": " << OneLine(m.text) << "\n";
        // The form's track: the one --track names, else the one beside the
        // form. A track named that gives none stops the record; one found
        // beside the form is a warning.
        const std::string trackPath = trackOption              ? *trackOption
                                      : path == kStdStreamName ? std::string()
                                                               : track::TrackFileBeside(path);
        track::TrackRead trackRead;
        std::size_t trackWarnings = 0;
        if (!trackPath.empty()) {
            trackRead = ReadTrackInput(trackPath, io);
            if (std::string why = TrackProblem(trackRead); !why.empty()) {
                if (trackOption) {
                    refuse("the track " + InputName(trackPath) + ": " + why);
                    continue;
                }
                io.err << shown << ": the track " << InputName(trackPath) << ": " << OneLine(why)
                       << "; the record has none\n";
                trackRead.track.reset();
                trackWarnings = 1;
            }
        }
        csr::CsrExport record = csr::ExportCsr(form, settings, today, layout,
                                               trackRead.track ? &*trackRead.track : nullptr);
        for (const std::string& warning : record.warnings) {
            io.err << shown << ": " << OneLine(warning) << "\n";
        }
        const std::size_t warnings =
            platform.messages.size() + record.warnings.size() + trackWarnings;
        tally.warnings += warnings;
        if (!record.refusal.empty()) {
            refuse(record.refusal);
            continue;
        }
        if (strict && warnings > 0) {
            refuse("--strict, and the form gave " + Counted(warnings, "warning"));
            continue;
        }
        if (auto taken = identifiers.find(record.identifier); taken != identifiers.end()) {
            refuse("its identifier " + record.identifier + " is that of the record of " +
                   taken->second + " (a new cruise name or start date makes a new one)");
            continue;
        }
        std::string target = csr::RecordFileNameFor(path);
        if (!output.empty() && !toStdout) target = SourceDirOf(output) + BaseName(target);
        const std::string targetKey = toStdout ? "" : SameFileKey(target);
        if (auto taken = targets.find(targetKey); !toStdout && taken != targets.end()) {
            refuse("its record " + OutputName(target) + " would replace the record of " +
                   taken->second);
            continue;
        }
        if (toStdout) {
            io.out << record.xml;
        } else {
            io.workingOn = OutputName(target);
            const IoError written = ReplaceFileAtomically(target, [&record](std::ostream& file) {
                file << record.xml;
                return file.good() ? 0 : kErrDeviceIo;
            });
            if (written) {
                Fail(io, call, OutputName(target), written);
                ++tally.refused;
                continue;
            }
            targets.emplace(targetKey, shown);
        }
        identifiers.emplace(record.identifier, shown);
        ++tally.written;
    }
    if (tally.refused > 0) allWritten = false;
    Say(io, command, "",
        Counted(tally.written, "record") + " written, " + std::to_string(tally.refused) +
            " refused, " + Counted(tally.warnings, "warning"));
    io.err << std::flush;
    return FlushOutput(io, command, allWritten ? kExitOk : kExitFailure);
}

}  // namespace kelvas::cli
