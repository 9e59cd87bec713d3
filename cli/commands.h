#pragma once
// kelvas-cli: batch commands for data centres, over the same code the windows
// run. Each command takes its arguments (without the program and command
// names) and the two output streams, and returns the process exit code.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "core/report.h"

namespace kelvas::cli {

using Args = std::vector<std::string>;

int RunCli(const Args& argsWithoutProgramName, std::ostream& out, std::ostream& err);

int RunExport(const Args& args, std::ostream& out, std::ostream& err);
int RunImport(const Args& args, std::ostream& out, std::ostream& err);
int RunCheck(const Args& args, std::ostream& out, std::ostream& err);
int RunSquare(const Args& args, std::ostream& out, std::ostream& err);
int RunConvert(const Args& args, std::ostream& out, std::ostream& err);
int RunReport(const Args& args, std::ostream& out, std::ostream& err);
int RunCsr(const Args& args, std::ostream& out, std::ostream& err);

// Rendering a report to PDF needs Qt; kelvas-cli's main installs the renderer
// so that this library stays free of it. Takes the report layout and the
// output path; returns an error text, or "" when the PDF was written.
using PdfRenderer = std::function<std::string(const Report& report, const std::string& path)>;
void SetPdfRenderer(PdfRenderer renderer);
const PdfRenderer& GetPdfRenderer();

// Exit codes shared by all commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// True when `arg` asks for usage.
bool IsHelp(const std::string& arg);

}  // namespace kelvas::cli
