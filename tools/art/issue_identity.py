# SPDX-License-Identifier: MIT
"""The issue's identity as the pictures letter it, read from the issue's
issue.txt ("key: value" lines, '#' starts a comment): its number, its date
as the closing screen writes it, and the month and year the covers name
(the date's first and last words: "May 1st, 1994" gives "May 1994")."""
import os


def read(issue):
    values = {}
    with open(os.path.join(issue, "issue.txt"), encoding="utf-8") as source:
        for line in source:
            line = line.strip()
            if not line or line.startswith("#") or ":" not in line:
                continue
            key, value = line.split(":", 1)
            values[key.strip()] = value.strip()
    words = values["date"].replace(",", " ").split()
    return {
        "number": int(values["number"]),
        "date": values["date"],
        "month_year": "%s %s" % (words[0], words[-1]),
    }
