// SPDX-License-Identifier: MIT
// ziruvazi-tool: the host tools that build an issue and work with its files.
// The first word names the command; the rest is read by that command's table.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/common/installed_files.h"
#include "tools/lib/out_of_memory.h"
#include "platform/common/printable_text.h"
#include "tools/tool/commands.h"
#include "tools/tool/tool_command.h"

namespace {

// Starts the command named by the first word. main finds its description in ToolProgram, parses
// the remaining words by it and then looks up the function in Runs, so the two tables are joined
// by name alone. A command line that cannot run ends in finish_without_running, which bad_operand
// also uses when a command itself rejects a value.
struct CommandRun {
    const char* name;
    int (*run)(const ParsedArguments&);
};

// Each name must be spelled as in ToolProgram's commands; a command described there without a row
// here parses correctly but ends in main's "has no code to run".
constexpr CommandRun Runs[] = {
    {"build-issue", build_issue_command},
    {"implode", implode_command},
    {"explode", explode_command},
    {"zip", zip_command},
    {"unzip", unzip_command},
    {"png2gif", png2gif_command},
    {"gif2png", gif2png_command},
    {"export", export_command},
    {"icon", icon_command},
    {"new-issue", new_issue_command},
};

TextValues tool_text_values() { return {{"places", installed_folders_text()}}; }

const CommandSpec* command_named(const char* name) {
    for (const CommandSpec& command : ToolProgram.commands)
        if (std::strcmp(command.name, name) == 0) return &command;
    return nullptr;
}

// The options before a command: --help, --version, nothing else.
int without_command(int argc, char** argv) {
    // At least one operand and, with -1, no upper limit, so an unknown command may be followed by
    // further words.
    static constexpr CommandSpec Bare{nullptr, "COMMAND ...", 1, -1, ArgumentKind::Text, "", nullptr, {}};
    ParsedArguments arguments;
    std::string error;
    ParseOutcome outcome = parse_arguments(Bare, argc, argv, arguments, error);
    // Run here means that the words parsed but no command was found for them, so it becomes a
    // usage error naming the first one.
    if (outcome == ParseOutcome::Run) {
        outcome = ParseOutcome::Usage;
        error = "unknown command " + printable_text(arguments.operands[0]);
    }
    return finish_without_running(outcome, ToolProgram, nullptr, error, tool_text_values(), "");
}

}  // namespace

int bad_operand(const char* name, const std::string& problem) {
    return finish_without_running(ParseOutcome::Usage, ToolProgram, command_named(name), problem, tool_text_values(),
                                  "");
}

int main(int argc, char** argv) try {
    // argc is tested first, so argv[1] is read only when there is one.
    if (argc < 2 || argv[1][0] == '-') return without_command(argc, argv);
    const CommandSpec* command = command_named(argv[1]);
    if (!command) return without_command(argc, argv);
    ParsedArguments arguments;
    std::string error;
    // Shifted by one, so the command's name stands where the parser otherwise finds the program's
    // name.
    const ParseOutcome outcome = parse_arguments(*command, argc - 1, argv + 1, arguments, error);
    if (outcome != ParseOutcome::Run)
        return finish_without_running(outcome, ToolProgram, command, error, tool_text_values(), "");
    for (const CommandRun& run : Runs)
        if (std::strcmp(run.name, command->name) == 0) return run.run(arguments);
    std::fprintf(stderr, "ziruvazi-tool: %s has no code to run\n", command->name);
    return 1;
} catch (const std::bad_alloc&) {
    return report_out_of_memory("ziruvazi-tool");
}
