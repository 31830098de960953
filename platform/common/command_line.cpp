// SPDX-License-Identifier: MIT
#include "platform/common/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/common/printable_text.h"

#ifndef ZIRUVAZI_VERSION
// Turns one table of commands and options into everything a command line needs: parsing through
// getopt_long, help, a man page and bash completion. parse_arguments fills a ParsedArguments and
// returns an outcome; outcomes other than Run go to finish_without_running, which prints the
// answer and gives the exit status. The writers share every_option, so --help and --version appear
// beside the table's own options. Parsed options hold pointers into the table, which therefore has
// to outlive them. getopt keeps its position in globals, so two parses must not overlap.
#define ZIRUVAZI_VERSION "0"
#endif

namespace {

// The width filled text is wrapped to, indent included; lines kept as laid out may run past it.
constexpr int HelpWidth = 79;
constexpr size_t OptionColumnMost = 24;  // wider option names put their text on the next line
constexpr size_t CommandColumn = 16;     // where the commands' summaries start in the tool's --help

// --help and --version belong to every program and command; they are not in
// the tables.
constexpr OptionSpec HelpOption{"help", 'h', nullptr, ArgumentKind::Text, nullptr, "show this text and stop"};
constexpr OptionSpec VersionOption{"version",          0,       nullptr,
                                   ArgumentKind::Text, nullptr, "show the program's version and stop"};
// getopt_long's value for an option with no short name: its place in the
// table, above every character.
constexpr int FirstLongOnlyCode = 256;

// The pointers lead into the command's own list, so the command must live as long as the result.
// The order matters too: parse_arguments derives the codes of options without a letter from their
// places here.
std::vector<const OptionSpec*> every_option(const CommandSpec& command) {
    std::vector<const OptionSpec*> all;
    for (const OptionSpec& option : command.options) all.push_back(&option);
    all.push_back(&HelpOption);
    all.push_back(&VersionOption);
    return all;
}

// Puts a value in place of each {word} marker; markers without a value stay as they are. The
// search goes on behind the inserted value, so a value that contains its own marker can't loop for
// ever.
std::string replaced(std::string text, const TextValues& values) {
    for (const auto& [word, value] : values) {
        const std::string marker = "{" + word + "}";
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size()))
            text.replace(at, marker.size(), value);
    }
    return text;
}

// The part of the text from `at` to the next `delimiter` (or the end);
// `at` moves on past the delimiter.
std::string_view next_part(std::string_view text, size_t& at, char delimiter) {
    size_t end = text.find(delimiter, at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(at, end - at);
    // At the end of the text this lands one past its size, which ends the callers' `at < size`
    // loops. A closing delimiter therefore yields no empty last part: "a\n" gives just "a".
    at = end + 1;
    return part;
}

// The text's paragraphs filled to the width, each line after `indent`
// spaces (the first one's already written when `first_placed`); a line
// that starts with two spaces is kept as it is laid out.
std::string filled(std::string_view text, size_t indent, bool first_placed = false) {
    // Words gather in `current` across source lines, so a single line break in the text counts as
    // a space; an empty line, a laid-out line or the end of the text closes the paragraph.
    std::string out, current;
    bool placed = first_placed;
    auto put = [&](std::string_view line) {
        out += (placed ? std::string() : std::string(indent, ' ')) + std::string(line) + "\n";
        // Only the first line written can do without its indent, since the caller has already
        // filled that space with a label.
        placed = false;
    };
    auto flush = [&]() {
        if (!current.empty()) put(current);
        current.clear();
    };
    size_t at = 0;
    while (at < text.size()) {
        const std::string_view line = next_part(text, at, '\n');
        if (line.empty()) {
            flush();
            out += "\n";
        } else if (line.starts_with("  ")) {
            // The words gathered so far have to go out first, or the laid-out line would come
            // before the text it follows.
            flush();
            put(line);
        } else {
            size_t word_at = 0;
            while (word_at < line.size()) {
                const std::string_view word = next_part(line, word_at, ' ');
                // Runs of spaces give empty parts; skipping them leaves one space between words.
                if (word.empty()) continue;
                // With an indent of 24 a line holds at most 55 characters, 79 in all. A longer
                // single word gets a line of its own and is not broken.
                if (!current.empty() && indent + current.size() + 1 + word.size() > HelpWidth) flush();
                current += (current.empty() ? "" : " ") + std::string(word);
            }
        }
    }
    flush();
    return out;
}

// The value as usage lines and the man page show it: a choice option lists its words, so "a b c"
// becomes "a|b|c", and others show their placeholder. Empty means that the option takes no value.
std::string value_shown(const OptionSpec& option) {
    if (!option.value) return "";
    if (option.kind != ArgumentKind::Choice || !option.choices) return option.value;
    std::string words = option.choices;
    for (char& c : words)
        if (c == ' ') c = '|';
    return words;
}

std::string option_label(const OptionSpec& option) {
    // Four spaces stand in for "-h, ", so the long names line up whether or not there is a letter.
    std::string label = option.letter ? std::string("-") + option.letter + ", " : std::string("    ");
    label += std::string("--") + option.name;
    if (option.value) label += " " + std::string(option.value);
    return label;
}

// Only the table's options are listed; --help and --version are left out. Null and empty operands
// both mean that there is nothing to show.
std::string command_usage(const ProgramSpec& program, const CommandSpec& command) {
    std::string line = program.name;
    if (command.name) line += std::string(" ") + command.name;
    for (const OptionSpec& option : command.options) {
        line += std::string(" [--") + option.name;
        if (option.value) line += " " + value_shown(option);
        line += "]";
    }
    if (command.operands && *command.operands) line += std::string(" ") + command.operands;
    return line;
}

// A program without subcommands is written as a single command with a null name. This returns that
// command, or null when commands have to be named; the pointer leads into the program's list.
const CommandSpec* only_command(const ProgramSpec& program) {
    return program.commands.size() == 1 && program.commands[0].name == nullptr ? &program.commands[0] : nullptr;
}

std::string options_help(const CommandSpec& command, const TextValues& values) {
    std::string out;
    size_t column = 0;
    // The text column fits the widest label plus two spaces before and two after it, but is never
    // more than 24. If the widest is "    --version", 13 characters, the text starts after 17.
    for (const OptionSpec* option : every_option(command))
        column = std::max(column, std::min(OptionColumnMost, option_label(*option).size() + 4));
    for (const OptionSpec* option : every_option(command)) {
        const std::string label = "  " + option_label(*option);
        const std::string text = replaced(option->help, values);
        // A label of 20 characters still fits: 2 + 20 + 2 is 24. One of 21 gets its own line, with
        // the text below it at the same column.
        if (label.size() + 2 > column) out += label + "\n" + filled(text, column);
        else out += label + std::string(column - label.size(), ' ') + filled(text, column, true);
    }
    return out;
}

// roff: a backslash is written \e, a minus sign \-, and a line may not
// start with a control character.
std::string roff(std::string_view text, bool minus_signs = false) {
    // Markup has to be added after this call, never passed through it, because its backslashes
    // would be escaped and printed as text.
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\e";
        else if (c == '-' && minus_signs) out += "\\-";
        else out += c;
    }
    return out;
}

// Turns help text into roff source: an empty line starts a paragraph, and lines that begin with
// two spaces are put between .nf and .fi so that roff keeps their breaks.
std::string roff_lines(std::string_view text) {
    std::string out;
    bool laid_out = false;
    size_t at = 0;
    // With <= a text that ends in a line break yields one more, empty line, and so a closing .PP.
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        const bool kept = line.starts_with("  ");
        // The request is written only where the kind of line changes, so a run of laid-out lines
        // shares one .nf and .fi pair.
        if (kept != laid_out) {
            out += kept ? ".nf\n" : ".fi\n";
            laid_out = kept;
        }
        if (line.empty()) {
            out += laid_out ? "\n" : ".PP\n";
            continue;
        }
        // The zero-width \& keeps a leading dot or apostrophe from being read as a request, which
        // would make the line vanish from the page.
        if (line[0] == '.' || line[0] == '\'') out += "\\&";
        out += roff(line) + "\n";
    }
    // Without this, a text that ends in laid-out lines would leave filling off for whatever the
    // page writes next.
    if (laid_out) out += ".fi\n";
    return out;
}

// Writes only the tag of a .TP entry; the caller must add the help text right after it, as the
// entry's indented body.
std::string roff_option(const OptionSpec& option) {
    std::string out = ".TP\n";
    if (option.letter) out += std::string("\\fB\\-") + option.letter + "\\fR, ";
    out += "\\fB\\-\\-" + roff(option.name, true) + "\\fR";
    if (option.value) out += " \\fI" + roff(value_shown(option)) + "\\fR";
    return out + "\n";
}

// Each piece stands on its own source line, and roff fills them together into one synopsis.
std::string roff_usage(const ProgramSpec& program, const CommandSpec& command) {
    std::string out = ".B " + roff(program.name, true) + "\n";
    if (command.name) out += ".B " + roff(command.name, true) + "\n";
    for (const OptionSpec& option : command.options) {
        out += "[\\fB\\-\\-" + roff(option.name, true) + "\\fR";
        if (option.value) out += " \\fI" + roff(value_shown(option)) + "\\fR";
        out += "]\n";
    }
    if (command.operands && *command.operands) out += "\\fI" + roff(command.operands) + "\\fR\n";
    return out;
}

std::string upper(std::string text) {
    // Changes ASCII letters only, so the result doesn't depend on the locale.
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

// The name goes into a shell function's name, so each minus sign becomes an underscore.
std::string shell_name(const char* program) {
    std::string name = program;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

std::string completion_words(const CommandSpec& command) {
    std::string words;
    for (const OptionSpec* option : every_option(command))
        words += std::string(words.empty() ? "" : " ") + "--" + option->name;
    return words;
}

// The shell command that sets COMPREPLY for one kind of argument. Choice needs a non-null list of
// words, because it is joined into the string here. For files and folders, compopt's error output
// is dropped, so it can't disturb the prompt.
std::string completion_of(ArgumentKind kind, const char* choices) {
    switch (kind) {
        case ArgumentKind::File: return "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -f -- \"$cur\"))";
        case ArgumentKind::Folder: return "compopt -o filenames 2>/dev/null; COMPREPLY=($(compgen -d -- \"$cur\"))";
        case ArgumentKind::Choice: return std::string("COMPREPLY=($(compgen -W \"") + choices + "\" -- \"$cur\"))";
        case ArgumentKind::Text: break;
    }
    return "COMPREPLY=()";
}

// The completion of one command's words: an option's value after it, the
// options after a "-", else its operands.
std::string completion_case(const CommandSpec& command, const std::string& indent) {
    // Options that take a value are matched on the word before the cursor. Their branch returns,
    // so that a value is completed as a value even when it starts with "-".
    std::string values;
    for (const OptionSpec& option : command.options)
        if (option.value)
            values +=
                indent + "  --" + option.name + ") " + completion_of(option.kind, option.choices) + "; return ;;\n";
    std::string out = values.empty() ? std::string() : indent + "case $prev in\n" + values + indent + "esac\n";
    out += indent + "if [[ $cur == -* ]]; then COMPREPLY=($(compgen -W \"" + completion_words(command) +
           "\" -- \"$cur\")); return; fi\n";
    // Operands come with no list of choices, so a command's operand_kind can be File, Folder or
    // Text, but not Choice.
    out += indent + completion_of(command.operand_kind, nullptr) + "\n";
    return out;
}

}  // namespace

bool ParsedArguments::given(const char* name) const {
    for (const auto& [option, value] : options)
        if (std::strcmp(option->name, name) == 0) return true;
    return false;
}

// The last use wins when an option is repeated. Null means it wasn't given; an option without a
// value yields an empty string. The pointer leads into `options` and holds only while that list is
// unchanged.
const std::string* ParsedArguments::value(const char* name) const {
    const std::string* last = nullptr;
    for (const auto& [option, value] : options)
        if (std::strcmp(option->name, name) == 0) last = &value;
    return last;
}

// Runs getopt_long over the command's options and then checks the number of operands. `error` is
// set only for Usage, and `parsed` may then be partly filled.
ParseOutcome parse_arguments(const CommandSpec& command, int argc, char** argv, ParsedArguments& parsed,
                             std::string& error) {
    parsed = ParsedArguments{};
    const std::vector<const OptionSpec*> all = every_option(command);
    std::vector<option> long_options;
    std::string short_options = ":";  // a missing value is told apart from an unknown option
    for (size_t i = 0; i < all.size(); ++i) {
        const OptionSpec& spec = *all[i];
        // An option with a letter uses that letter as its code, so -h and --help arrive as the
        // same number. One without takes 256 plus its place: the fourth entry, at index 3, gets
        // 259.
        const int code = spec.letter ? spec.letter : FirstLongOnlyCode + int(i);
        long_options.push_back({spec.name, spec.value ? required_argument : no_argument, nullptr, code});
        if (spec.letter) short_options += std::string(1, spec.letter) + (spec.value ? ":" : "");
    }
    // getopt_long finds the end of the table by this all-zero entry.
    long_options.push_back({nullptr, 0, nullptr, 0});

    bool help = false, version = false;
    // Keeps getopt from printing its own messages; the wording is made below and handed back in
    // `error`.
    opterr = 0;
    optind = 0;  // a fresh scan (glibc), however often this runs
    for (;;) {
        const int previous = optind ? optind : 1;
        const int code = getopt_long(argc, argv, short_options.c_str(), long_options.data(), nullptr);
        if (code == -1) break;
        // The argument as it may be shown: escaped, so no byte of it reaches the terminal as a command.
        const std::string argument = printable_text(previous < argc ? argv[previous] : "");
        // getopt reports two mistakes as '?': an unknown option, and a value given to an option
        // that takes none. The part before "=" tells them apart, so "--help=x" becomes "--help
        // takes no value".
        if (code == '?') {
            const size_t equals = argument.find('=');
            const std::string name = argument.substr(0, equals);
            bool takes_no_value = false;
            for (const OptionSpec* spec : all) takes_no_value |= !spec->value && name == std::string("--") + spec->name;
            error =
                takes_no_value && equals != std::string::npos ? name + " takes no value" : "unknown option " + argument;
            return ParseOutcome::Usage;
        }
        if (code == ':') {
            // The plain wording stands unless the argument exactly matches an option's long or
            // short form; then the placeholder is added to say what kind of value is wanted.
            error = argument + " needs a value";
            for (const OptionSpec* spec : all)
                if (spec->value && (argument == std::string("--") + spec->name ||
                                    (spec->letter && argument == std::string("-") + spec->letter)))
                    error = argument + " needs a value (" + spec->value + ")";
            return ParseOutcome::Usage;
        }
        const OptionSpec* spec = nullptr;
        for (size_t i = 0; i < all.size(); ++i)
            if ((all[i]->letter && code == all[i]->letter) || code == FirstLongOnlyCode + int(i)) spec = all[i];
        // Help and version are only noted here, and the scan goes on, so a bad option later on the
        // line still ends in Usage.
        if (spec == &HelpOption) help = true;
        else if (spec == &VersionOption) version = true;
        else if (spec) parsed.options.emplace_back(spec, optarg ? optarg : "");
    }
    // getopt_long has by now moved the options to the front, so what is left from optind on is
    // operands, including words that followed "--".
    for (int i = optind; i < argc; ++i) parsed.operands.push_back(argv[i]);
    optind = 0;
    // Both answers come before the operand count, so --help works without the operands a command
    // needs. Help wins when both are given.
    if (help) return ParseOutcome::Help;
    if (version) return ParseOutcome::Version;
    const int count = int(parsed.operands.size());
    // A negative most_operands means no upper limit. Otherwise operands[most_operands] is the
    // first one too many: with a limit of 1 and operands "a b", the message names "b".
    if (count < command.least_operands || (command.most_operands >= 0 && count > command.most_operands)) {
        if (count < command.least_operands)
            error = command.operands && *command.operands ? std::string("needs ") + command.operands
                                                          : std::string("needs more operands");
        else error = "unexpected operand " + printable_text(parsed.operands[size_t(command.most_operands)]);
        return ParseOutcome::Usage;
    }
    return ParseOutcome::Run;
}

// With a null command, each of the program's commands gets a line; the seven spaces match the
// width of "usage: ", so the lines align.
std::string usage_lines(const ProgramSpec& program, const CommandSpec* command) {
    if (command) return "usage: " + command_usage(program, *command) + "\n";
    std::string out;
    for (const CommandSpec& each : program.commands)
        out += std::string(out.empty() ? "usage: " : "       ") + command_usage(program, each) + "\n";
    return out;
}

std::string help_text(const ProgramSpec& program, const CommandSpec* command, const TextValues& values) {
    // Asking for the whole program's help is the same as asking for its only command's when there
    // are no subcommands.
    if (!command) command = only_command(program);
    std::string out = usage_lines(program, command);
    if (command) {
        out += filled(replaced(command->summary, values), 0);
        // An unnamed command without a description borrows the program's; a named one shows none,
        // since the program's text is not about it.
        const char* description =
            command->description ? command->description : (command->name ? nullptr : program.description);
        if (description) out += "\n" + filled(replaced(description, values), 0);
        out += "\nOptions:\n" + options_help(*command, values);
    } else {
        out += filled(replaced(program.summary, values), 0);
        if (program.description) out += "\n" + filled(replaced(program.description, values), 0);
        out += "\nCommands:\n";
        for (const CommandSpec& each : program.commands) {
            // Commands listed here must have names: the name is joined to a string, which a null
            // pointer does not allow.
            const std::string label = std::string("  ") + each.name;
            // "  extract" is 9 characters, so 7 spaces bring the summary to column 16. A label
            // that reaches the column gets a single space, and wrapped lines still start at 16.
            out += label + std::string(label.size() < CommandColumn ? CommandColumn - label.size() : 1, ' ') +
                   filled(replaced(each.summary, values), CommandColumn, true);
        }
        out += "\nEvery command takes --help, which tells its options.\n";
        // An empty command makes options_help list just --help and --version, which every_option
        // adds.
        out += "\nOptions:\n" +
               options_help(CommandSpec{nullptr, nullptr, 0, 0, ArgumentKind::Text, "", nullptr, {}}, values);
    }
    // Sections marked for help belong to the program as a whole, so the help of a named command
    // leaves them out.
    for (const HelpSection& section : program.sections)
        if (section.in_help && (!command || !command->name))
            out += "\n" + std::string(section.title) + ":\n" + filled(replaced(section.text, values), 2);
    return out;
}

std::string version_text(const ProgramSpec& program, const std::string& about) {
    std::string line = std::string(program.name) + " " + program_version();
    if (!about.empty()) line += " - " + about;
    return line + "\n";
}

// Prints what the outcome calls for and returns the exit status: 0 for help or version, 1 when
// writing them failed, 2 for a usage error. Run shares the usage path, so callers handle it
// themselves before coming here.
int finish_without_running(ParseOutcome outcome, const ProgramSpec& program, const CommandSpec* command,
                           const std::string& error, const TextValues& values, const std::string& about) {
    switch (outcome) {
        case ParseOutcome::Help:
            std::fputs(help_text(program, command, values).c_str(), stdout);
            // Output to stdout may be buffered, so a failed write, such as to a full disk, may
            // show only at the flush.
            return std::fflush(stdout) == 0 ? 0 : 1;
        case ParseOutcome::Version:
            std::fputs(version_text(program, about).c_str(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        case ParseOutcome::Usage:
        case ParseOutcome::Run: break;
    }
    std::string who = program.name;
    // With the command's name included, the closing hint is a line the reader can type as it
    // stands.
    if (command && command->name) who += std::string(" ") + command->name;
    std::fprintf(stderr, "%s: %s\n%s", who.c_str(), error.c_str(), usage_lines(program, command).c_str());
    std::fprintf(stderr, "(%s --help tells more)\n", who.c_str());
    return 2;
}

// Builds the whole page as roff source. A program with one unnamed command gets a single options
// list; one with subcommands gets a COMMANDS section, with --help and --version described once
// after it.
std::string man_page(const ProgramSpec& program, const TextValues& values, const char* date) {
    const CommandSpec* single = only_command(program);
    std::string out = ".\\\" SPDX-License-Identifier: MIT\n";
    out += ".\\\" Written by the program's own option table; not to be edited.\n";
    out += ".TH " + roff(upper(program.name), true) + " 6 \"" + date + "\" \"ziruvazi " + program_version() +
           "\" \"Games\"\n";
    out += ".nh\n";  // no word of a command line broken at a line's end
    out += ".SH NAME\n" + roff(program.name, true) + " \\- " + roff(replaced(program.summary, values)) + "\n";
    out += ".SH SYNOPSIS\n";
    bool first = true;
    for (const CommandSpec& command : program.commands) {
        // Without the break, roff would fill the commands' synopses together into one paragraph.
        if (!first) out += ".br\n";
        first = false;
        out += roff_usage(program, command);
    }
    out += ".SH DESCRIPTION\n";
    const char* description = single && single->description ? single->description : program.description;
    if (single) out += roff_lines(replaced(single->summary, values));
    // The paragraph break is needed only where a summary came before; otherwise the description
    // follows the heading directly.
    if (description) out += (single ? ".PP\n" : "") + roff_lines(replaced(description, values));
    if (single) {
        out += ".SH OPTIONS\n";
        for (const OptionSpec* option : every_option(*single))
            out += roff_option(*option) + roff_lines(replaced(option->help, values));
    } else {
        out += ".SH COMMANDS\n";
        for (const CommandSpec& command : program.commands) {
            out += ".SS \"" + roff(command.name, true) + "\"\n" + roff_usage(program, command) + ".PP\n";
            out += roff_lines(replaced(command.summary, values));
            if (command.description) out += ".PP\n" + roff_lines(replaced(command.description, values));
            if (!command.options.empty()) {
                // .RS and .RE indent the options below their command and then bring the margin
                // back for the next one.
                out += ".RS\n";
                for (const OptionSpec& option : command.options)
                    out += roff_option(option) + roff_lines(replaced(option.help, values));
                out += ".RE\n";
            }
        }
        out += ".SH OPTIONS\n";
        for (const OptionSpec* option : {&HelpOption, &VersionOption})
            out += roff_option(*option) + roff_lines(replaced(option->help, values));
    }
    // The man page carries all the sections; in_help limits only what --help shows.
    for (const HelpSection& section : program.sections)
        out += ".SH " + roff(upper(section.title)) + "\n" + roff_lines(replaced(section.text, values));
    return out;
}

// Writes a bash script that defines one completion function and binds it to the program. With
// subcommands, the function first finds which one was typed and then completes by that command's
// own options.
std::string bash_completion(const ProgramSpec& program) {
    const std::string function = "_" + shell_name(program.name);
    std::string out = "# SPDX-License-Identifier: MIT\n";
    out += std::string("# bash completion for ") + program.name + ", written from its option table\n";
    out += function + "() {\n";
    out += "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n";
    if (const CommandSpec* single = only_command(program)) {
        out += completion_case(*single, "  ");
    } else {
        // The command is the first word after the program that is no option.
        out += "  local command= i\n";
        // The search stops before the word at the cursor, so a half-typed command name is still
        // completed as a command.
        out += "  for ((i = 1; i < COMP_CWORD; i++)); do\n";
        out += "    [[ ${COMP_WORDS[i]} == -* ]] || { command=${COMP_WORDS[i]}; break; }\n";
        out += "  done\n";
        std::string commands;
        for (const CommandSpec& command : program.commands)
            commands += std::string(commands.empty() ? "" : " ") + command.name;
        out += "  case $command in\n";
        // No command yet: the command names are offered, along with the two options that work
        // without one.
        out += "    '') COMPREPLY=($(compgen -W \"" + commands + " --help --version\" -- \"$cur\")) ;;\n";
        for (const CommandSpec& command : program.commands) {
            out += std::string("    ") + command.name + ")\n";
            out += completion_case(command, "      ");
            out += "      ;;\n";
        }
        out += "  esac\n";
    }
    out += "}\n";
    out += "complete -F " + function + " " + program.name + "\n";
    return out;
}

const char* program_version() { return ZIRUVAZI_VERSION; }
