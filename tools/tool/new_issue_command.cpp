// SPDX-License-Identifier: MIT
// new-issue [--number N] [--date TEXT] FROM TO: the next issue as a copy of
// FROM, and what its editor must still change.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/lib/new_issue.h"
#include "tools/tool/commands.h"

int new_issue_command(const ParsedArguments& arguments) {
    NextIssueChoices choices;
    if (const std::string* number = arguments.value("number")) choices.number = std::atoi(number->c_str());
    if (const std::string* date = arguments.value("date")) choices.date = *date;
    std::vector<std::string> still_to_do;
    std::string error;
    if (!make_next_issue(arguments.operands[0], arguments.operands[1], choices, still_to_do, error))
        return fail("new-issue: " + error);
    std::printf("new-issue: %s is the next issue. Still to change:\n", arguments.operands[1].c_str());
    for (const std::string& item : still_to_do) std::printf("  %s\n", item.c_str());
    return 0;
}
