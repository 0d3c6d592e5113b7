#pragma once
// kestrixd's log lines: "kestrixd: " and the text, after the local time, unless its standard
// error is the journal's stream (systemd's JOURNAL_STREAM names it), which stamps every line
// itself.
#include <cstdarg>
#include <cstdio>

namespace orvane::kestrix {

// True when standard error is the journal's stream.
bool LogGoesToJournal();

void WriteLogLine(std::FILE* out, const char* format, std::va_list args);

}  // namespace orvane::kestrix
