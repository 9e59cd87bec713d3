// SPDX-License-Identifier: Apache-2.0
// The windowed program's command line.
#include "ui/start_arguments.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace kelvas::ui {
namespace {

// Turns the argument list into a StartRequest and leaves printing and exiting to the caller. Help
// is answered before version, and both before any error; only a strict pass goes on to report
// errors or pick up the form file.
constexpr int kUsageExit = 2;

// One arg() call fills both places, so a "%1" inside the reason is not substituted again.
StartRequest Failure(const QString& program, const QString& reason) {
    return {StartRequest::Action::Fail,
            QString("%1: %2\nTry '%1 --help' for more information.\n").arg(program, reason),
            kUsageExit,
            {}};
}

}  // namespace

StartRequest ReadStartArguments(const QStringList& arguments, const QString& version, bool strict) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Fill in, print and convert TALVEN cruise summary reports.\n"
        "With FILE, the form file is opened at start-up as File > Open would.");
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption showVersion({"v", "version"}, "Show the version and exit.");
    parser.addOption(help);
    parser.addOption(showVersion);
    parser.addPositionalArgument("FILE", "A form file (TLVnn.OUR) to open.", "[FILE]");

    // Unlike process(), parse() neither prints nor exits; its failure is held back until the
    // strict check.
    const bool parsed = parser.parse(arguments);
    const QString program =
        arguments.isEmpty() ? QString("kelvas") : QFileInfo(arguments.constFirst()).fileName();
    if (parser.isSet(help)) {
        // Without a running application Qt cannot name the program in the
        // usage line; it is written here.
        QString text = parser.helpText();
        // Replaces up to the first newline, which stays.
        text.replace(0, text.indexOf('\n'), QString("Usage: %1 [options] [FILE]").arg(program));
        return {StartRequest::Action::Print, text, 0, {}};
    }
    if (parser.isSet(showVersion)) {
        return {StartRequest::Action::Print, QString("kelvas %1\n").arg(version), 0, {}};
    }
    // With two files named, this pass still returns Run with an empty formFile; the strict one
    // returns Fail with 2.
    if (!strict) return {};
    if (!parsed) return Failure(program, parser.errorText());
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return Failure(program, "only one form file can be opened");
    StartRequest run;
    // Without a file, formFile stays empty and the action remains Run.
    if (!files.isEmpty()) run.formFile = files.constFirst();
    return run;
}

}  // namespace kelvas::ui
