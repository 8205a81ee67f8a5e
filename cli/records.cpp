#include "cli/records.h"

#include <charconv>

#include "engine/engine.h"

namespace {

void AppendResultText(std::string &out, const MassOutcome &outcome, bool percent, bool exact,
                      HINSTANCE instance) {
    char text[RESULT_TEXT_SIZE];
    const int length = FormatResultText(outcome, int16_t(percent), int16_t(exact), instance, text);
    out.append(text, static_cast<size_t>(length));
}

// The shortest text that reads back as the same double.
void AppendNumber(std::string &out, double value) {
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Keeps every row at five fields: the separators and escapes inside a formula are escaped.
void AppendTsvField(std::string &out, std::string_view formula) {
    for (char c : formula) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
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

// A JSON string; bytes that are not valid UTF-8 become U+FFFD, so every line is valid JSON.
void AppendJsonString(std::string &out, std::string_view text) {
    out += '"';
    while (!text.empty()) {
        const int sequence = Utf8Sequence(text);
        if (sequence < 0) {
            out += "\xEF\xBF\xBD";
            text.remove_prefix(size_t(-sequence));
            continue;
        }
        const size_t length = size_t(sequence);
        const unsigned char c = static_cast<unsigned char>(text[0]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    out += '"';
}

} // namespace

void AppendTsvRow(std::string &out, const Record &record, HINSTANCE instance) {
    if (record.formula != nullptr) AppendTsvField(out, *record.formula);
    out += '\t';
    AppendResultText(out, record.average, false, false, instance);
    out += '\t';
    AppendResultText(out, record.exact, false, true, instance);
    out += '\t';
    AppendResultText(out, record.average, true, false, instance);
    out += '\t';
    AppendResultText(out, record.exact, true, true, instance);
    out += '\n';
}

void AppendJsonLine(std::string &out, const Record &record, HINSTANCE instance) {
    out += "{\"formula\":";
    if (record.formula != nullptr)
        AppendJsonString(out, *record.formula);
    else
        out += "null";
    if (record.average.Ok == 0) {
        out += ",\"ok\":false}\n";
        return;
    }
    out += ",\"ok\":true,\"mass\":";
    AppendNumber(out, record.average.GrandTotal);
    out += ",\"exactMass\":";
    AppendNumber(out, record.exact.GrandTotal);
    const struct {
        const char *name;
        const MassOutcome &outcome;
        bool percent, exact;
    } texts[] = {{"massText", record.average, false, false},
                 {"exactMassText", record.exact, false, true},
                 {"percentText", record.average, true, false},
                 {"exactPercentText", record.exact, true, true}};
    for (const auto &text : texts) {
        out += ",\"";
        out += text.name;
        out += "\":\"";
        AppendResultText(out, text.outcome, text.percent, text.exact, instance);
        out += '"'; // result texts are plain ASCII: nothing to escape
    }
    out += ",\"elements\":{";
    bool first = true;
    for (int e = 0; e < ELEMENT_COUNT; ++e) {
        if (!(record.average.ElementTotals[e] > 0.0)) continue;
        if (!first) out += ',';
        first = false;
        out += '"';
        out += SymbolTable[e];
        out += "\":[";
        AppendNumber(out, record.average.ElementTotals[e]);
        out += ',';
        AppendNumber(out, record.exact.ElementTotals[e]);
        out += ']';
    }
    out += "}}\n";
}
