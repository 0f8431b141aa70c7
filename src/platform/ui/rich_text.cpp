/*
 * Turns marked-up text into styled runs in one pass from left to right. parseRichText keeps the
 * current style and a stack of open tags; applyOpening derives a new style from an opening tag,
 * and a matching closing tag brings back the style saved on the stack. Whatever fails to parse as
 * a tag falls through to the plain-text path, so bad markup never stops the parse. parseColor
 * serves the colour tag and can also be called on its own.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <cstdint>

namespace platform {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Ignores case in `s` only; `lower` must already be in lower case or the comparison fails. The
// cast to unsigned char is needed because tolower is undefined for negative values other than EOF.
bool equalsLower(std::string_view s, std::string_view lower) {
    if (s.size() != lower.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != lower[i]) return false;
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

enum class Tag : uint8_t { Bold, Italic, Color, Size };

bool tagNamed(std::string_view name, Tag& out) {
    if (equalsLower(name, "b")) out = Tag::Bold;
    else if (equalsLower(name, "i")) out = Tag::Italic;
    else if (equalsLower(name, "color")) out = Tag::Color;
    else if (equalsLower(name, "size")) out = Tag::Size;
    else return false;
    return true;
}

// Applies an opening tag's content ("color=#FF0000") to `style`; false when malformed.
bool applyOpening(std::string_view content, Tag& tag, TextStyle& style) {
    // Without '=', eq is npos and substr(0, eq) yields the whole content, so "b" and "color=red"
    // share one path. The name isn't trimmed: "color =red" is no tag.
    const size_t eq = content.find('=');
    if (!tagNamed(content.substr(0, eq), tag)) return false;
    const bool wantsValue = tag == Tag::Color || tag == Tag::Size;
    // Refuses both a value where none belongs ("b=1") and a missing one ("color").
    if (wantsValue != (eq != std::string_view::npos)) return false;
    if (!wantsValue) {
        (tag == Tag::Bold ? style.bold : style.italic) = true;
        return true;
    }
    std::string_view value = trim(content.substr(eq + 1));
    // Strips one pair of matching quotes. The size check keeps a lone quote character from
    // counting as both ends of a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (tag == Tag::Color) return parseColor(value, style.color);
    // At most four digits, so n can't exceed 9999 and the sum below can't overflow. Signs, units
    // and decimals fail the digit test, and "0" fails the check after the loop.
    if (value.empty() || value.size() > 4) return false;
    int n = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n <= 0) return false;
    style.size = n;
    return true;
}

}  // namespace

// `out` is written only on success, so a caller's colour survives a bad value. Names match in any
// case, but spaces aren't trimmed here.
bool parseColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') {
        const std::string_view hex = text.substr(1);
        // The length is fixed to 6 or 8, which also keeps hex[i + 1] in range below. With 6 digits
        // the alpha stays at 1.
        if (hex.size() != 6 && hex.size() != 8) return false;
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return false;
            // "#FF8000" gives 255, 128 and 0, hence about (1, 0.502, 0, 1).
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    struct Named {
        const char* name;
        uint32_t rgba;
    };
    static const Named names[] = {
        {"aqua", 0x00ffffff},      {"black", 0x000000ff},   {"blue", 0x0000ffff},     {"brown", 0xa52a2aff},
        {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
        {"grey", 0x808080ff},      {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},   {"magenta", 0xff00ffff},
        {"maroon", 0x800000ff},    {"navy", 0x000080ff},    {"olive", 0x808000ff},    {"orange", 0xffa500ff},
        {"purple", 0x800080ff},    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},   {"teal", 0x008080ff},
        {"white", 0xffffffff},     {"yellow", 0xffff00ff},
    };
    for (const Named& n : names) {
        if (!equalsLower(text, n.name)) continue;
        // The table packs red in the top byte and alpha in the lowest. For orange, 0xffa500ff,
        // green is 0xa5 = 165, which becomes about 0.647.
        out = Color(static_cast<float>((n.rgba >> 24) & 0xff) / 255.0f, static_cast<float>((n.rgba >> 16) & 0xff) / 255.0f,
                    static_cast<float>((n.rgba >> 8) & 0xff) / 255.0f, static_cast<float>(n.rgba & 0xff) / 255.0f);
        return true;
    }
    return false;
}

RichText parseRichText(std::string_view text, const TextStyle& base, bool markup) {
    RichText out;
    // An open tag together with the style in force before it, so that closing it restores the
    // outer style without undoing single properties.
    struct Open {
        Tag tag;
        TextStyle before;
    };
    std::vector<Open> open;
    TextStyle style = base;
    int line = 0;

    // Appends to the last run when line and style are equal. This rejoins text that was split at a
    // '<' which turned out to be no tag.
    auto put = [&](std::string_view s) {
        if (s.empty()) return;
        if (!out.runs.empty() && out.runs.back().line == line && out.runs.back().style == style)
            out.runs.back().text.append(s);
        else
            out.runs.push_back(TextRun{std::string(s), style, line});
    };

    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            // A line break makes no run; it only moves the index that later runs carry. The style
            // and open tags carry over to the next line.
            ++line;
            ++i;
            continue;
        }
        if (c == '<' && markup) {
            const size_t close = text.find('>', i + 1);
            const std::string_view content =
                close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
            bool consumed = false;
            // A '<' or line break before the '>' means this '<' opens no tag. In "a < b <b>x</b>"
            // the first '<' finds the '>' of "<b>", is refused because of the inner '<', and
            // becomes text, while the real tag is still recognised later.
            if (close != std::string_view::npos && content.find('<') == std::string_view::npos &&
                content.find('\n') == std::string_view::npos) {
                Tag tag;
                if (!content.empty() && content.front() == '/') {
                    // Only the innermost open tag can be closed. In "<b><i>x</b>" the closing tag
                    // meets Italic on top of the stack, so "</b>" is shown as text and both styles
                    // stay on.
                    if (tagNamed(content.substr(1), tag) && !open.empty() && open.back().tag == tag) {
                        style = open.back().before;
                        open.pop_back();
                        consumed = true;
                    }
                } else {
                    // Works on a copy, so a refused tag leaves the current style as it was.
                    TextStyle next = style;
                    if (applyOpening(content, tag, next)) {
                        open.push_back(Open{tag, style});
                        style = next;
                        consumed = true;
                    }
                }
            }
            if (consumed) {
                i = close + 1;
                continue;
            }
        }
        // Plain text up to the next character that may start something.
        size_t end = i + 1;
        while (end < text.size() && text[end] != '\n' && !(markup && text[end] == '<')) ++end;
        // The search for the end starts one past i, so a refused '<' is itself taken as text and
        // the loop always moves on.
        put(text.substr(i, end - i));
        i = end;
    }
    out.lineCount = line + 1;
    return out;
}

std::string RichText::plainText() const {
    std::string s;
    int line = 0;
    for (const TextRun& r : runs) {
        for (; line < r.line; ++line) s += '\n';
        s += r.text;
    }
    for (; line < lineCount - 1; ++line) s += '\n';
    return s;
}

}  // namespace platform
