// SPDX-License-Identifier: Apache-2.0
// kelvas-cli csr: forms to Cruise Summary Report records, for data centres
// that hold many forms.
#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/commands.h"
#include "cli/form_input.h"
#include "cli/messages.h"
#include "cli/ordered_work.h"
#include "cli/recording_platform.h"
#include "convert/form_file_list.h"
#include "core/error_numbers.h"
#include "core/error_words.h"
#include "core/safe_file.h"
#include "core/text.h"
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

// Two records go into one file when their names differ only in the case of
// letters, on the file systems that ignore it, or lead to one file by "."
// and ".." steps or a link: the key is the folder and the name the file is
// written at, as the file layer found them, and is the same for both.
std::string SameFileKey(const FileReplacement& file) {
    std::string key = std::to_string(file.FolderEntry().st_dev) + ':' +
                      std::to_string(file.FolderEntry().st_ino) + '/' + file.TargetName();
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

    // `ahead`: the records being made meanwhile, which hold as many
    // descriptors; `most`: the largest batch.
    PendingRecords(std::size_t ahead, std::size_t most) {
        // Each waits with two descriptors (its folder and its temporary);
        // a batch leaves room for what the run itself holds open.
        rlimit files{};
        const rlim_t limit = getrlimit(RLIMIT_NOFILE, &files) == 0 ? files.rlim_cur : 256;
        const rlim_t room = limit > 32 + 2 * ahead ? (limit - 32 - 2 * ahead) / 2 : 1;
        capacity_ = static_cast<std::size_t>(std::clamp<rlim_t>(room, 1, most));
    }
    PendingRecords(const PendingRecords&) = delete;
    PendingRecords& operator=(const PendingRecords&) = delete;
    ~PendingRecords() {
        for (auto& [id, folder] : folders_) ::close(folder.fd);
    }

    bool Full() const { return records_.size() >= capacity_; }
    std::size_t Size() const { return records_.size(); }
    void Add(Record record) { records_.push_back(std::move(record)); }

    // Syncs the batch's file systems, then puts each record in place;
    // `done` hears of each record, with its failure or none.
    void Commit(const std::function<void(const std::string& target, const IoError& error)>& done) {
        std::map<dev_t, IoError> synced;  // by file system
        for (Record& r : records_) {
            const struct stat& folder = r.file->FolderEntry();
            auto it = synced.find(folder.st_dev);
            if (it == synced.end()) {
                const bool ok = ::syncfs(r.file->FolderFd()) == 0;
                it =
                    synced.emplace(folder.st_dev, ok ? IoError{} : IoError::FromErrno(errno)).first;
            }
            IoError error = it->second;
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

// What every form of a run is made into a record with.
struct FormJob {
    Date today;
    const csr::CsrSettings* settings = nullptr;
    bool strict = false;
    csr::XmlLayout layout = csr::XmlLayout::OneLine;
    std::string output;  // --output, or ""
    bool toStdout = false;
    const std::string* trackOption = nullptr;
    const std::string* command = nullptr;
    const Invocation* call = nullptr;
};

// What a form gave, before the run's own rules (one record for each
// identifier, one for each file) have had their say.
struct FormOutcome {
    std::string shown;  // the form, as messages name it
    std::size_t warnings = 0;
    bool refused = false;  // and said why
    std::string identifier;
    csr::BuildResult record;                // for standard output, written once allowed
    std::string target;                     // the record's file, as given
    std::string targetKey;                  // SameFileKey, when the file could be opened
    std::unique_ptr<FileReplacement> file;  // holding the record, not yet in place
    IoError written;                        // why the record is not in `file`
    // Made on another thread: what the form said, and a failure nobody
    // foresaw, with what the run was working on.
    std::string said;
    std::exception_ptr failure;
    std::string workingOn;
};

// Reads the form, builds its record, and writes it to its temporary (or,
// for standard output, keeps it); says the form's warnings on `io`.
FormOutcome PrepareForm(const std::string& path, const FormJob& job, Io& io) {
    FormOutcome o;
    const Invocation& call = *job.call;
    CruiseForm form;
    RecordingPlatform platform;
    io.workingOn = InputName(path);
    // A form's text may hold line breaks; each warning stays one line.
    o.shown = InputName(path);
    if (const IoError error = LoadForm(path, form, platform, io)) {
        Fail(io, call, o.shown, error);
        o.refused = true;
        return o;
    }
    // A failure, in the program's form; the warnings are the form's.
    auto refuse = [&](const std::string& reason) {
        Say(io, *job.command, o.shown, "no record written: " + reason);
        o.refused = true;
        return std::move(o);
    };
    // The writer's memory before anything is said about the form: where
    // there is none, that is the one line of the form.
    csr::PrepareRecordWriting();
    for (const Message& m : platform.messages) Tell(io.err, o.shown, m.text);
    // The form's track: the one --track names, else the one beside the
    // form. A track named that gives none stops the record; one found
    // beside the form is a warning.
    const std::string trackPath = job.trackOption          ? *job.trackOption
                                  : path == kStdStreamName ? std::string()
                                                           : track::TrackFileBeside(path);
    track::TrackRead trackRead;
    std::size_t trackWarnings = 0;
    if (!trackPath.empty()) {
        io.workingOn = InputName(trackPath);
        trackRead = ReadTrackInput(trackPath, io);
        io.workingOn = o.shown;
        if (std::string why = TrackProblem(trackRead); !why.empty()) {
            if (job.trackOption) return refuse("the track " + InputName(trackPath) + ": " + why);
            Tell(io.err, o.shown,
                 "the track " + InputName(trackPath) + ": " + why + "; the record has none");
            trackRead.track.reset();
            trackWarnings = 1;
        }
    }
    // Built, not yet written: it goes to its file as it is written.
    o.record = csr::BuildRecord(csr::ReadFormFields(form), *job.settings, job.today,
                                trackRead.track ? &*trackRead.track : nullptr);
    for (const std::string& warning : o.record.warnings) Tell(io.err, o.shown, warning);
    o.warnings = platform.messages.size() + o.record.warnings.size() + trackWarnings;
    if (!o.record.refusal.empty()) return refuse(o.record.refusal);
    if (job.strict && o.warnings > 0) {
        return refuse("--strict, and the form gave " + Counted(o.warnings, "warning"));
    }
    o.identifier = o.record.record->fileIdentifier;
    if (job.toStdout) return o;
    o.target = csr::RecordFileNameFor(path);
    if (!job.output.empty()) o.target = SourceDirOf(job.output) + BaseName(o.target);
    io.workingOn = OutputName(o.target);
    o.file = std::make_unique<FileReplacement>(o.target);
    o.written = o.file->Status();
    if (!o.written) {
        o.targetKey = SameFileKey(*o.file);
        o.written = o.file->Write([&](std::ostream& out) {
            return csr::WriteRecordXml(*o.record.record, out, job.layout) ? 0 : kErrDeviceIo;
        });
    }
    // Written: the record itself is not needed again.
    o.record.record.reset();
    return o;
}

// PrepareForm on another thread: what the form says is kept for the run to
// say in its turn, and so is a failure. Throws nothing.
FormOutcome PrepareFormElsewhere(const std::string& path, const FormJob& job) {
    FormOutcome o;
    std::string workingOn;
    try {
        std::istringstream noInput;
        std::ostringstream said, noOutput;
        Io io{noInput, noOutput, said, false, {}};
        try {
            o = PrepareForm(path, job, io);
        } catch (...) {
            o = FormOutcome{};
            o.failure = std::current_exception();
            o.workingOn = io.workingOn;
        }
        o.said = std::move(said).str();
    } catch (...) {
        o.failure = std::current_exception();
    }
    return o;
}

// How many threads make the run's records, and how far ahead of the run
// they may be: no thread (the run's own does it all) for few forms, for
// standard input or output, and where the CPUs or the open-file limit leave
// no room. The forms ahead get as many descriptors as a batch, so that the
// threads work on while a batch is made durable and put in place.
struct FormThreads {
    std::size_t workers = 0, window = 0;
};

// The largest of the forms' files, as far as they can be looked at now (a
// form that cannot is refused when its turn comes).
std::size_t LargestFormBytes(const std::vector<std::string>& forms) {
    std::size_t largest = 0;
    for (const std::string& form : forms) {
        struct stat st {};
        if (::stat(form.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            largest = std::max(largest, static_cast<std::size_t>(st.st_size));
        }
    }
    return largest;
}

FormThreads FormThreadsFor(const std::vector<std::string>& forms, const FormJob& job) {
    constexpr std::size_t kFewForms = 8, kMostWorkers = 8, kLongestWindow = 256;
    // A thread that has built the record of a form of the largest size a
    // form file may have keeps about 20 MiB (its own heap holds on to what
    // the record took, for the next); the threads together take at most this
    // many bytes of forms at once, so that a run of the largest forms stays
    // within twice what one of them needs (two threads at that size, all
    // eight for forms of a realistic size).
    constexpr std::size_t kFormBytesAtOnce = std::size_t{2} << 20;
    if (forms.size() < kFewForms || job.toStdout || job.trackOption) return {};
    if (std::find(forms.begin(), forms.end(), kStdStreamName) != forms.end()) return {};
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const std::size_t usable = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0
                                   ? static_cast<std::size_t>(CPU_COUNT(&cpus))
                                   : 1;
    const std::size_t bounded =
        kFormBytesAtOnce / std::max<std::size_t>(LargestFormBytes(forms), 1);
    const std::size_t workers = std::min({usable, kMostWorkers, forms.size() / 4, bounded});
    // Each form ahead holds two descriptors, as each record of a batch.
    rlimit files{};
    const rlim_t limit = getrlimit(RLIMIT_NOFILE, &files) == 0 ? files.rlim_cur : 256;
    const std::size_t window =
        limit > 32 ? std::min(kLongestWindow, static_cast<std::size_t>((limit - 32) / 4)) : 0;
    if (workers < 2 || window < 4 * workers) return {};
    return {workers, window};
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
    io.workingOn.clear();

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

    FormJob job;
    // A record's date stamp is the day in UTC, as ISO 19139 wants it.
    job.today = RecordingPlatform().TodayUtc();
    job.settings = &settings;
    job.strict = call.Option("strict") != nullptr;
    job.layout =
        call.Option("indent") != nullptr ? csr::XmlLayout::Indented : csr::XmlLayout::OneLine;
    job.output = output;
    job.toStdout = toStdout;
    job.trackOption = trackOption;
    job.command = &command;
    job.call = &call;

    RunTally tally;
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
    // A record's file is its form's name with ".xml": a form given under
    // such a name (form.xml) is some record's file, its own or another's.
    // Those forms are known by their file, so that no record replaces one.
    std::map<std::pair<dev_t, ino_t>, std::string> xmlForms;
    for (const std::string& path : forms) {
        const std::string name = ToLower(BaseName(path));
        struct stat info {};
        if (name.ends_with(".xml") && ::stat(path.c_str(), &info) == 0) {
            xmlForms.emplace(std::pair{info.st_dev, info.st_ino}, InputName(path));
        }
    }
    auto formAt = [&xmlForms](const std::string& target) -> const std::string* {
        struct stat info {};
        if (xmlForms.empty() || ::stat(target.c_str(), &info) != 0) return nullptr;
        auto it = xmlForms.find({info.st_dev, info.st_ino});
        return it == xmlForms.end() ? nullptr : &it->second;
    };
    // The run's own rules, form by form in the order given, over what a form
    // gave.
    auto finish = [&](FormOutcome& o, PendingRecords& pending) {
        auto refuse = [&](const std::string& reason) {
            Say(io, command, o.shown, "no record written: " + reason);
            ++tally.refused;
        };
        tally.warnings += o.warnings;
        if (o.refused) {
            ++tally.refused;
            return;
        }
        if (auto taken = identifiers.find(o.identifier); taken != identifiers.end()) {
            refuse("its identifier " + o.identifier + " is that of the record of " + taken->second +
                   " (a new cruise name or start date makes a new one)");
            return;
        }
        if (toStdout) {
            // Written means on its way: a record the full disk or closed pipe
            // behind standard output took none of is not counted as written.
            if (csr::WriteRecordXml(*o.record.record, io.out, job.layout) && io.out.flush()) {
                ++tally.written;
            } else {
                FlushOutput(io, command, kExitFailure);
                ++tally.refused;
            }
        } else {
            if (auto taken = targets.find(o.targetKey);
                !o.targetKey.empty() && taken != targets.end()) {
                refuse("its record " + OutputName(o.target) + " would replace the record of " +
                       taken->second);
                return;
            }
            if (const std::string* form = formAt(o.target)) {
                refuse("its record " + OutputName(o.target) + " would replace the form " + *form);
                return;
            }
            if (o.written) {
                Fail(io, call, OutputName(o.target), o.written);
                ++tally.refused;
                return;
            }
            // The name is taken from here on, whatever the commit brings.
            targets.emplace(o.targetKey, o.shown);
            pending.Add(
                {std::move(o.file), OutputName(o.target), OutputName(SourceDirOf(o.target))});
            if (pending.Full()) pending.Commit(committed);
        }
        identifiers.emplace(o.identifier, o.shown);
    };

    // Forms are made into records on several threads where there are many
    // (a record is most of a form's time: reading, building and writing it),
    // and the records are then taken in the order given, so that a run says
    // and writes what it would one form after the other.
    const FormThreads threads = FormThreadsFor(forms, job);
    // One after the other, a run waits for each sync, so its batches are as
    // large as the descriptors allow. Beside the threads, a batch is made
    // durable and put in place whenever the next record is not ready yet
    // (and at least a few wait), so that the syncs run while the threads
    // make the records, each batch as large as what was made during the
    // last sync, and the run's last wait is short.
    constexpr std::size_t kLargestBatch = 1024, kSmallestBatchBesideThreads = 32;
    PendingRecords pending(threads.window, kLargestBatch);
    std::unique_ptr<OrderedWork<FormOutcome>> pool;
    if (threads.workers > 0) {
        pool = OrderedWork<FormOutcome>::Start(
            forms.size(), threads.workers, threads.window,
            [&](std::size_t i) { return PrepareFormElsewhere(forms[i], job); });
    }
    for (std::size_t i = 0; i < forms.size(); ++i) {
        if (pool) {
            FormOutcome o = pool->Take(i);
            io.err << o.said << std::flush;
            if (o.failure) {
                io.workingOn = o.workingOn;
                std::rethrow_exception(o.failure);
            }
            finish(o, pending);
            if (pending.Size() >= kSmallestBatchBesideThreads && !pool->Done(i + 1)) {
                pending.Commit(committed);
            }
        } else {
            FormOutcome o = PrepareForm(forms[i], job, io);
            finish(o, pending);
        }
    }
    pool.reset();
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
