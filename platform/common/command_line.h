// SPDX-License-Identifier: MIT
// One command-line convention for every program of the magazine: GNU long
// options read by getopt_long, --help (on stdout, status 0) and --version
// everywhere, "--" ends the options, an unknown option or a wrong number of
// operands prints the usage on stderr with status 2. A program's table is
// its usage, its --help, its man page and its bash completion, so none of
// them can drift from what the parser accepts.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

// What an option's value or an operand is, for the completion.
enum class ArgumentKind : uint8_t { Text, File, Folder, Choice };

struct OptionSpec {
    const char* name;     // the long name, without "--"
    char letter;          // the short name, or 0
    const char* value;    // the value's name in the usage ("DIR"); nullptr for a switch
    ArgumentKind kind;    // what the value is
    const char* choices;  // for Choice: the words it takes, space-separated
    const char* help;     // what it does: sentences, wrapped where shown
};

// A part of the man page after the options (KEYS, FILES, ENVIRONMENT, EXIT
// STATUS, ...); `in_help` ones are shown by --help too. Paragraphs are
// separated by an empty line; a line starting with two spaces is kept as
// laid out.
struct HelpSection {
    const char* title;
    const char* text;
    bool in_help;
};

struct CommandSpec {
    const char* name;                   // a command of the program ("build-issue"), or nullptr for the program itself
    const char* operands;               // the operands as the usage shows them: "SRC OUT", "IN.gif [OFFSET] OUT.png"
    int least_operands, most_operands;  // most_operands -1: any number
    ArgumentKind operand_kind;          // what the operands are, for the completion
    const char* summary;                // one line: what it does
    const char* description;            // more, or nullptr
    std::span<const OptionSpec> options;
};

struct ProgramSpec {
    const char* name;     // "ziruvazi-tool"
    const char* summary;  // one line, for the man page's NAME
    const char* description;
    std::span<const CommandSpec> commands;  // one named nullptr for a program without commands
    std::span<const HelpSection> sections;
};

// Words in the tables' texts replaced where they are shown: {archive} by the
// screen-shot archive's name, {data} by the data folder, and so on.
using TextValues = std::vector<std::pair<std::string, std::string>>;

struct ParsedArguments {
    std::vector<std::pair<const OptionSpec*, std::string>> options;  // in the order given
    std::vector<std::string> operands;

    bool given(const char* name) const;
    // The value of the last `--name VALUE`; nullptr when not given.
    const std::string* value(const char* name) const;
};

enum class ParseOutcome : uint8_t { Run, Help, Version, Usage };

// Parses argv[1..] (argv[0] is the program or the command) by the command's
// table. For Usage, `error` is one line saying what is wrong.
ParseOutcome parse_arguments(const CommandSpec& command, int argc, char** argv, ParsedArguments& parsed,
                             std::string& error);

std::string usage_lines(const ProgramSpec& program, const CommandSpec* command);
std::string help_text(const ProgramSpec& program, const CommandSpec* command, const TextValues& values);
// "NAME VERSION", and after " - " the `about` text when there is one.
std::string version_text(const ProgramSpec& program, const std::string& about);

// What a program's main does with an outcome other than Run: the help or
// the version on stdout (status 0), or the error line and the usage on
// stderr (status 2). Returns the exit status.
int finish_without_running(ParseOutcome outcome, const ProgramSpec& program, const CommandSpec* command,
                           const std::string& error, const TextValues& values, const std::string& about);

// The man page (roff, man(7)) and the bash completion of a program.
std::string man_page(const ProgramSpec& program, const TextValues& values, const char* date);
std::string bash_completion(const ProgramSpec& program);

// The version the build stamps into the programs.
const char* program_version();
