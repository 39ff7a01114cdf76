// The masked edit's model under arbitrary sequences of typing, Backspace,
// Delete and program writes, with arbitrary caret and selection. After every
// step the shown text has one character per mask position, the literals stay
// in place, every editable position holds a character it accepts or the
// blank, an edit reports a change exactly when the shown text changed, and
// the field's text written back by the program shows the same again.
//
// Input: byte 0 chooses the mask: one of the program's three layouts, or
// (from 3 on) a mask spelt by the next bytes. Then steps of four bytes:
// the operation, the caret, the selection start and the selection length;
// a program write takes its text from the following bytes.
#include <cstdint>
#include <string>

#include "platform/edit_mask.h"
#include "tests/fuzz/fuzz_check.h"

using fuzz::Check;
using platform::EditMask;
using platform::MaskedText;

namespace {

const char32_t* const kProgramMasks[] = {U"00°00,0';1; ", U"000°00,0';1; ", U"#00,0';0; "};
// What masks are spelt of: position kinds, literals, escapes, separators.
const std::u32string kMaskChars = U"09#\\;,°' x01_";
// What is typed and written: digits, signs, letters, literals, the blank.
const std::u32string kKeys = U"0123456789+-NsX °,'_;\\";

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t next() { return pos_ < size_ ? data_[pos_++] : 0; }
    char32_t from(const std::u32string& chars) { return chars[next() % chars.size()]; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

std::string Utf8(const std::u32string& s)
{
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

void CheckShown(const EditMask& mask, const std::u32string& literals, const std::u32string& shown,
                const std::string& where)
{
    Check(static_cast<int>(shown.size()) == mask.size(), "not one character per position", where);
    int editable = 0;
    int firstBlank = -1;
    for (int pos = 0; pos < mask.size(); ++pos) {
        const char32_t c = shown[static_cast<std::size_t>(pos)];
        if (mask.isLiteral(pos)) {
            Check(c == literals[static_cast<std::size_t>(pos)], "a literal moved or changed", where);
            continue;
        }
        ++editable;
        Check(c == mask.blank() || mask.accepts(pos, c), "a position holds what it does not accept", where);
        if (firstBlank < 0 && mask.isRequired(pos) && !IsDigit(c))
            firstBlank = pos;
    }
    Check(mask.firstBlankRequired(shown) == firstBlank, "wrong first blank required digit", where);

    const std::u32string text = mask.textOf(shown);
    if (mask.savesLiterals())
        Check(text == shown, "the text lacks the literals", where);
    else
        Check(static_cast<int>(text.size()) == editable, "the text is not the editable positions", where);
    Check(mask.displayFor(text) == shown, "the field's text written back shows otherwise", where);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    const std::uint8_t choice = in.next();
    std::u32string maskText;
    if (choice < 3) {
        maskText = kProgramMasks[choice];
    } else {
        const int length = in.next() % 16;
        for (int i = 0; i < length; ++i)
            maskText += in.from(kMaskChars);
    }
    const EditMask mask(maskText);
    // With nothing written every editable position is blank: what stays is
    // the literals.
    const std::u32string literals = mask.displayFor(U"");
    MaskedText model(mask);
    const std::string where0 = "mask '" + Utf8(maskText) + "'";
    CheckShown(mask, literals, model.display(), where0);

    const int n = mask.size();
    for (int step = 0; !in.empty() && step < 64; ++step) {
        const std::uint8_t op = in.next() % 4;
        int cursor = in.next() % (n + 1);
        const int selStart = in.next() % (n + 1);
        const int selLength = in.next() % (n + 1 - selStart);
        const std::u32string before = model.display();
        const std::string where = where0 + " step " + std::to_string(step) + " shown '" + Utf8(before) + "'";
        bool changed = false;
        switch (op) {
        case 0:
            changed = model.type(in.from(kKeys), cursor, selStart, selLength);
            break;
        case 1:
            changed = model.backspace(cursor, selStart, selLength);
            break;
        case 2:
            changed = model.erase(cursor, selStart, selLength);
            break;
        case 3: {
            std::u32string text;
            const int length = in.next() % 12;
            for (int i = 0; i < length; ++i)
                text += in.from(kKeys);
            model.setDisplay(mask.displayFor(text));
            changed = model.display() != before;
            break;
        }
        }
        CheckShown(mask, literals, model.display(), where);
        Check(changed == (model.display() != before), "a change reported wrongly", where);
        Check(cursor >= 0 && cursor <= n, "the caret left the field", where);
    }
    return 0;
}
