// SPDX-License-Identifier: Apache-2.0
// NMEA 0183: the RMC, GGA and GLL sentences of any talker.
//
// This is the reader a month-long one-fix-a-second log goes through, so it
// takes each line where it lies, reads its numbers by hand, and on a file
// parses blocks of lines on several threads while one thread hands the
// fixes, in their order, to the builder.
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include "track/format_readers.h"
#include "track/line_splitter.h"
#include "track/utc_time.h"

namespace kelvas::track {
namespace {

constexpr UtcMillis kMillisPerHour = UtcMillis{3600} * 1000;
constexpr UtcMillis kMillisPerDay = 24 * kMillisPerHour;

// A sentence has at most 82 characters; RMC of NMEA 4.1 has 13 fields.
constexpr std::size_t kMaxFields = 24;
using Fields = std::array<std::string_view, kMaxFields>;

// Several bytes at a time: the checksum is the XOR of every byte, and the
// commas are found sixteen at a time with SSE2 where there is SSE2, else as
// the zero bytes of eight bytes XOR eight commas.
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
constexpr std::uint64_t kCommas = 0x2C2C2C2C2C2C2C2CULL;

// The high bit of each byte of `word` that is zero, and no other bit.
std::uint64_t ZeroBytes(std::uint64_t word) {
    return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

// Splits `body` at its commas into `fields` and returns how many there are
// (0 when more than kMaxFields), with the XOR of its bytes in `sum`.
std::size_t SplitAndSum(std::string_view body, Fields& fields, unsigned& sum) {
    std::size_t count = 0, start = 0, i = 0;
    std::uint64_t all = 0;
    auto comma = [&](std::size_t at) {
        if (count == kMaxFields) return false;
        fields[count++] = std::string_view(body.data() + start, at - start);
        start = at + 1;
        return true;
    };
#if defined(__SSE2__)
    const __m128i commas = _mm_set1_epi8(',');
    __m128i sums = _mm_setzero_si128();
    for (; i + 16 <= body.size(); i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(body.data() + i));
        sums = _mm_xor_si128(sums, bytes);
        for (auto m = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, commas)));
             m != 0; m &= m - 1) {
            if (!comma(i + static_cast<std::size_t>(std::countr_zero(m)))) return 0;
        }
    }
    all = static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) ^
          static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= body.size(); i += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, body.data() + i, sizeof word);
            all ^= word;
            for (std::uint64_t m = ZeroBytes(word ^ kCommas); m != 0; m &= m - 1) {
                if (!comma(i + static_cast<std::size_t>(std::countr_zero(m)) / 8)) return 0;
            }
        }
        all ^= all >> 32;
        all ^= all >> 16;
        all ^= all >> 8;
    }
    auto tail = static_cast<unsigned>(all & 0xFF);
    for (; i < body.size(); ++i) {
        tail ^= static_cast<unsigned char>(body[i]);
        if (body[i] == ',' && !comma(i)) return 0;
    }
    sum = tail;
    return comma(body.size()) ? count : 0;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsDigit(char c) {
    return static_cast<unsigned>(c - '0') < 10;
}

// 60 times the powers of ten: the minutes of "mm.mmmm" are read as one whole
// number of 1/10^k minutes, so that one division gives the degrees.
constexpr std::array<double, 13> kMinuteScales = {60,  6e2, 6e3,  6e4,  6e5,  6e6, 6e7,
                                                  6e8, 6e9, 6e10, 6e11, 6e12, 6e13};

// "ddmm.mmmm" (latitude) or "dddmm.mmmm" (longitude) with its hemisphere
// letter, to signed degrees.
bool ReadAngle(std::string_view text, std::string_view hemisphere, char positive, char negative,
               double& degrees) {
    if (hemisphere.size() != 1 || (hemisphere[0] != positive && hemisphere[0] != negative)) {
        return false;
    }
    // One pass: the whole digits (degrees, then two of minutes), then those
    // after the point, read as one number of 1/10^k minutes.
    std::size_t i = 0;
    std::int64_t whole = 0;
    // Six digits at most: one more than the longest angle, so that a longer
    // run is refused below rather than overflowing `whole`.
    while (i < text.size() && i < 6 && IsDigit(text[i])) whole = whole * 10 + (text[i++] - '0');
    const std::size_t point = i;
    if (point < 3 || point > 5 || (i < text.size() && text[i++] != '.')) return false;
    const std::int64_t wholeMinutes = whole % 100;
    const std::int64_t wholeDegrees = whole / 100;
    if (wholeMinutes >= 60) return false;
    std::int64_t minutes = wholeMinutes;
    const std::size_t decimals = text.size() - i;
    if (decimals >= kMinuteScales.size()) return false;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return false;
        minutes = minutes * 10 + (text[i] - '0');
    }
    degrees =
        static_cast<double>(wholeDegrees) + static_cast<double>(minutes) / kMinuteScales[decimals];
    if (hemisphere[0] == negative) degrees = -degrees;
    return true;
}

// "hhmmss" or "hhmmss.sss" to milliseconds of the day.
bool ReadTimeOfDay(std::string_view text, std::int32_t& millis) {
    if (text.size() < 6) return false;
    for (std::size_t i = 0; i < 6; ++i) {
        if (!IsDigit(text[i])) return false;
    }
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[2] - '0') * 10 + (text[3] - '0');
    const int seconds = (text[4] - '0') * 10 + (text[5] - '0');
    if (hours > 23 || minutes > 59 || seconds > 60) return false;
    millis = ((hours * 60 + minutes) * 60 + seconds) * 1000;
    if (text.size() > 6) {
        if (text[6] != '.') return false;
        constexpr std::array<int, 3> kScale = {100, 10, 1};
        for (std::size_t i = 7; i < text.size(); ++i) {
            if (!IsDigit(text[i])) return false;
            if (i - 7 < kScale.size()) millis += (text[i] - '0') * kScale[i - 7];
        }
    }
    return true;
}

enum class Kind : std::uint8_t { None, Rmc, Gga, Gll, Dropped };

constexpr std::int32_t kNoDate = INT32_MIN;

// What one line said, before the date of an earlier RMC is known; small,
// as a block holds thousands.
struct Record {
    double latitude = 0, longitude = 0;
    std::int32_t ofDay = 0;       // milliseconds, with hasTime
    std::int32_t date = kNoDate;  // an RMC's date, in days since 1970
    Kind kind = Kind::None;
    DropReason reason = DropReason::Unreadable;  // for Kind::Dropped
    bool hasTime = false;
};

// Reads sentences one by one; keeps nothing between them but a cache of the
// last date read, so that each thread can have one of its own.
class SentenceParser {
  public:
    // Fills `record`, which comes in as a Record{}.
    void Parse(std::string_view line, Record& record);

  private:
    void Position(Kind kind, std::size_t count, Record& record);
    bool ReadDate(std::string_view text, std::int32_t& date);

    Fields fields_;  // kept to spare clearing them for each line
    std::array<char, 6> dateText_{};
    std::int32_t date_ = kNoDate;
};

void Drop(Record& record, DropReason reason) {
    record.kind = Kind::Dropped;
    record.reason = reason;
}

void SentenceParser::Parse(std::string_view line, Record& record) {
    // Loggers often write their own time stamp before the sentence.
    const std::size_t dollar = !line.empty() && line[0] == '$' ? 0 : line.find('$');
    if (dollar == std::string_view::npos) return;
    std::string_view s = line.substr(dollar + 1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    // Two letters of talker, three of sentence: only positions are read.
    if (s.size() < 6 || s[5] != ',') return;
    Kind kind = Kind::None;
    const std::string_view type = s.substr(2, 3);
    if (type == "RMC") {
        kind = Kind::Rmc;
    } else if (type == "GGA") {
        kind = Kind::Gga;
    } else if (type == "GLL") {
        kind = Kind::Gll;
    } else {
        return;
    }
    // The checksum, "*" and two hex digits, is nearly always last.
    const std::size_t star = s.size() >= 3 && s[s.size() - 3] == '*' ? s.size() - 3 : s.rfind('*');
    unsigned sum = 0;
    const std::size_t count = SplitAndSum(s.substr(0, star), fields_, sum);
    if (star != std::string_view::npos) {
        const std::string_view hex = s.substr(star + 1);
        const int high = hex.size() == 2 ? HexDigit(hex[0]) : -1;
        const int low = hex.size() == 2 ? HexDigit(hex[1]) : -1;
        if (high < 0 || low < 0 || sum != static_cast<unsigned>(high * 16 + low)) {
            return Drop(record, DropReason::BadChecksum);
        }
    }
    if (count == 0) return Drop(record, DropReason::Unreadable);
    Position(kind, count, record);
}

bool SentenceParser::ReadDate(std::string_view text, std::int32_t& date) {
    if (text.size() != 6) return false;
    if (date_ != kNoDate && std::memcmp(dateText_.data(), text.data(), 6) == 0) {
        date = date_;
        return true;
    }
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    const int day = (text[0] - '0') * 10 + (text[1] - '0');
    const int month = (text[2] - '0') * 10 + (text[3] - '0');
    const int yy = (text[4] - '0') * 10 + (text[5] - '0');
    // Two digits of year: the receivers of satellite navigation date from 1980.
    const std::optional<UtcMillis> read = MillisOfDate(yy < 80 ? 2000 + yy : 1900 + yy, month, day);
    if (!read) return false;
    date = date_ = static_cast<std::int32_t>(*read / kMillisPerDay);
    std::copy(text.begin(), text.end(), dateText_.begin());
    return true;
}

void SentenceParser::Position(Kind kind, std::size_t count, Record& record) {
    const Fields& f = fields_;
    // Where each sentence keeps what, and how it says the fix is valid.
    std::size_t latitude = 0, timeField = 0;
    bool valid = true;
    switch (kind) {
        case Kind::Rmc:
            if (count < 10) return Drop(record, DropReason::Unreadable);
            if (f[2] == "V" || (count > 12 && f[12] == "N")) {
                valid = false;
            } else if (f[2] != "A") {
                return Drop(record, DropReason::Unreadable);
            }
            timeField = 1;
            latitude = 3;
            break;
        case Kind::Gga:
            if (count < 7) return Drop(record, DropReason::Unreadable);
            if (f[6].empty() || f[6] == "0") {
                valid = false;
            } else if (!IsDigit(f[6][0])) {
                return Drop(record, DropReason::Unreadable);
            }
            timeField = 1;
            latitude = 2;
            break;
        default:  // GLL; NMEA 1.5 had no time and status there
            if (count < 5) return Drop(record, DropReason::Unreadable);
            if ((count > 6 && f[6] == "V") || (count > 7 && f[7] == "N")) valid = false;
            timeField = count > 5 ? 5 : 0;
            latitude = 1;
            break;
    }
    if (!valid) return Drop(record, DropReason::InvalidFix);
    if (!ReadAngle(f[latitude], f[latitude + 1], 'N', 'S', record.latitude) ||
        !ReadAngle(f[latitude + 2], f[latitude + 3], 'E', 'W', record.longitude)) {
        return Drop(record, DropReason::Unreadable);
    }
    record.hasTime = timeField != 0 && !f[timeField].empty();
    if (record.hasTime && !ReadTimeOfDay(f[timeField], record.ofDay)) {
        return Drop(record, DropReason::Unreadable);
    }
    if (kind == Kind::Rmc && !f[9].empty() && !ReadDate(f[9], record.date)) {
        return Drop(record, DropReason::Unreadable);
    }
    record.kind = kind;
}

// Dates GGA and GLL by the last RMC, in the order of the file.
class RecordDater {
  public:
    // The fix of a record that is one; false for a line that is no position
    // or a record that was dropped.
    bool FixOf(const Record& record, Fix& fix) {
        if (record.kind == Kind::None || record.kind == Kind::Dropped) return false;
        if (record.date != kNoDate) date_ = record.date * kMillisPerDay;
        fix = Fix{record.latitude, record.longitude, kNoTime};
        if (record.hasTime && date_ != kNoTime) {
            fix.time = date_ + record.ofDay;
            if (record.kind == Kind::Rmc) {
                lastRmc_ = fix.time;
            } else if (lastRmc_ != kNoTime && fix.time < lastRmc_ - 12 * kMillisPerHour) {
                // Past midnight since the last RMC: the date has moved on.
                fix.time += kMillisPerDay;
            }
        }
        return true;
    }

  private:
    UtcMillis date_ = kNoTime;  // of the last RMC
    UtcMillis lastRmc_ = kNoTime;
};

void Apply(const Record& record, RecordDater& dater, TrackBuilder& builder) {
    Fix fix;
    if (dater.FixOf(record, fix)) {
        builder.Offer(fix);
    } else if (record.kind == Kind::Dropped) {
        builder.Drop(record.reason);
    }
}

// A file read in blocks of its bytes by several threads at once, each
// reading and parsing a block on its own; one thread then dates and admits
// the fixes of each block in the file's order and another adds the kept
// ones to the squares and the line. A fixed ring of blocks keeps the memory
// the same whatever the file's length.
class FilePipeline {
  public:
    FilePipeline(int fd, std::size_t fileSize, char lineEnd, TrackBuilder& builder,
                 std::size_t blockBytes, int workers)
        : fd_(fd),
          fileSize_(fileSize),
          lineEnd_(lineEnd),
          builder_(builder),
          blockBytes_(blockBytes),
          blockCount_((fileSize + blockBytes - 1) / blockBytes),
          slots_(static_cast<std::size_t>(workers) + 3),
          workers_(workers) {}

    // 0, or the errno of a failed read, or of the failure that stopped the
    // pipeline (ENOMEM, or EAGAIN when a thread could not be started).
    int Run();

  private:
    enum class State { Free, Reading, Parsed, Admitted };
    // Each on cache lines of its own: threads write neighbouring slots.
    struct alignas(64) Slot {
        std::vector<char> bytes;
        std::vector<Record> records;
        std::vector<LinePoint> kept;
        std::size_t block = 0;
        State state = State::Free;
    };

    void Work();
    // Every block in turn on the calling thread.
    void RunHere();
    // The position records of the lines that begin in `block`, into `records`.
    void ParseBlock(SentenceParser& parser, std::size_t block, std::vector<char>& bytes,
                    std::vector<Record>& records);
    bool ReadBlock(std::size_t block, std::vector<char>& bytes, std::string_view& lines);
    bool ReadAt(std::size_t offset, std::size_t length, std::vector<char>& bytes);
    void AdmitAll();
    void KeepAll();
    // Waits until the slot of `block` is in `state` for that block; nullptr
    // when the pipeline was stopped.
    Slot* Await(std::size_t block, State state);
    void Hand(Slot& slot, State state);
    // Ends every thread's work at its next wait, keeping the first failure.
    void Stop(int error);
    // Runs one thread's part; what it throws stops the pipeline instead of
    // ending the program.
    template <typename Part>
    void Guarded(Part part);

    const int fd_;
    const std::size_t fileSize_;
    const char lineEnd_;
    TrackBuilder& builder_;
    const std::size_t blockBytes_;
    const std::size_t blockCount_;
    std::vector<Slot> slots_;
    const int workers_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t nextBlock_ = 0;  // the next block a worker takes
    int errno_ = 0;
    bool stopped_ = false;
};

bool FilePipeline::ReadAt(std::size_t offset, std::size_t length, std::vector<char>& bytes) {
    const std::size_t start = bytes.size();
    bytes.resize(start + length);
    std::size_t have = 0;
    while (have < length) {
        const ssize_t n = ::pread(fd_, bytes.data() + start + have, length - have,
                                  static_cast<off_t>(offset + have));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            std::lock_guard lock(mutex_);
            if (errno_ == 0) errno_ = error;
            bytes.resize(start + have);
            return false;
        }
        if (n == 0) break;  // the file was cut short while it was read
        have += static_cast<std::size_t>(n);
    }
    bytes.resize(start + have);
    return true;
}

// The lines that begin in the block: from the first line start at or after
// its first byte (the byte before it a line end) to the end of the line
// running over its last byte, read on as far as that goes.
bool FilePipeline::ReadBlock(std::size_t block, std::vector<char>& bytes, std::string_view& lines) {
    const std::size_t begin = block * blockBytes_;
    const std::size_t end = std::min(begin + blockBytes_, fileSize_);
    const std::size_t from = begin == 0 ? 0 : begin - 1;
    bytes.clear();
    if (!ReadAt(from, end - from, bytes)) return false;
    std::size_t first = 0;
    if (begin > 0) {
        const void* found = std::memchr(bytes.data(), lineEnd_, bytes.size());
        first = found == nullptr
                    ? bytes.size()
                    : static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data()) + 1;
    }
    // The last line runs on into the next block, unless the block ends on a
    // line end; a line longer than kMaxLineBytes is cut there.
    std::size_t scanned = bytes.size();
    while (end < fileSize_ && (bytes.empty() || bytes.back() != lineEnd_) &&
           bytes.size() - first < kMaxLineBytes + blockBytes_) {
        const std::size_t offset = from + bytes.size();
        if (offset >= fileSize_) break;
        if (!ReadAt(offset, std::min<std::size_t>(4096, fileSize_ - offset), bytes)) return false;
        const void* found = std::memchr(bytes.data() + scanned, lineEnd_, bytes.size() - scanned);
        if (found != nullptr) {
            bytes.resize(static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data()) +
                         1);
            break;
        }
        if (bytes.size() == scanned) break;
        scanned = bytes.size();
    }
    lines = std::string_view(bytes.data(), bytes.size()).substr(std::min(first, bytes.size()));
    return true;
}

FilePipeline::Slot* FilePipeline::Await(std::size_t block, State state) {
    Slot& slot = slots_[block % slots_.size()];
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || (slot.block == block && slot.state == state); });
    return stopped_ ? nullptr : &slot;
}

void FilePipeline::Stop(int error) {
    {
        std::lock_guard lock(mutex_);
        if (errno_ == 0) errno_ = error;
        stopped_ = true;
    }
    changed_.notify_all();
}

template <typename Part>
void FilePipeline::Guarded(Part part) {
    try {
        part();
    } catch (const std::system_error& e) {
        Stop(e.code().value() != 0 ? e.code().value() : EIO);
    } catch (...) {
        // Parsing and keeping throw nothing but a failed allocation.
        Stop(ENOMEM);
    }
}

void FilePipeline::Hand(Slot& slot, State state) {
    {
        std::lock_guard lock(mutex_);
        slot.state = state;
    }
    changed_.notify_all();
}

void FilePipeline::ParseBlock(SentenceParser& parser, std::size_t block, std::vector<char>& bytes,
                              std::vector<Record>& records) {
    records.clear();
    std::string_view lines;
    if (!ReadBlock(block, bytes, lines)) return;
    auto parse = [&](std::string_view line) {
        parser.Parse(line, records.emplace_back());
        // Lines that are no position leave nothing to apply.
        if (records.back().kind == Kind::None) records.pop_back();
    };
    const std::size_t rest = SplitLines(lines, lineEnd_, parse);
    if (rest < lines.size()) {
        std::string_view line = lines.substr(rest);
        if (lineEnd_ == '\n' && line.back() == '\r') line.remove_suffix(1);
        parse(line);
    }
}

void FilePipeline::RunHere() {
    SentenceParser parser;
    RecordDater dater;
    std::vector<char> bytes;
    std::vector<Record> records;
    for (std::size_t block = 0; block < blockCount_; ++block) {
        ParseBlock(parser, block, bytes, records);
        for (const Record& record : records) Apply(record, dater, builder_);
    }
}

void FilePipeline::Work() {
    SentenceParser parser;
    std::vector<char> bytes;
    std::vector<Record> records;  // filled here, then swapped into the slot
    for (;;) {
        std::size_t block = 0;
        Slot* slot = nullptr;
        {
            std::unique_lock lock(mutex_);
            // A block is taken only when its slot is free, so that no more
            // than the ring is ever read ahead of the thread that admits.
            changed_.wait(lock, [&] {
                return stopped_ || nextBlock_ >= blockCount_ ||
                       slots_[nextBlock_ % slots_.size()].state == State::Free;
            });
            if (stopped_ || nextBlock_ >= blockCount_) return;
            block = nextBlock_++;
            slot = &slots_[block % slots_.size()];
            slot->state = State::Reading;
        }
        ParseBlock(parser, block, bytes, records);
        {
            std::lock_guard lock(mutex_);
            slot->records.swap(records);
            slot->block = block;
            slot->state = State::Parsed;
        }
        changed_.notify_all();
    }
}

void FilePipeline::AdmitAll() {
    RecordDater dater;
    for (std::size_t block = 0; block < blockCount_; ++block) {
        Slot* waited = Await(block, State::Parsed);
        if (waited == nullptr) return;
        Slot& slot = *waited;
        slot.kept.clear();
        for (const Record& record : slot.records) {
            Fix fix;
            if (dater.FixOf(record, fix)) {
                if (builder_.Admit(fix)) slot.kept.push_back({fix.latitude, fix.longitude});
            } else if (record.kind == Kind::Dropped) {
                builder_.Drop(record.reason);
            }
        }
        Hand(slot, State::Admitted);
    }
}

void FilePipeline::KeepAll() {
    for (std::size_t block = 0; block < blockCount_; ++block) {
        Slot* slot = Await(block, State::Admitted);
        if (slot == nullptr) return;
        for (const LinePoint& point : slot->kept) builder_.Keep(point.latitude, point.longitude);
        Hand(*slot, State::Free);
    }
}

int FilePipeline::Run() {
    // Slots start free for blocks 0, 1, ... in turn.
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].block = i;
    if (workers_ > 0) {
        std::vector<std::thread> threads;
        threads.reserve(static_cast<std::size_t>(workers_) + 1);
        // A thread the system cannot start (EAGAIN: a limit on processes or
        // on memory) stops those already started, which are joined all the
        // same: none may outlive the pipeline.
        Guarded([&] {
            for (int i = 0; i < workers_; ++i) {
                threads.emplace_back([this] { Guarded([this] { Work(); }); });
            }
            threads.emplace_back([this] { Guarded([this] { AdmitAll(); }); });
        });
        const bool allStarted = threads.size() == static_cast<std::size_t>(workers_) + 1;
        if (allStarted) Guarded([this] { KeepAll(); });
        for (std::thread& thread : threads) thread.join();
        if (allStarted) return errno_;
        // The thread that admits starts last, so nothing has reached the
        // builder yet: the file is read on this thread alone instead.
        errno_ = 0;
        stopped_ = false;
    }
    Guarded([this] { RunHere(); });
    return errno_;
}

}  // namespace

int ReadNmeaFile(int fd, char lineEnd, TrackBuilder& builder, std::size_t blockBytes, int workers) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    return FilePipeline(fd, static_cast<std::size_t>(st.st_size), lineEnd, builder, blockBytes,
                        workers)
        .Run();
}

int ReadNmea(ByteSource& source, char lineEnd, TrackBuilder& builder) {
    // On a file, on a machine with cores to spare, the work is spread over
    // threads: a month's log a second would take many times what reading
    // its bytes takes.
    const unsigned cores = std::thread::hardware_concurrency();
    if (source.Descriptor() >= 0 && cores >= 2) {
        return ReadNmeaFile(source.Descriptor(), lineEnd, builder, std::size_t{512} * 1024,
                            static_cast<int>(std::clamp(cores, 3U, 8U) - 2));
    }
    SentenceParser parser;
    RecordDater dater;
    ForEachLine(source, lineEnd, [&](std::string_view line) {
        Record record;
        parser.Parse(line, record);
        Apply(record, dater, builder);
    });
    return source.Errno();
}

}  // namespace kelvas::track
