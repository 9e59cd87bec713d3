// SPDX-License-Identifier: Apache-2.0
// kelvas-cli track: the squares a ship's track passes, and with --into
// those squares and the cruise dates written into a form.
#include <ostream>
#include <string>

#include "cli/commands.h"
#include "cli/form_input.h"
#include "cli/messages.h"
#include "cli/recording_platform.h"
#include "core/error_numbers.h"
#include "core/form_file.h"
#include "core/safe_file.h"
#include "track/track_form.h"
#include "track/track_reader.h"
#include "track/track_text.h"

namespace kelvas::cli {
int RunTrack(const Invocation& call, Io& io) {
    const std::string command = call.command->name;
    const std::string& trackName = call.operands[0];
    const std::string* into = call.Option("into");
    if (into && *into == kStdStreamName) {
        Say(io, command, "--into -", "names no form file: the form is read and written in place");
        return kExitUsage;
    }

    // The form first: a form that cannot be read stops the command before a
    // long track is read for nothing.
    CruiseForm form;
    if (into) {
        RecordingPlatform platform;
        io.workingOn = InputName(*into);
        if (const IoError error = LoadForm(*into, form, platform, io)) {
            return Fail(io, call, InputName(*into), error);
        }
        // The window shows this warning before the user saves; here nobody
        // sees the pages, and the file may be no form at all (a track given
        // as --into by a slip): writing a form over it would lose it.
        for (const Message& m : platform.messages) {
            if (m.text == kFormatWarning) {
                Say(io, command, InputName(*into),
                    "is not correctly formatted as a form file; nothing is written into it");
                return kExitFailure;
            }
        }
        for (const Message& m : platform.messages) {
            Tell(io.err, InputName(*into), m.text);
        }
    }

    io.workingOn = InputName(trackName);
    const track::TrackRead read = ReadTrackInput(trackName, io);
    const std::string shown = InputName(trackName);
    if (read.error != 0) return Fail(io, call, shown, read.Error());
    if (!read.track) {
        Say(io, command, shown, read.problem);
        return kExitFailure;
    }
    const track::Track& track = *read.track;
    for (const std::string& line : track::SummaryLines(track.summary, track.squares)) {
        Tell(io.err, shown, line);
    }
    if (std::string warning = track::LeftOutWarning(track.squares); !warning.empty()) {
        Tell(io.err, shown, warning);
    }
    if (std::string problem = track::NoFixProblem(track.summary); !problem.empty()) {
        Say(io, command, shown, problem);
        io.err << std::flush;
        return kExitFailure;
    }
    for (const std::string& code : track.squares.codes) io.out << code << "\n";

    if (into) {
        track::WriteTrackIntoForm(track, form);
        CutTimeSeriesCodes(form);  // as Save does
        io.workingOn = OutputName(*into);
        const IoError error = ReplaceFileAtomically(
            *into, [&form](std::ostream& file) { return WriteFormFile(file, form); });
        if (error) {
            io.err << std::flush;
            Fail(io, call, OutputName(*into), error);
            return FlushOutput(io, command, kExitFailure);
        }
    }
    io.err << std::flush;
    return FlushOutput(io, command, kExitOk);
}

}  // namespace kelvas::cli
