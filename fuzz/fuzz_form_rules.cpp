// SPDX-License-Identifier: Apache-2.0
// Fuzz target: a form file read as Open and kelvas-cli check read it, with the
// page checks attached. What the checks leave must be what the plain reader
// gives, but for the narrative's trailing line feeds and the rejected
// parameter codes; and no field may be written more than twice, however the
// file is shaped.
#include <cstdint>
#include <string>
#include <vector>

#include "codes/rp_check.h"
#include "core/form_file.h"
#include "core/platform.h"
#include "fuzz_support.h"
#include "pages/form_rules.h"

namespace kelvas::fuzz {
namespace {

// The checks only ever show notices; anything else is a fault.
class NoticePlatform : public Platform {
  public:
    Answer ShowMessage(const Message& message) override {
        Require(message.buttons == Buttons::Ok && !message.text.empty(),
                "checks: only notices with a text", Shown(message.text));
        ++notices;
        return Answer::Ok;
    }
    std::string InputBox(const std::string&, const std::string&, const std::string&) override {
        Fail("checks: no input box while reading", {});
    }
    FileDialogResult ShowOpenDialog(const FileDialogRequest&) override {
        Fail("checks: no file dialog while reading", {});
    }
    FileDialogResult ShowSaveDialog(const FileDialogRequest&) override {
        Fail("checks: no file dialog while reading", {});
    }
    void SetBusy(bool) override {}
    Moment Now() override { return std::chrono::sys_days{std::chrono::December / 22 / 2026}; }
    ScreenInfo Screen() override { return {}; }

    int notices = 0;
};

class WriteCounter : public FieldObserver {
  public:
    WriteCounter() : writes(kRecordFieldCount, 0) {}
    void FieldChanged(FieldRef field) override { ++writes[RecordPositionOf(field)]; }
    std::vector<int> writes;
};

ReadResult Read(std::string_view bytes, CruiseForm& form) {
    return ReadFormBytes(bytes, form);
}

void CheckReadWithRules(std::string_view bytes) {
    CruiseForm plain;
    const ReadResult plainResult = Read(bytes, plain);

    CruiseForm form;
    NoticePlatform platform;
    FormRules rules(form, platform);
    WriteCounter counter;
    form.AddView(&counter);
    const ReadResult result = Read(bytes, form);
    form.RemoveView(&counter);

    Require(result.error == plainResult.error && result.warning == plainResult.warning &&
                result.fieldsStored == plainResult.fieldsStored,
            "read with checks: the same outcome as the plain read");
    for (int n = 0; n < kRecordFieldCount; ++n) {
        const FieldRef f = FieldAtRecordPosition(n);
        const std::string& read = plain.Text(f);
        std::string expected = read;
        if (f == kNarrative) {
            expected.erase(expected.find_last_not_of('\n') + 1);
        } else if (IsRpField(f) && CatalogueTestMessage(read)) {
            expected.clear();
        }
        Require(form.Text(f) == expected, "read with checks: the text the checks leave",
                "  record position " + std::to_string(n) + "\n" + Mismatch(expected, form.Text(f)));
        Require(counter.writes[n] <= 2, "read with checks: a field is written at most twice",
                "  record position " + std::to_string(n) + ": " +
                    std::to_string(counter.writes[n]) + " writes");
    }
}

}  // namespace
}  // namespace kelvas::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kelvas::fuzz::CheckReadWithRules(kelvas::fuzz::AsView(data, size));
    return 0;
}
