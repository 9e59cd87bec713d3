// kelvas-cli csr: forms to Cruise Summary Report records, for data centres
// that hold many forms.
#include <sys/stat.h>

#include <chrono>
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/recording_platform.h"
#include "convert/form_file_list.h"
#include "core/error_numbers.h"
#include "core/form_commands.h"
#include "core/form_file.h"
#include "core/safe_file.h"
#include "csr/csr_export.h"
#include "csr/settings.h"

namespace kelvas::cli {
namespace {

constexpr const char* kUsage =
    "usage: kelvas-cli csr FILE|DIR... [--settings FILE] [--output DIR|-]\n"
    "\n"
    "Writes each form file as a Cruise Summary Report record (ISO 19139 XML,\n"
    "SeaDataNet CSR profile 5.2.0): TLVAB.OUR gives TLVAB.xml beside it, or in DIR\n"
    "with --output DIR; --output - writes the one record of a single form to\n"
    "stdout. A DIR argument stands for its form files (names like TLVAB.OUR, in\n"
    "any case). The data centre's settings come from --settings FILE, else from\n"
    "$XDG_CONFIG_HOME/kelvas/csr-settings.json (~/.config when unset).\n"
    "What a form lacks or cannot be mapped is one warning line on stderr\n"
    "(NAME: text); a form whose record cannot be written says why.\n"
    "\n"
    "Exit status: 0 when every record was written, 1 otherwise, 2 on wrong\n"
    "arguments. Use -- before names that begin with a dash.\n";

struct CsrArgs {
    std::vector<std::string> names;
    std::string settings;
    std::string output;
    bool help = false;
    std::string error;
};

CsrArgs ParseArgs(const Args& args) {
    CsrArgs parsed;
    bool optionsEnded = false;
    bool haveSettings = false, haveOutput = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsHelp(arg)) {
            parsed.help = true;
        } else if (!optionsEnded && (arg == "--settings" || arg == "--output")) {
            bool& seen = arg == "--settings" ? haveSettings : haveOutput;
            if (i + 1 == args.size() || args[i + 1].empty()) {
                parsed.error =
                    arg + (arg == "--settings" ? " needs a file name" : " needs a directory or -");
                return parsed;
            }
            if (seen) {
                parsed.error = arg + " given twice";
                return parsed;
            }
            seen = true;
            (arg == "--settings" ? parsed.settings : parsed.output) = args[++i];
        } else {
            parsed.names.push_back(arg);
        }
    }
    if (parsed.help) return parsed;
    if (parsed.names.empty()) {
        parsed.error = "a form file or directory is needed";
    } else if (parsed.output == "-" && parsed.names.size() != 1) {
        parsed.error = "--output - writes one record: give one form file";
    }
    return parsed;
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string BaseName(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

csr::CalendarDate Today() {
    const auto now = std::chrono::system_clock::now();
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(now)};
    return {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
            static_cast<int>(static_cast<unsigned>(day.day()))};
}

}  // namespace

int RunCsr(const Args& args, std::ostream& out, std::ostream& err) {
    CsrArgs parsed = ParseArgs(args);
    if (parsed.help) {
        out << kUsage;
        return kExitOk;
    }
    if (!parsed.error.empty()) {
        err << "kelvas-cli csr: " << parsed.error << "\n" << kUsage;
        return kExitUsage;
    }
    const bool toStdout = parsed.output == "-";
    if (!parsed.output.empty() && !toStdout && !IsDirectory(parsed.output)) {
        err << "kelvas-cli csr: --output " << parsed.output << " is not a directory\n";
        return kExitUsage;
    }

    csr::CsrSettings settings;
    const std::string settingsPath =
        parsed.settings.empty() ? csr::DefaultSettingsPath() : parsed.settings;
    std::string problem = csr::LoadSettings(settingsPath, settings);
    if (!problem.empty()) {
        err << "kelvas-cli csr: " << problem << "; no record written\n";
        return kExitFailure;
    }

    // The forms: each FILE as given, each DIR's form files in name order.
    std::vector<std::string> forms;
    bool allWritten = true;
    for (const std::string& name : parsed.names) {
        if (!IsDirectory(name)) {
            forms.push_back(name);
            continue;
        }
        FormFileListing listing = ListFormFiles(name);
        if (listing.error != 0) {
            err << name << ": the directory cannot be read\n";
            allWritten = false;
            continue;
        }
        if (listing.names.empty()) err << name << ": holds no form files\n";
        for (const std::string& file : listing.names) forms.push_back(SourceDirOf(name) + file);
    }
    if (toStdout && forms.size() != 1) {
        err << "kelvas-cli csr: --output - writes one record: " << parsed.names.front() << " holds "
            << forms.size() << " forms\n";
        return kExitUsage;
    }

    const csr::CalendarDate today = Today();
    for (const std::string& path : forms) {
        CruiseForm form;
        RecordingPlatform platform;
        int error = LoadFormFile(path, form, platform);
        if (error != 0) {
            err << path << ": cannot be read ("
                << (error == kErrFileNotFound ? "Input File Not Found" : ErrorText(error))
                << "); no record written\n";
            allWritten = false;
            continue;
        }
        for (const Message& m : platform.messages) err << path << ": " << OneLine(m.text) << "\n";
        csr::CsrExport record = csr::ExportCsr(form, settings, today);
        // A form's text may hold line breaks; each warning stays one line.
        for (const std::string& warning : record.warnings) {
            err << path << ": " << OneLine(warning) << "\n";
        }
        if (!record.refusal.empty()) {
            err << path << ": no record written: " << OneLine(record.refusal) << "\n";
            allWritten = false;
            continue;
        }
        if (toStdout) {
            out << record.xml;
            continue;
        }
        std::string target = csr::RecordFileNameFor(path);
        if (!parsed.output.empty()) target = SourceDirOf(parsed.output) + BaseName(target);
        int written = ReplaceFileAtomically(target, [&record](std::ostream& file) {
            file << record.xml;
            return file.good() ? 0 : kErrDeviceIo;
        });
        if (written != 0) {
            err << target << ": cannot be written (" << ErrorText(written) << ")\n";
            allWritten = false;
        }
    }
    return allWritten ? kExitOk : kExitFailure;
}

}  // namespace kelvas::cli
