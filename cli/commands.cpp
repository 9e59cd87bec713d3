// The command table of kelvas-cli and its dispatch.
#include "cli/commands.h"

#include <array>
#include <iomanip>
#include <ostream>

namespace kelvas::cli {
namespace {

struct Command {
    const char* name;
    int (*run)(const Args&, std::ostream&, std::ostream&);
    const char* arguments;
    const char* purpose;
};

constexpr std::array kCommands = {
    Command{"export", RunExport, "FILE", "print a form file as JSON"},
    Command{"import", RunImport, "JSON OUT", "write a form file from JSON"},
    Command{"check", RunCheck, "FILE...", "list the messages opening the forms would show"},
    Command{"square", RunSquare, "LAT LON", "print the Marsden square code of a position"},
    Command{"convert", RunConvert, "DIR [--output FILE]",
            "convert a directory's forms to DUNVA.INF"},
    Command{"report", RunReport, "FILE [--pdf OUT]", "print the summary report of a form"},
    Command{"csr", RunCsr, "FILE|DIR... [options]", "write the forms as CSR XML records"},
};

PdfRenderer& PdfRendererSlot() {
    static PdfRenderer renderer;
    return renderer;
}

void PrintUsage(std::ostream& out) {
    out << "usage: kelvas-cli COMMAND [ARGS]\n\ncommands:\n";
    for (const Command& c : kCommands) {
        std::string synopsis = std::string(c.name) + " " + c.arguments;
        out << "  " << std::left << std::setw(30) << synopsis << c.purpose << "\n";
    }
    out << "\nkelvas-cli COMMAND --help shows the usage of one command.\n";
}

}  // namespace

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

void SetPdfRenderer(PdfRenderer renderer) {
    PdfRendererSlot() = std::move(renderer);
}
const PdfRenderer& GetPdfRenderer() {
    return PdfRendererSlot();
}

int RunCli(const Args& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        PrintUsage(err);
        return kExitUsage;
    }
    if (IsHelp(args[0])) {
        PrintUsage(out);
        return kExitOk;
    }
    for (const Command& c : kCommands) {
        if (args[0] == c.name) return c.run(Args(args.begin() + 1, args.end()), out, err);
    }
    err << "kelvas-cli: unknown command '" << args[0] << "'\n";
    PrintUsage(err);
    return kExitUsage;
}

}  // namespace kelvas::cli
