// SPDX-License-Identifier: Apache-2.0
// kelvas-cli csr: forms to Cruise Summary Report records, for data centres
// that hold many forms.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/form_input.h"
#include "cli/messages.h"
#include "cli/recording_platform.h"
#include "convert/form_file_list.h"
#include "core/error_numbers.h"
#include "core/error_words.h"
#include "core/safe_file.h"
#include "csr/csr_export.h"
#include "csr/form_fields.h"
#include "csr/record.h"
#include "csr/record_xml.h"
#include "csr/settings.h"
#include "csr/vocabulary_set.h"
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

// Records written to their temporaries, not yet durable nor in place. Made
// durable one by one, each record cost two syncs (its data and its folder's
// entry), which was nine tenths of the time of a run; here the temporaries
// of many records are made durable together, with one sync of their file
// system, then put in place, and each folder's entries are synced once, at
// the end of the run. After a crash at any moment every record is the old
// one or the new one, as before.
class PendingRecords {
  public:
    struct Record {
        std::unique_ptr<FileReplacement> file;
        std::string target;  // as messages name it
        std::string folder;  // as messages name it
    };

    PendingRecords() {
        // Each waits with two descriptors (its folder and its temporary);
        // a batch leaves room for what the run itself holds open.
        rlimit files{};
        const rlim_t limit = getrlimit(RLIMIT_NOFILE, &files) == 0 ? files.rlim_cur : 256;
        capacity_ = static_cast<std::size_t>(std::clamp<rlim_t>((limit - 32) / 2, 1, 1024));
    }
    PendingRecords(const PendingRecords&) = delete;
    PendingRecords& operator=(const PendingRecords&) = delete;
    ~PendingRecords() {
        for (auto& [id, folder] : folders_) ::close(folder.fd);
    }

    bool Full() const { return records_.size() >= capacity_; }
    void Add(Record record) { records_.push_back(std::move(record)); }

    // Syncs the batch's file systems, then puts each record in place;
    // `done` hears of each record, with its failure or none.
    void Commit(const std::function<void(const std::string& target, const IoError& error)>& done) {
        std::map<dev_t, IoError> synced;  // by file system
        for (Record& r : records_) {
            struct stat folder {};
            IoError error;
            if (::fstat(r.file->FolderFd(), &folder) != 0) {
                error = IoError::FromErrno(errno);
            } else {
                auto it = synced.find(folder.st_dev);
                if (it == synced.end()) {
                    const bool ok = ::syncfs(r.file->FolderFd()) == 0;
                    it = synced.emplace(folder.st_dev, ok ? IoError{} : IoError::FromErrno(errno))
                             .first;
                }
                error = it->second;
            }
            if (!error) error = r.file->Commit(FolderSync::Later);
            if (!error) KeepFolder(r, folder);
            done(r.target, error);
            r.file.reset();
        }
        records_.clear();
    }

    // Syncs the entries of every folder a record was put in, once each; the
    // first failure, with the name of its folder.
    IoError SyncFolders(std::string& failedFolder) const {
        for (const auto& [id, folder] : folders_) {
            if (::fsync(folder.fd) != 0) {
                failedFolder = folder.name;
                return IoError::FromErrno(errno);
            }
        }
        return {};
    }

  private:
    struct Folder {
        int fd = -1;
        std::string name;
    };

    void KeepFolder(const Record& r, const struct stat& folder) {
        const std::pair<dev_t, ino_t> id{folder.st_dev, folder.st_ino};
        if (folders_.contains(id)) return;
        const int kept = ::fcntl(r.file->FolderFd(), F_DUPFD_CLOEXEC, 0);
        // Without a descriptor to spare, the folder is synced now instead.
        if (kept < 0) {
            ::fsync(r.file->FolderFd());
            return;
        }
        folders_.emplace(id, Folder{kept, r.folder});
    }

    std::size_t capacity_ = 1;
    std::vector<Record> records_;
    std::map<std::pair<dev_t, ino_t>, Folder> folders_;
};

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
    // A record's file is named after its form, and standard input has no
    // name: "-.xml" would be a file named for the dash.
    if (!toStdout && std::find(call.operands.begin(), call.operands.end(), kStdStreamName) !=
                         call.operands.end()) {
        return usage(InputName(kStdStreamName),
                     "gives its record no file name; use --output - for the record");
    }
    // The settings are a file the data centre keeps, never a stream, and
    // "-" names none: it is refused, not read as a file of that name.
    if (settingsOption && *settingsOption == kStdStreamName) {
        return usage("--settings -", "the settings are read from a file: give its path");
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

    // The collections the user imported (vocab import), else the snapshots.
    csr::VocabularySet vocabularies;
    if (std::string problem = csr::LoadVocabularySet(vocabularies); !problem.empty()) {
        Say(io, command, "", problem + "; no record written");
        return kExitFailure;
    }
    csr::CsrSettings settings;
    settings.vocabularies = &vocabularies;
    const std::string settingsPath = settingsOption ? *settingsOption : csr::DefaultSettingsPath();
    // Before a data centre has written its settings: where they go and
    // what to start from. A --settings file that is not there is a name
    // like any other.
    if (!settingsOption && csr::SettingsFileMissing(settingsPath)) {
        const std::string example = csr::ExampleSettingsPath();
        Say(io, command, settingsPath,
            "there is no settings file; copy the example " +
                (example.empty() ? std::string("examples/csr-settings.json of kelvas-cli's "
                                               "documentation")
                                 : example) +
                " there and fill it in, or give --settings FILE; no record written");
        return kExitFailure;
    }
    io.workingOn = InputName(settingsPath);
    std::string problem = csr::LoadSettings(settingsPath, settings);
    if (!problem.empty()) {
        Say(io, command, "", problem + "; no record written");
        return kExitFailure;
    }
    // Without the XML module (or the libxml2 it links) no form gives a
    // record: said once, not for every form.
    io.workingOn.clear();
    if (const std::string missing = csr::XmlOutputProblem(); !missing.empty()) {
        Say(io, command, "", missing + "; no record written");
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
    PendingRecords pending;
    auto committed = [&](const std::string& target, const IoError& error) {
        if (error) {
            Fail(io, call, target, error);
            ++tally.refused;
        } else {
            ++tally.written;
        }
    };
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
        // The writer's library before anything is said about the form: where
        // it cannot be loaded, that is the one line of the form.
        csr::LoadXmlWriter();
        for (const Message& m : platform.messages) Tell(io.err, shown, m.text);
        // The form's track: the one --track names, else the one beside the
        // form. A track named that gives none stops the record; one found
        // beside the form is a warning.
        const std::string trackPath = trackOption              ? *trackOption
                                      : path == kStdStreamName ? std::string()
                                                               : track::TrackFileBeside(path);
        track::TrackRead trackRead;
        std::size_t trackWarnings = 0;
        if (!trackPath.empty()) {
            io.workingOn = InputName(trackPath);
            trackRead = ReadTrackInput(trackPath, io);
            io.workingOn = shown;
            if (std::string why = TrackProblem(trackRead); !why.empty()) {
                if (trackOption) {
                    refuse("the track " + InputName(trackPath) + ": " + why);
                    continue;
                }
                Tell(io.err, shown,
                     "the track " + InputName(trackPath) + ": " + why + "; the record has none");
                trackRead.track.reset();
                trackWarnings = 1;
            }
        }
        // Built, not yet written: it goes to its file as it is written.
        csr::BuildResult record = csr::BuildRecord(csr::ReadFormFields(form), settings, today,
                                                   trackRead.track ? &*trackRead.track : nullptr);
        for (const std::string& warning : record.warnings) {
            Tell(io.err, shown, warning);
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
        const std::string& identifier = record.record->fileIdentifier;
        if (auto taken = identifiers.find(identifier); taken != identifiers.end()) {
            refuse("its identifier " + identifier + " is that of the record of " + taken->second +
                   " (a new cruise name or start date makes a new one)");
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
            // Written means on its way: a record the full disk or closed pipe
            // behind standard output took none of is not counted as written.
            if (csr::WriteRecordXml(*record.record, io.out, layout) && io.out.flush()) {
                ++tally.written;
            } else {
                FlushOutput(io, command, kExitFailure);
                ++tally.refused;
            }
        } else {
            io.workingOn = OutputName(target);
            auto file = std::make_unique<FileReplacement>(target);
            IoError written = file->Status();
            if (!written) {
                written = file->Write([&](std::ostream& out) {
                    return csr::WriteRecordXml(*record.record, out, layout) ? 0 : kErrDeviceIo;
                });
            }
            if (written) {
                Fail(io, call, OutputName(target), written);
                ++tally.refused;
                continue;
            }
            // The name is taken from here on, whatever the commit brings.
            targets.emplace(targetKey, shown);
            pending.Add({std::move(file), OutputName(target), OutputName(SourceDirOf(target))});
            if (pending.Full()) pending.Commit(committed);
        }
        identifiers.emplace(identifier, shown);
    }
    pending.Commit(committed);
    std::string failedFolder;
    if (const IoError error = pending.SyncFolders(failedFolder)) {
        Fail(io, call, failedFolder, error);
        allWritten = false;
    }
    if (tally.refused > 0) allWritten = false;
    Say(io, command, "",
        Counted(tally.written, "record") + " written, " + std::to_string(tally.refused) +
            " refused, " + Counted(tally.warnings, "warning"));
    io.err << std::flush;
    return FlushOutput(io, command, allWritten ? kExitOk : kExitFailure);
}

}  // namespace kelvas::cli
