// SPDX-License-Identifier: Apache-2.0
// Utility > Import track.
#include "track/track_import.h"

#include "core/error_numbers.h"
#include "core/error_words.h"
#include "track/track_beside.h"
#include "track/track_form.h"
#include "track/track_reader.h"
#include "track/track_text.h"

namespace kelvas::track {
namespace {

constexpr const char* kLineBreak = "\r\n";

}  // namespace

// The text ends without a line break, so ImportTrack can append a further line to it.
std::string SummaryMessage(const std::string& path, const Track& track) {
    std::string text = "Track " + path;
    for (const std::string& line : SummaryLines(track.summary, track.squares)) {
        text += kLineBreak + line;
    }
    if (std::string warning = LeftOutWarning(track.squares); !warning.empty()) {
        text += kLineBreak + warning;
    }
    return text;
}

std::shared_ptr<const Track> ImportTrack(CruiseForm& form, Platform& platform,
                                         const std::string& lastFile) {
    // The dialog offers the form's own track file where there is one, never
    // the form file itself.
    const std::string beside = TrackFileBeside(lastFile);
    // When `beside` has no slash, npos + 1 wraps to 0 and the whole string is taken; an empty
    // `beside` offers no name.
    const FileDialogResult chosen = platform.ShowOpenDialog(
        {kTrackOpenFilter, beside.substr(beside.find_last_of('/') + 1), lastFile, false});
    // Ends without a message and with the form untouched.
    if (chosen.error != 0) return nullptr;
    const std::string& path = chosen.path;

    // The busy state is lifted right after reading, before any return or message below.
    platform.SetBusy(true);
    TrackRead read = ReadTrackFile(path);
    platform.SetBusy(false);
    // Reading can fail with an error number or with a problem in words; `read.track` is
    // dereferenced only after both are ruled out.
    if (read.error != 0) {
        platform.ShowMessage(Notice(path + ": " + ReasonWords(read.Error())));
        return nullptr;
    }
    if (!read.track) {
        platform.ShowMessage(Notice(path + ": " + read.problem));
        return nullptr;
    }
    auto track = std::make_shared<const Track>(std::move(*read.track));
    // The counts are shown along with the problem, so the user can see why records were dropped.
    if (std::string problem = NoFixProblem(track->summary); !problem.empty()) {
        platform.ShowMessage(
            Notice(SummaryMessage(path, *track) + kLineBreak + "The file " + problem + "."));
        return nullptr;
    }
    // The question comes only when a slot is filled, and any answer but Yes leaves the form as it
    // was. Nothing above this point writes to the form.
    if (AreaSlotsHoldEntries(form) &&
        platform.ShowMessage(DiscardQuestion(kReplaceSlotsQuestion)) != Answer::Yes) {
        return nullptr;
    }
    WriteTrackIntoForm(*track, form);
    platform.ShowMessage(Notice(SummaryMessage(path, *track)));
    return track;
}

}  // namespace kelvas::track
