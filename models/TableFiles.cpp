/*
 * Finds a line in one of three text tables by its key and cuts that line into fields. The typed
 * lookups go through LookupTable, which picks the file by table kind, opens it with a TableReader
 * and pulls lines from Next until a key matches, a line lacks its separator or the file ends. The
 * parsers then work on the upper-cased line that came back. Each lookup opens its own reader, so
 * no reading position carries over between calls. ReadTableLines uses the same reader to hand out
 * lines unparsed.
 */
#include "models/TableFiles.h"

#include <sys/stat.h>

#include <algorithm>

#include "models/ModelTableTexts.h"
#include "platform/FileLookup.h"

namespace orvane {

namespace {

// The part of text from pos, at most count characters; empty past the end.
std::string Column(const std::string& text, std::size_t pos, std::size_t count) {
    if (pos >= text.size()) return {};
    return text.substr(pos, count);
}

std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// A decimal number as the station has always read the date columns: leading blanks, an
// optional sign, then digits up to the first other character; 0 when there are none.
int ReadDecimal(const std::string& text) {
    // " 7" gives 7, "1A" gives 1 and "-" gives 0. The callers pass at most four characters, so the
    // sum cannot overflow an int.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    int value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    return negative ? -value : value;
}

bool AllDigits(const std::string& text) {
    // An empty text counts as not numeric. ParsePoModelLine needs this check because ReadDecimal
    // would also take " 3" or "+3".
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The last name of a file list ends at its first space; without one it is empty.
std::string LastName(const std::string& text) {
    const auto space = text.find(' ');
    return space == std::string::npos ? std::string() : text.substr(0, space);
}

}  // namespace

const char* TableFileName(TableKind table) {
    switch (table) {
        case TableKind::PoModel:
            return kPoModelFile;
        case TableKind::ModelCode:
            return kModelCodeFile;
        case TableKind::DigitalList:
            return kDigitalListFile;
    }
    return kPoModelFile;
}

bool TableReader::Open(const std::string& path, LineSplit split) {
    split_ = split;
    in_.close();
    // close() sets the fail bit when no file was open, so the state is reset for a fresh or reused
    // reader.
    in_.clear();
    // A directory or a device opens as a stream on Linux; only a regular file is a table.
    if (!IsRegularFile(path)) return false;
    in_.open(path, std::ios::binary);
    return in_.is_open();
}

bool TableReader::Next(TableLine* line) {
    if (!in_.is_open()) return false;
    std::streambuf* buf = in_.rdbuf();
    using Traits = std::char_traits<char>;
    // Peeking first means a final line break adds no empty line: "A" plus LF is one line, and an
    // empty file has none.
    if (Traits::eq_int_type(buf->sgetc(), Traits::eof())) return false;

    *line = TableLine{};
    bool ended = false;
    while (!ended) {
        const Traits::int_type c = buf->sbumpc();
        if (Traits::eq_int_type(c, Traits::eof())) break;
        char ch = Traits::to_char_type(c);
        // The pair is folded before the length test, so 127 characters followed by CR LF still
        // fit. A CR without LF stays in the text.
        if (ch == '\r' && Traits::eq_int_type(buf->sgetc(), Traits::to_int_type('\n'))) {
            buf->sbumpc();
            ch = '\n';
        }
        if (ch == '\n') {
            // In Cut mode the break of an overlong line is consumed but not reported: 130
            // characters plus LF leave 127, with cut set and hadBreak false.
            line->hadBreak = !line->cut;
            ended = true;
        } else if (line->text.size() < kTableLineMax) {
            line->text.push_back(ch);
        } else if (split_ == LineSplit::Cut) {
            line->cut = true;  // the rest of the line is skipped
        } else {
            // This character starts the next piece, which is read as a line of its own.
            line->cut = true;
            // The character is put back for the next call: 130 characters plus LF come as 127 with
            // cut set, then 3 with hadBreak set.
            buf->sungetc();
            ended = true;
        }
    }
    line->lastLine = Traits::eq_int_type(buf->sgetc(), Traits::eof());
    return true;
}

bool ReadTableLines(const std::string& path, LineSplit split, std::vector<TableLine>* lines,
                    std::size_t maxLines, bool* more) {
    lines->clear();
    if (more) *more = false;
    TableReader reader;
    if (!reader.Open(path, split)) return false;
    TableLine line;
    while (reader.Next(&line)) {
        // The limit is tested after one more line was read, so a file of exactly maxLines lines
        // leaves *more false.
        if (lines->size() == maxLines) {
            if (more) *more = true;
            break;
        }
        lines->push_back(std::move(line));
    }
    return true;
}

std::string UpperAscii(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string TableNotFoundText(TableKind table) {
    return Format(model_texts::kTableNotFound, TableFileName(table));
}

TableLookup LookupTable(const std::string& directory, TableKind table, const std::string& key) {
    TableLookup result;
    const FileLookup file = FindFileNoCase(directory, TableFileName(table));
    TableReader reader;
    if (!file.found() || !reader.Open(file.path, LineSplit::Cut)) {
        result.status = LookupStatus::FileMissing;
        return result;
    }
    const std::string wanted = UpperAscii(key);
    TableLine line;
    while (reader.Next(&line)) {
        // Comments are passed over before the separator test, so one without a space does not end
        // the search.
        if (!line.text.empty() && line.text[0] == ';') continue;
        std::string upper = UpperAscii(std::move(line.text));
        std::string lineKey;
        if (table == TableKind::DigitalList) {
            // The line break is this table's separator. A factory's list often ends without
            // one after its last name; that name is listed all the same.
            if (!line.hadBreak && !(line.lastLine && !line.cut)) return result;
            // Spaces belong to this key: "A.DDC " with a trailing blank does not match "A.DDC".
            lineKey = upper;
        } else {
            const auto space = upper.find(' ');
            if (space == std::string::npos) return result;  // a blank line ends the search
            // A line that starts with a space has an empty key; it matches nothing but an empty
            // search and lets the search go on.
            lineKey = upper.substr(0, space);
        }
        if (lineKey == wanted) {
            result.status = LookupStatus::Found;
            result.line = std::move(upper);
            return result;
        }
    }
    return result;
}

// Column answers past the end with an empty text, so a short line gives empty fields and zeros
// instead of an exception.
PoModelLine ParsePoModelLine(const std::string& line) {
    PoModelLine po;
    po.poNumber = line.substr(0, line.find(' '));
    const std::string fromCode = Column(line, 10, std::string::npos);
    po.modelCode = fromCode.substr(0, fromCode.find(' '));

    const std::string date = Column(line, 30, 8);
    po.year = ReadDecimal(date.substr(0, std::min<std::size_t>(4, date.size())));
    po.month = ReadDecimal(Column(date, 4, 2));
    po.day = ReadDecimal(Column(date, 6, 2));
    // The digits are tested on the text because the numbers hide blanks: "2024 315" reads as month
    // 3 and day 15 yet is not valid.
    po.dateValid = date.size() == 8 && AllDigits(date) && po.month >= 1 && po.month <= 12 &&
                   po.day >= 1 && po.day <= 31;

    po.rangeFields = line.size() > 38;
    if (po.rangeFields) {
        po.rangeStart = WithoutSpaces(Column(line, 38, 25));
        po.rangeEnd = WithoutSpaces(Column(line, 63, 25));
    }
    // Spaces are gone by now, so "0000 0000" counts as the mark too, wherever it stands in the
    // start serial.
    po.rangeUsable = po.rangeFields && po.rangeStart.find("00000000") == std::string::npos &&
                     !po.rangeEnd.empty();
    return po;
}

std::array<std::string, 3> ParseModelFileList(const std::string& line) {
    std::array<std::string, 3> names;
    const std::string text = Column(line, kFileListColumn, std::string::npos);
    const auto comma1 = text.find(',');
    if (comma1 == std::string::npos) {
        names[0] = LastName(text);
        return names;
    }
    names[0] = text.substr(0, comma1);
    const std::string rest = text.substr(comma1 + 1);
    const auto comma2 = rest.find(',');
    if (comma2 == std::string::npos) {
        names[1] = LastName(rest);
        return names;
    }
    names[1] = rest.substr(0, comma2);
    // "A,B,C,D" gives "A", "B" and "C,D": after the second comma, further commas stay in the name.
    const std::string third = rest.substr(comma2 + 1);
    names[2] = third.substr(0, third.find(' '));
    return names;
}

TableLookup LookupPoNumber(const std::string& directory, const std::string& poNumber,
                           PoModelLine* out) {
    TableLookup result = LookupTable(directory, TableKind::PoModel, poNumber);
    if (result.found() && out) *out = ParsePoModelLine(result.line);
    return result;
}

TableLookup LookupModelFiles(const std::string& directory, const std::string& modelCode,
                             std::array<std::string, 3>* fileNames) {
    TableLookup result = LookupTable(directory, TableKind::ModelCode, modelCode);
    if (result.found() && fileNames) *fileNames = ParseModelFileList(result.line);
    return result;
}

TableLookup LookupDigitalFile(const std::string& directory, const std::string& fileName) {
    return LookupTable(directory, TableKind::DigitalList, fileName);
}

}  // namespace orvane
