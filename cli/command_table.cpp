// SPDX-License-Identifier: Apache-2.0
// The command table of kelvas-cli: every command with its operands, options
// and help. A new command is one row here and its function.
#include "cli/commands.h"

namespace kelvas::cli {

// Gives the dispatcher its list of commands, each row joining a name, the operands and options it
// takes, its help and the function that RunCli calls through command->run. FindCommand compares
// names exactly and the first match wins, so names must be unique. A two-word name needs exactly
// one space: for "vocab list", FindCommand("vocab") finds nothing, IsCommandGroup sees that a row
// begins with "vocab ", and the joined "vocab list" is then looked up, leaving the arguments from
// the third on for the parser. A row named just "vocab" would match first and make the rows of
// that group unreachable.
const std::vector<CommandSpec>& Commands() {
    // Built once, on the first call, and constant afterwards. Values are matched by position, so
    // their order within a row matters. The two numbers are the least and greatest operand counts,
    // with -1 on the rows whose operands end in "...": check has 1 and -1, import 2 and 2, vocab
    // list 0 and 0. An option's name has no "--" and must equal the string its command asks for,
    // as RunCheck does with Flag("json"); nullptr in second place marks an option without a value.
    // Help is plain text, so a change to PrintJson's keys or status words must be repeated in the
    // check row.
    static const std::vector<CommandSpec> commands = {
        {"export",
         "FILE...",
         1,
         -1,
         {{"lines", nullptr, "one JSON object a line for each form, with its file name"}},
         "print form files as JSON",
         "Reads the form file FILE (\"-\": standard input) as File > Open does and\n"
         "prints its fields as JSON on standard output:\n"
         "{\"p1\": [20 texts], \"p2\": [22], \"p3\": [110], \"p4\": [75], \"warning\": BOOL}\n"
         "where warning is true when Open would warn that the file is not correctly\n"
         "formatted. Several files give a JSON array of such objects, each beginning\n"
         "with \"file\": NAME; with --lines each form is one such object on a line of\n"
         "its own. A file that cannot be read is reported and left out; the others\n"
         "are printed.\n",
         "0 printed, 1 a file cannot be read or the output cannot be written,\n"
         "2 wrong arguments.",
         RunExport,
         {ValueKind::FormFile}},
        {"import",
         "JSON OUT",
         2,
         2,
         {},
         "write a form file from JSON",
         "Writes the form file OUT as File > Save does, from the JSON file JSON shaped\n"
         "like the output of export: {\"p1\": [20 texts], \"p2\": [22], \"p3\": [110],\n"
         "\"p4\": [75]}. A missing array leaves that page's fields empty; \"warning\"\n"
         "and \"file\" (of export --lines) are ignored, any other key is an error.\n"
         "JSON \"-\" is standard input, OUT \"-\" standard output. A file OUT is\n"
         "replaced only when everything was written.\n",
         "0 written, 1 bad input or the output cannot be written, 2 wrong\n"
         "arguments.",
         RunImport,
         {ValueKind::JsonFile, ValueKind::FormFile}},
        {"check",
         "FILE|DIR...",
         1,
         -1,
         {{"json", nullptr, "one JSON object a line for each form, with its messages"}},
         "list the messages opening the forms would show",
         "Opens each form file (\"-\": standard input) as the program's File > Open\n"
         "does and prints every message that opening it would show, one line each as\n"
         "NAME: message, on standard output. A DIR operand stands for its form files\n"
         "(names like TLVAB.OUR, in any case, in the order of their names), so that\n"
         "kelvas-cli check DIR checks any number of them. With --json each form is one\n"
         "line, a JSON object:\n"
         "{\"file\": NAME, \"status\": \"clean\"|\"messages\"|\"unreadable\", \"exit\": 0|1|2,\n"
         " \"messages\": [texts], \"error\": reason}\n"
         "where exit is what the form alone would make the exit status, and error,\n"
         "there only for an unreadable form, says why it cannot be read.\n",
         "0 no message, 1 some file gave a message, 2 wrong arguments or a file\n"
         "that cannot be read.",
         RunCheck,
         {ValueKind::FormFileOrDirectory}},
        {"square",
         "LAT LON",
         2,
         2,
         {},
         "print the Marsden square code of a position",
         "Prints the seven-character Marsden square code of a position, as the maps\n"
         "compute it. LAT and LON are decimal degrees, north and east positive:\n"
         "  kelvas-cli square 43.7 -12.3    prints 146;132\n"
         "LAT lies between -90 and 90 (both poles excluded), LON between -180 and 180.\n",
         "0 printed, 1 the output cannot be written, 2 wrong arguments or a\n"
         "position out of range.",
         RunSquare,
         {ValueKind::Number, ValueKind::Number}},
        {"convert",
         "DIR",
         1,
         1,
         {{"output", "FILE", "write the exchange file to FILE (\"-\": standard output)",
           ValueKind::ExchangeFile}},
         "convert a directory's forms to DUNVA.INF",
         "Converts the form files of DIR (names like TLVAB.OUR, in any case, in the\n"
         "order of their names) into one exchange file, DIR's DUNVA.INF unless\n"
         "--output names another file. A file that cannot be converted is reported\n"
         "on standard error and skipped. The output replaces the earlier file only\n"
         "when it has been written in full. The closing lines go to standard output,\n"
         "or to standard error when the exchange file does.\n",
         "0 when the output was written, 1 when it could not be or no form\n"
         "converted (an earlier output is then unchanged), 2 wrong arguments.",
         RunConvert,
         {ValueKind::Directory}},
        {"report",
         "FILE",
         1,
         1,
         {{"pdf", "OUT", "also write the report to OUT as PDF (\"-\": standard output)",
           ValueKind::PdfFile}},
         "print the summary report of a form",
         "Prints the cruise summary report of the form file FILE (\"-\": standard\n"
         "input) on standard output, laid out in columns of one character. With --pdf\n"
         "the same report is written to OUT as a PDF file, laid out as the program\n"
         "prints it; with --pdf - the PDF goes to standard output instead of the text.\n",
         "0 printed, 1 the form cannot be read or an output cannot be written,\n"
         "2 wrong arguments.",
         RunReport,
         {ValueKind::FormFile}},
        {"csr",
         "FILE|DIR...",
         1,
         -1,
         {{"settings", "FILE",
           "the data centre's settings (default: $XDG_CONFIG_HOME/kelvas/csr-settings.json)",
           ValueKind::JsonFile},
          {"output", "DIR", "write the records into DIR (\"-\": the one record to standard output)",
           ValueKind::Directory},
          {"strict", nullptr, "a form with any warning gives no record, and the exit status is 1"},
          {"indent", nullptr, "write each element of a record on a line of its own"},
          {"track", "TRACK", "the ship's navigation file of the one form (\"-\": standard input)",
           ValueKind::TrackFile}},
         "write the forms as CSR XML records",
         "Writes each form file as a Cruise Summary Report record (ISO 19139 XML,\n"
         "SeaDataNet CSR profile 5.2.0): TLVAB.OUR gives TLVAB.xml beside it, or in DIR\n"
         "with --output DIR; --output - writes the one record of a single form to\n"
         "standard output. A DIR operand stands for its form files (names like\n"
         "TLVAB.OUR, in any case). The data centre's settings come from --settings\n"
         "FILE, else from $XDG_CONFIG_HOME/kelvas/csr-settings.json (~/.config when\n"
         "unset). What a form lacks or cannot be mapped is one warning line on\n"
         "standard error (NAME: text); a form whose record cannot be written says why.\n"
         "A form whose record would have the identifier or the file of a record\n"
         "written before in the same run gives none. The last line on standard error\n"
         "counts the records written, the forms refused and the warnings.\n"
         "A form's track, from --track TRACK or from a navigation file beside the form\n"
         "with its name (TLVAB.nmea, TLVAB.gpx or TLVAB.csv), goes into the record as a\n"
         "line of at most 1000 positions, and the record's box is the track's own.\n",
         "0 every record was written, 1 some record was not (with --strict: or a\n"
         "form gave a warning), 2 wrong arguments.",
         RunCsr,
         {ValueKind::FormFileOrDirectory}},
        {"track",
         "TRACK",
         1,
         1,
         {{"into", "FORM",
           "write the squares and the empty dates into the form file FORM, as Save does",
           ValueKind::FormFile}},
         "print the Marsden squares a ship's track passes",
         "Reads the ship's navigation file TRACK (\"-\": standard input): NMEA 0183\n"
         "(RMC, GGA and GLL sentences of any talker), GPX 1.0 or 1.1 (track points, or\n"
         "route points where there is no track), or CSV or tab-separated text with a\n"
         "header naming latitude, longitude and time columns; the kind is told from\n"
         "the content. Prints the squares the track passes, the fixes and the\n"
         "straight segments between them, one code a line, as the area slots take\n"
         "them: every 1-degree square if there are at most 18, else every 5-degree\n"
         "square if at most 18, else every 10-degree square if at most 18, else the\n"
         "18 ten-degree squares holding the longest stretches of track, in the order\n"
         "the track first enters them. Fixes off the globe or more than 50 knots from\n"
         "the last one kept are dropped. The summary (fixes read, kept and dropped and\n"
         "why, the level, the first and last time, the box) goes to standard error.\n"
         "With --into FORM the squares replace the form's area slots, and the first\n"
         "and last day of the track (UTC) fill the start and end dates where those are\n"
         "empty; the form is saved as File > Save saves it.\n",
         "0 the squares were printed (and the form written), 1 the track or the form\n"
         "cannot be read, the track holds no position that can be kept, or an output\n"
         "cannot be written, 2 wrong arguments.",
         RunTrack,
         {ValueKind::TrackFile}},
        {"vocab import",
         "FILE...",
         1,
         -1,
         {},
         "install collections from the vocabulary server",
         "Reads each FILE (\"-\": standard input) as a SKOS collection as the NERC\n"
         "Vocabulary Server publishes it, in RDF/XML or JSON-LD, recognises which\n"
         "collection it is from its URIs (C17 ships, C38 ports, C32 countries, L06\n"
         "platform classes, L18 units, L08 access restrictions, C77 data categories)\n"
         "and installs it for this user under $XDG_DATA_HOME/kelvas/vocab/\n"
         "(~/.local/share when unset), in place of any imported before. From then on\n"
         "csr and the windows' CSR XML export use it instead of the compiled-in\n"
         "snapshot: alternative labels count in look-ups, deprecated concepts are\n"
         "known but never written, and the records cite the collection's date. Each\n"
         "file installed is one line on standard output; a file that is no such\n"
         "collection is refused with the reason and changes nothing.\n",
         "0 every file was installed, 1 some file was not, 2 wrong arguments.",
         RunVocabImport,
         {ValueKind::VocabularyFile}},
        {"vocab list",
         "",
         0,
         0,
         {},
         "show the vocabularies in use",
         "Prints one line for each collection the records use: its name, its number\n"
         "of concepts, its date, and where the one in use comes from: the\n"
         "compiled-in snapshot, or the file it was imported from.\n",
         "0 listed, 1 an imported collection cannot be read, 2 wrong arguments.",
         RunVocabList},
        {"vocab remove",
         "NAME",
         1,
         1,
         {},
         "go back to the compiled-in vocabulary",
         "Removes the imported collection NAME (C17, C38, C32, L06, L18, L08 or\n"
         "C77), so that the compiled-in snapshot (for C77 the parameter catalogue)\n"
         "is used again.\n",
         "0 removed, 1 none was imported or it cannot be removed, 2 wrong\n"
         "arguments or NAME names no collection.",
         RunVocabRemove,
         {ValueKind::CollectionName}},
    };
    // Handing out a reference to the static table, not a copy, is what keeps the dispatcher's
    // pointers good. FindCommand returns the address of a row after its loop has ended, and RunCli
    // goes on using it for parsing, for the run itself, for the error lines in its catch blocks
    // and for the final FlushOutput. With a vector returned by value, that address would dangle as
    // soon as FindCommand returned. For the same reason rows must not be added or moved at run
    // time, since a growing vector may relocate its elements.
    return commands;
}

}  // namespace kelvas::cli
