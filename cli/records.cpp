#include "cli/records.h"

#include <charconv>
#include <cstring>

#include "engine/engine.h"

namespace {

// Appends a string of known length; std::string's own append of a C string measures it.
void Append(std::string &out, std::string_view text) {
    out.append(text.data(), text.size());
}

// The shortest text that reads back as the same double.
void AppendNumber(std::string &out, double value) {
    char text[40];
    out.append(text, size_t(FormatShortest(value, text)));
}

// A figure with the calculator's rounding to `decimals`, as the result texts give them.
void AppendFixed(std::string &out, double value, int decimals) {
    char text[kMaxNumberText];
    out.append(text, size_t(FormatFixed(value, decimals, text)));
}

void AppendInteger(std::string &out, int64_t value) {
    char text[24];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The UTF-8 sequence at the start of s: its length when it is valid (positive), or minus the
// number of bytes to replace by one U+FFFD (the longest start of a valid sequence, at least
// one byte), as decoders commonly do.
int Utf8Sequence(std::string_view s) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    int length;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        length = 4;
    else
        return -1;
    if (lead == 0xE0)
        low = 0xA0; // no overlong forms
    else if (lead == 0xED)
        high = 0x9F; // no surrogates
    else if (lead == 0xF0)
        low = 0x90;
    else if (lead == 0xF4)
        high = 0x8F; // nothing past U+10FFFF
    for (int i = 1; i < length; ++i) {
        if (size_t(i) >= s.size()) return -i;
        const unsigned char next = byte(size_t(i));
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return -i;
    }
    return length;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// A JSON string; bytes that are not valid UTF-8 become U+FFFD, so every line is valid JSON.
void AppendJsonString(std::string &out, std::string_view text) {
    out += '"';
    while (!text.empty()) {
        const unsigned char c = static_cast<unsigned char>(text[0]);
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
            // A run of plain ASCII at once: formulas are mostly nothing else.
            size_t run = 1;
            while (run < text.size()) {
                const unsigned char d = static_cast<unsigned char>(text[run]);
                if (d < 0x20 || d >= 0x80 || d == '"' || d == '\\') break;
                ++run;
            }
            Append(out, text.substr(0, run));
            text.remove_prefix(run);
            continue;
        }
        const int sequence = Utf8Sequence(text);
        if (sequence < 0) {
            Append(out, kReplacement);
            text.remove_prefix(size_t(-sequence));
            continue;
        }
        const size_t length = size_t(sequence);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            Append(out, text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    out += '"';
}

// A field of the tab-separated form: the separators, the line ends, the escape character and
// NUL, which would cut the row short for many readers, are escaped.
// The bytes each form cannot write as they are: bit 0 for TSV, bit 1 for CSV.
struct SpecialBytes {
    uint8_t of[256] = {};
    constexpr SpecialBytes() {
        for (unsigned char c : {'\t', '\\', '\r', '\n', '\0'}) of[c] |= 1;
        for (unsigned char c : {',', '"', '\r', '\n', '\0'}) of[c] |= 2;
        for (int c = 0x80; c < 0x100; ++c) of[c] |= 2; // to be checked as UTF-8
    }
};
constexpr SpecialBytes kSpecial;

// Whether a text holds a byte of the form's (1 TSV, 2 CSV): all bytes looked at, no branch.
bool Holds(std::string_view text, uint8_t form) {
    uint8_t found = 0;
    for (char c : text) found |= kSpecial.of[static_cast<unsigned char>(c)];
    return (found & form) != 0;
}

void AppendTsvField(std::string &out, std::string_view text) {
    if (!Holds(text, 1)) return Append(out, text); // most fields: nothing to escape
    for (char c : text) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\0': out += "\\0"; break;
        default: out += c;
        }
    }
}

// A field of the comma-separated form (RFC 4180): in quotes, with quotes doubled, when it
// holds a comma, a quote or a line end. Text that is not UTF-8, and NUL, which CSV readers
// refuse, become U+FFFD.
void AppendCsvField(std::string &out, std::string_view text) {
    if (!Holds(text, 2)) return Append(out, text);
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos;
    if (quoted) out += '"';
    while (!text.empty()) {
        const int sequence = Utf8Sequence(text);
        if (sequence < 0 || text[0] == '\0') {
            Append(out, kReplacement);
            text.remove_prefix(sequence < 0 ? size_t(-sequence) : 1);
            continue;
        }
        if (text[0] == '"') out += '"';
        Append(out, text.substr(0, size_t(sequence)));
        text.remove_prefix(size_t(sequence));
    }
    if (quoted) out += '"';
}

void AppendField(std::string &out, std::string_view text, TableStyle style) {
    if (style == TableStyle::Tsv)
        AppendTsvField(out, text);
    else
        AppendCsvField(out, text);
}

// The error and warnings columns: each diagnostic as "COLUMN: MESSAGE", "; " between them.
void AppendDiagnostics(std::string &out, const Diagnostic *diagnostics, size_t count,
                       TableStyle style) {
    if (count == 0) return;
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += "; ";
        AppendDiagnostic(text, diagnostics[i]);
    }
    AppendField(out, text, style);
}

void AppendJsonDiagnostic(std::string &out, const Diagnostic &diagnostic) {
    out += "{\"column\":";
    AppendInteger(out, diagnostic.column);
    out += ",\"message\":";
    AppendJsonString(out, diagnostic.message);
    out += '}';
}

// The mz and exact_mz fields, each preceded by the separator: the m/z with the decimals of the
// mass column beside it.
void AppendIonFields(std::string &out, const Row &row, char separator) {
    out += separator;
    if (row.ok) AppendFixed(out, row.mz, 2);
    out += separator;
    if (row.ok) AppendFixed(out, row.exactMz, 9);
}

// The pattern field, preceded by the separator: "MZ INTENSITY; MZ INTENSITY; ...".
void AppendPatternField(std::string &out, const Row &row, char separator) {
    out += separator;
    if (row.ok && row.pattern != nullptr) AppendPeaks(out, *row.pattern, "; ");
}

// The JSON members of an ion and of an isotope pattern, each after a comma.
void AppendJsonSpectrum(std::string &out, const Row &row) {
    if (row.extra.ion) {
        out += ",\"charge\":";
        AppendInteger(out, row.charge);
        out += ",\"mz\":";
        AppendNumber(out, row.mz);
        out += ",\"exactMz\":";
        AppendNumber(out, row.exactMz);
    }
    if (row.extra.pattern && row.pattern != nullptr) {
        out += ",\"pattern\":[";
        bool first = true;
        for (const IsotopePeak &peak : row.pattern->peaks) {
            out += first ? "[" : ",[";
            first = false;
            AppendNumber(out, peak.mz);
            out += ',';
            AppendNumber(out, peak.intensity);
            out += ']';
        }
        out += "],\"mostAbundantMz\":";
        AppendNumber(out, row.pattern->mostAbundantMz);
        out += ",\"patternAverageMz\":";
        AppendNumber(out, row.pattern->averageMz);
    }
}

} // namespace

void AppendPeaks(std::string &out, const IsotopePattern &pattern, std::string_view between) {
    bool first = true;
    for (const IsotopePeak &peak : pattern.peaks) {
        if (!first) Append(out, between);
        first = false;
        AppendFixed(out, peak.mz, 6);
        out += ' ';
        AppendFixed(out, peak.intensity, 2);
    }
}

void AppendDiagnostic(std::string &out, const Diagnostic &diagnostic) {
    AppendInteger(out, diagnostic.column);
    out += ": ";
    Append(out, diagnostic.message);
}

void AppendResultColumnNames(std::string &out, char separator, ExtraColumns extra) {
    const auto add = [&](const char *name) {
        out += separator;
        out += name;
    };
    for (const char *name : {"mass", "exact_mass", "percent", "exact_percent"}) add(name);
    if (extra.ion) {
        add("mz");
        add("exact_mz");
    }
    if (extra.pattern) add("pattern");
    for (const char *name : {"hill", "error", "warnings"}) add(name);
}

std::string TableHeader(char separator, ExtraColumns extra) {
    std::string header = "formula";
    AppendResultColumnNames(header, separator, extra);
    header += '\n';
    return header;
}

void AppendTableRow(std::string &out, const Row &row, TableStyle style,
                    const std::string_view *record, int padding) {
    const char separator = style == TableStyle::Tsv ? '\t' : ',';
    if (record != nullptr) {
        Append(out, *record);
        out.append(size_t(padding), separator);
    } else if (row.plainFormula) {
        Append(out, row.formula);
    } else {
        AppendField(out, row.formula, style);
    }
    for (int i = 0; i < 4; ++i) {
        out += separator;
        if (row.ok) Append(out, row.texts[i]); // result texts are plain ASCII, no separator
    }
    if (row.extra.ion) AppendIonFields(out, row, separator);
    if (row.extra.pattern) AppendPatternField(out, row, separator);
    out += separator;
    Append(out, row.hill); // symbols and digits
    out += separator;
    if (row.error != nullptr)
        AppendDiagnostics(out, row.error, 1, style);
    else if (!row.recordFault.empty())
        AppendField(out, row.recordFault, style);
    out += separator;
    AppendDiagnostics(out, row.warnings, row.warningCount, style);
    out += '\n';
}

void AppendJsonLine(std::string &out, const Row &row) {
    out += "{\"formula\":";
    if (row.plainFormula) {
        out += '"';
        Append(out, row.formula);
        out += '"';
    } else {
        AppendJsonString(out, row.formula);
    }
    if (row.truncated) out += ",\"truncated\":true";
    out += ",\"data\":\"";
    out += row.data; // a set's name: letters and digits
    out += '"';
    if (!row.ok) {
        out += ",\"ok\":false";
        if (row.error != nullptr) {
            out += ",\"error\":";
            AppendJsonDiagnostic(out, *row.error);
        }
        out += "}\n";
        return;
    }
    out += ",\"ok\":true,\"mass\":";
    AppendNumber(out, row.mass);
    out += ",\"exactMass\":";
    AppendNumber(out, row.exactMass);
    AppendJsonSpectrum(out, row);
    static const char *const names[4] = {"massText", "exactMassText", "percentText",
                                         "exactPercentText"};
    for (int i = 0; i < 4; ++i) {
        out += ",\"";
        out += names[i];
        out += "\":\"";
        Append(out, row.texts[i]); // result texts are plain ASCII: nothing to escape
        out += '"';
    }
    out += ",\"elements\":{";
    for (size_t i = 0; i < row.elementCount; ++i) {
        if (i > 0) out += ',';
        out += '"';
        out += row.elements[i].symbol;
        out += "\":[";
        AppendNumber(out, row.elements[i].average);
        out += ',';
        AppendNumber(out, row.elements[i].exact);
        out += ']';
    }
    out += "},\"hill\":\"";
    Append(out, row.hill); // symbols and digits
    out += "\",\"counts\":{";
    for (size_t i = 0; i < row.countCount; ++i) {
        if (i > 0) out += ',';
        out += '"';
        Append(out, row.counts[i].symbol);
        out += "\":";
        AppendInteger(out, row.counts[i].atoms);
    }
    out += '}';
    if (row.warningCount > 0) {
        out += ",\"warnings\":[";
        for (size_t i = 0; i < row.warningCount; ++i) {
            if (i > 0) out += ',';
            AppendJsonDiagnostic(out, row.warnings[i]);
        }
        out += ']';
    }
    out += "}\n";
}
