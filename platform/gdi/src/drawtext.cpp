// DrawText: formatted text in a rectangle (alignment, word breaks, tabs,
// & prefixes, end ellipsis, measuring with DT_CALCRECT).
#include "metafile.h"
#include "text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace platform::gdi;

namespace {

struct Line {
    std::string text;
    int underline = -1;  // index of the prefixed character in text
    int width = 0;
};

// Strips & prefixes ("&&" is a literal &); returns the underlined index.
int StripPrefix(std::string& text)
{
    std::string out;
    int underline = -1;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&') underline = int(out.size());
        } else if (text[i] == '&') {
            continue;  // a trailing & shows nothing
        }
        out += text[i];
    }
    text = std::move(out);
    return underline;
}

class Layout {
public:
    Layout(const DeviceContext& dc, const RealFont& font, UINT format, int width)
        : dc_(dc), font_(font), format_(format), width_(width), tab_(std::max(1, 8 * font.aveCharWidth))
    {
    }

    int Measure(std::string_view text) const
    {
        if (!(format_ & DT_EXPANDTABS)) return TextWidth(dc_, font_, text);
        int x = 0;
        size_t begin = 0;
        while (true) {
            size_t tab = text.find('\t', begin);
            x += TextWidth(dc_, font_, text.substr(begin, tab == std::string_view::npos ? tab : tab - begin));
            if (tab == std::string_view::npos) return x;
            x = (x / tab_ + 1) * tab_;
            begin = tab + 1;
        }
    }

    // The text's lines: split at line ends (not on one line), then at
    // spaces where a word would cross the right edge.
    std::vector<Line> Lines(std::string_view text) const
    {
        std::vector<std::string> paragraphs;
        if (format_ & DT_SINGLELINE) {
            std::string one;
            for (char c : text)
                if (c != '\r' && c != '\n') one += c;
            paragraphs.push_back(one);
        } else {
            std::string current;
            for (size_t i = 0; i < text.size(); ++i) {
                char c = text[i];
                if (c == '\r' || c == '\n') {
                    paragraphs.push_back(current);
                    current.clear();
                    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                } else {
                    current += c;
                }
            }
            paragraphs.push_back(current);
        }
        std::vector<Line> lines;
        for (std::string& p : paragraphs) {
            if ((format_ & DT_WORDBREAK) && !(format_ & DT_SINGLELINE)) Wrap(p, lines);
            else lines.push_back(Finish(p));
        }
        return lines;
    }

    Line Finish(std::string text) const
    {
        Line line;
        line.underline = format_ & DT_NOPREFIX ? -1 : StripPrefix(text);
        line.text = std::move(text);
        line.width = Measure(line.text);
        return line;
    }

    void Ellipsize(Line& line) const
    {
        if (line.width <= width_) return;
        const std::string dots = "...";
        std::string text = line.text;
        while (!text.empty() && Measure(text) + Measure(dots) > width_) text.pop_back();
        line.text = text + dots;
        if (line.underline >= int(text.size())) line.underline = -1;
        line.width = Measure(line.text);
    }

private:
    void Wrap(const std::string& paragraph, std::vector<Line>& lines) const
    {
        // The width of a candidate line is measured without its prefixes.
        auto width = [&](const std::string& raw) {
            std::string t = raw;
            if (!(format_ & DT_NOPREFIX)) StripPrefix(t);
            return Measure(t);
        };
        std::string current;
        size_t i = 0;
        bool any = false;
        while (i <= paragraph.size()) {
            size_t space = paragraph.find(' ', i);
            std::string word = paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
            std::string candidate = current.empty() && !any ? word : current + " " + word;
            if (any && width(candidate) > width_) {
                lines.push_back(Finish(current));
                current = word;
            } else {
                current = candidate;
            }
            any = true;
            // A word wider than the whole line is broken where it reaches the edge.
            while (current.size() > 1 && width(current) > width_ && current.find(' ') == std::string::npos) {
                size_t fit = 1;
                while (fit + 1 < current.size() && width(current.substr(0, fit + 1)) <= width_) ++fit;
                lines.push_back(Finish(current.substr(0, fit)));
                current.erase(0, fit);
            }
            if (space == std::string::npos) break;
            i = space + 1;
        }
        lines.push_back(Finish(current));
    }

    const DeviceContext& dc_;
    const RealFont& font_;
    UINT format_;
    int width_;
    int tab_;
};

}  // namespace

int WINAPI DrawText(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format)
{
    auto dc = GetDC(hdc);
    if (!dc || !rect) return 0;
    std::string copy(text ? text : "", text ? (count < 0 ? std::strlen(text) : size_t(count)) : 0);
    if (auto* recording = RecordingOf(*dc)) {
        if (!(format & DT_CALCRECT)) {
            RECT box = *rect;
            recording->Add([copy, box, format](Playback& p) {
                RECT r = box;
                DrawText(p.target, copy.c_str(), int(copy.size()), &r, format);
            });
            return 1;
        }
    }
    auto font = FontFor(*dc);
    POINT topLeft = dc->ToDevice(rect->left, rect->top), bottomRight = dc->ToDevice(rect->right, rect->bottom);
    RECT box{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    int width = box.right - box.left;
    Layout layout(*dc, *font, format, width);
    std::vector<Line> lines = layout.Lines(copy);
    if (format & DT_END_ELLIPSIS && !(format & DT_CALCRECT))
        for (Line& line : lines) layout.Ellipsize(line);

    int lineHeight = font->height + (format & DT_EXTERNALLEADING ? font->externalLeading : 0);
    int total = lineHeight * int(lines.size());
    int widest = 0;
    for (const Line& line : lines) widest = std::max(widest, line.width);

    if (format & DT_CALCRECT) {
        // The rectangle grows or shrinks to the text; a word-broken text keeps
        // its width unless a word is wider.
        bool wrapped = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE) && lines.size() > 1;
        int right = box.left + (wrapped ? std::max(width, widest) : widest);
        POINT br = dc->ToLogical(right, box.top + total);
        rect->right = br.x;
        rect->bottom = br.y;
        return dc->LogicalHeight(total);
    }

    int y = box.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) y = box.top + (box.bottom - box.top - total) / 2;
        else if (format & DT_BOTTOM) y = box.bottom - total;
    }
    int firstY = y;
    RECT clip = box;
    TextPaint paint;
    if (!(format & DT_NOCLIP)) paint.clip = &clip;
    for (const Line& line : lines) {
        int x = box.left;
        if (format & DT_CENTER) x = box.left + (width - line.width) / 2;
        else if (format & DT_RIGHT) x = box.right - line.width;
        paint.underlineIndex = line.underline;
        if (format & DT_EXPANDTABS && line.text.find('\t') != std::string::npos) {
            // Pieces between tabs, each at its stop.
            int tab = std::max(1, 8 * font->aveCharWidth);
            int pos = 0;
            size_t begin = 0;
            while (true) {
                size_t t = line.text.find('\t', begin);
                std::string piece = line.text.substr(begin, t == std::string::npos ? t : t - begin);
                TextPaint piecePaint = paint;
                piecePaint.underlineIndex = line.underline >= int(begin) ? line.underline - int(begin) : -1;
                PaintText(*dc, *font, x + pos, y, piece, piecePaint);
                pos += TextWidth(*dc, *font, piece);
                if (t == std::string::npos) break;
                pos = (pos / tab + 1) * tab;
                begin = t + 1;
            }
        } else {
            PaintText(*dc, *font, x, y, line.text, paint);
        }
        y += lineHeight;
    }
    if (format & (DT_VCENTER | DT_BOTTOM) && format & DT_SINGLELINE)
        return dc->LogicalHeight(firstY - box.top + total);
    return dc->LogicalHeight(total);
}
