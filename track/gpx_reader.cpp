// SPDX-License-Identifier: Apache-2.0
// GPX 1.0 and 1.1: the track points (trkpt) and route points (rtept) with
// their lat, lon and time, through libxml2's streaming reader, so that a
// document of any length is read in a small, fixed memory.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/number_text.h"
#include "core/text.h"
#include "track/format_readers.h"
#include "track/libxml2_reader.h"
#include "track/utc_time.h"

namespace kelvas::track {
namespace {

// Node types of the reader (libxml2's xmlReaderTypes).
constexpr int kElement = 1;
constexpr int kText = 3;
constexpr int kCdata = 4;
constexpr int kEndElement = 15;

// A point's <time> holds one date and time; more text than this is no time.
constexpr std::size_t kMaxTimeText = 256;

// The source returns 0 both at its end and on a failed read; libxml2 wants 0 for the one and -1
// for the other, so Errno() decides.
int ReadInput(void* context, char* buffer, int length) {
    auto* source = static_cast<ByteSource*>(context);
    const std::size_t n = source->Read(buffer, static_cast<std::size_t>(std::max(length, 0)));
    if (n == 0 && source->Errno() != 0) return -1;
    return static_cast<int>(n);
}

// The source belongs to ReadGpx's caller, so there is nothing to close here.
int CloseInput(void*) {
    return 0;
}

// Warnings are passed over, and an error after the first does not replace it, as it is often only
// a consequence. The message loses its final newline so that it fits into one line.
void KeepFirstError(void* context, xmlErrorPtr error) {
    auto* problem = static_cast<std::string*>(context);
    if (!problem->empty() || error == nullptr || error->level < XML_ERR_ERROR) return;
    std::string message = error->message ? error->message : "";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    *problem = "is not well-formed XML: line " + std::to_string(error->line) + ": " + message;
}

std::string_view Name(const xmlChar* name) {
    return name ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view();
}

// Keeps at most one point open while the reader moves through the nodes: StartPoint sets builder_,
// EndPoint clears it, and in between Run collects the text of the point's time.
class GpxReader {
  public:
    GpxReader(const Libxml2Reader& xml, xmlTextReaderPtr reader, TrackBuilder& points,
              TrackBuilder& routes)
        : xml_(xml), reader_(reader), points_(points), routes_(routes) {}

    // Returns "" or why the document is no GPX.
    std::string Run();

  private:
    void StartPoint(TrackBuilder& builder);
    void EndPoint();
    std::optional<double> Attribute(const char* name);

    const Libxml2Reader& xml_;
    xmlTextReaderPtr reader_;
    TrackBuilder& points_;
    TrackBuilder& routes_;
    // The point being read: its builder, depth and what it has said so far.
    TrackBuilder* builder_ = nullptr;
    int depth_ = 0;
    // Empty when the attribute is missing or is no number; EndPoint then drops the point.
    std::optional<double> latitude_, longitude_;
    bool inTime_ = false;
    std::string time_;
};

std::optional<double> GpxReader::Attribute(const char* name) {
    if (xml_.moveToAttribute(reader_, reinterpret_cast<const xmlChar*>(name)) != 1) {
        return std::nullopt;
    }
    // Copied into a string, because the value is the reader's own memory and the cursor moves on
    // next.
    const std::string value = TrimBlanks(Name(xml_.constValue(reader_)));
    xml_.moveToElement(reader_);
    return ParseDecimal(value);
}

void GpxReader::StartPoint(TrackBuilder& builder) {
    builder_ = &builder;
    // Taken while the cursor is still on the element: on an attribute the reader gives a depth one
    // greater.
    depth_ = xml_.depth(reader_);
    latitude_ = Attribute("lat");
    longitude_ = Attribute("lon");
    time_.clear();
    inTime_ = false;
}

void GpxReader::EndPoint() {
    TrackBuilder& builder = *builder_;
    // Cleared before any return, so that a dropped point is closed too and the next one can start.
    builder_ = nullptr;
    if (!latitude_ || !longitude_) return builder.Drop(DropReason::Unreadable);
    Fix fix{*latitude_, *longitude_, kNoTime};
    const std::string time = TrimBlanks(time_);
    // A point without a time, or with a blank one, is offered with kNoTime; one whose time cannot
    // be parsed is dropped whole.
    if (!time.empty()) {
        const std::optional<UtcMillis> parsed = ParseIsoTime(time);
        if (!parsed) return builder.Drop(DropReason::Unreadable);
        fix.time = *parsed;
    }
    builder.Offer(fix);
}

std::string GpxReader::Run() {
    bool rootSeen = false;
    int status = 0;
    while ((status = xml_.read(reader_)) == 1) {
        const int type = xml_.nodeType(reader_);
        if (type == kElement) {
            // The local name leaves out a prefix, so <x:trkpt> counts as trkpt. The view is used
            // only before the next read.
            const std::string_view name = Name(xml_.constLocalName(reader_));
            if (!rootSeen) {
                if (name != "gpx") return "is XML, but no GPX document (its root is not <gpx>)";
                rootSeen = true;
                continue;
            }
            // An element written as <trkpt .../> gets no end node, so its point is ended at once.
            // For the same reason an empty <time/> must not set inTime_, which its end would have
            // to clear.
            const bool empty = xml_.isEmptyElement(reader_) == 1;
            if (builder_ == nullptr && (name == "trkpt" || name == "rtept")) {
                StartPoint(name == "trkpt" ? points_ : routes_);
                if (empty) EndPoint();
            } else if (builder_ != nullptr && name == "time" && xml_.depth(reader_) == depth_ + 1 &&
                       !empty) {
                // Only a direct child of the point counts: with the point at depth 3, a time at
                // depth 4 is taken, one at depth 5 inside another child is not.
                inTime_ = true;
            }
        } else if (type == kEndElement) {
            if (builder_ == nullptr) continue;
            // An end node has the depth of its start, so the point's own depth closes the point
            // and one more closes a child such as its time.
            const int depth = xml_.depth(reader_);
            if (depth == depth_) {
                EndPoint();
            } else if (depth == depth_ + 1) {
                inTime_ = false;
            }
        } else if (inTime_ && (type == kText || type == kCdata)) {
            const std::string_view text = Name(xml_.constValue(reader_));
            // The text may come in several nodes, so it is appended, up to the limit: with 250
            // bytes held, 6 more are taken, and with 256 none.
            time_.append(text.substr(0, kMaxTimeText - std::min(kMaxTimeText, time_.size())));
        }
    }
    // The reader returns 0 at the end of the document and a negative number on an error. Points
    // offered before the error are already with their builder.
    if (status < 0) return "is not well-formed XML";
    if (!rootSeen) return "holds no XML element";
    return "";
}

}  // namespace

std::string ReadGpx(ByteSource& source, TrackBuilder& builder, TrackBuilder& routes) {
    const Libxml2Reader* xml = nullptr;
    try {
        xml = &LoadLibxml2Reader();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // No network, no external entities or DTD: a track is read as it stands.
    xmlTextReaderPtr reader = xml->readerForIO(ReadInput, CloseInput, &source, nullptr, nullptr,
                                               XML_PARSE_NONET | XML_PARSE_NOWARNING);
    if (reader == nullptr) return "cannot be read as XML";
    std::string problem;
    // Set before Run makes the first read, so that an error at the very start is kept too; problem
    // must outlive the reader that points to it.
    xml->setStructuredErrorHandler(reader, KeepFirstError, &problem);
    GpxReader gpx(*xml, reader, builder, routes);
    std::string result = gpx.Run();
    xml->freeTextReader(reader);
    // The kept error goes first, as it names the line and the cause. It also refuses a document
    // that Run read to its end despite an error.
    if (!problem.empty()) return problem;
    return result;
}

}  // namespace kelvas::track
