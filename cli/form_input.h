// SPDX-License-Identifier: Apache-2.0
#pragma once
// What the commands read: a form file or a JSON file by name, or standard
// input for the name "-".

#include <cstddef>
#include <string>

#include "cli/commands.h"
#include "core/cruise_form.h"
#include "core/io_error.h"
#include "core/platform.h"
#include "track/track_reader.h"

namespace kelvas::cli {

// Reads the form file `name` into `form` as File > Open does: the messages
// of the reading (the format warning, and those of any page checks attached
// to the form) go to `platform`. Returns the failure, if any.
IoError LoadForm(const std::string& name, CruiseForm& form, Platform& platform, Io& io);

// Whether `output` is the very file `input` names, by any path or link, so
// that a command would write over what it reads (report TLVAB.OUR --pdf
// TLVAB.OUR). False for "-" and for an output not there yet.
bool IsTheInputFile(const std::string& input, const std::string& output);

// Reads the file `name` into `bytes`, refusing one larger than `limit`; from
// standard input ("-") at most `limit` + 1 bytes, so that the caller can tell
// input that is too large. Returns the failure, if any.
IoError ReadInput(const std::string& name, std::size_t limit, std::string& bytes, Io& io);

// Reads the navigation file `name`, or standard input for "-", as a track.
track::TrackRead ReadTrackInput(const std::string& name, Io& io);

// Why a track read gives no track for a record or a form: the system's
// words, the reason it is no track, or that it holds no position; "" when
// it gives one.
std::string TrackProblem(const track::TrackRead& read);

}  // namespace kelvas::cli
