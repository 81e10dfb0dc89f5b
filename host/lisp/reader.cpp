// The LISP reader.
#include "lisp/reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/text.h"
#include "core/wholenumber.h"
#include "lisp/state.h"

namespace zr::lisp {
namespace {

// Walks text_ with pos_ as a cursor; each read call resumes where the previous one stopped, which
// is how readAll gets consecutive expressions from one Reader.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // 1 read a value, 0 end of text, -1 error. Nesting is kept on a stack of its own, not on the
  // program's: any depth of parentheses and quotes reads.
  int read(Value& out, std::string& error) {
    // One frame per '(' or quote not yet completed; afterDot is set once the list's dot is met and
    // hasCdr once the value after it is stored.
    struct Open {
      bool quote = false;  // a quote waiting for its value, else a list being read
      std::vector<Value> items;
      bool afterDot = false;
      bool hasCdr = false;
      Value cdr;
    };
    // The innermost unfinished list or quote is at the back.
    std::vector<Open> open;
    for (;;) {
      skipBlanks();
      // The end of text is clean only at top level; otherwise the message tells whether a quote or
      // a list was left open.
      if (pos_ >= text_.size()) {
        if (open.empty()) return 0;
        error = open.back().quote ? "valeur attendue après '" : "parenthèse fermante manquante";
        return -1;
      }
      const char c = text_[pos_];
      Value value;
      if (c == ')') {
        if (open.empty()) {
          error = "parenthèse fermante en trop";
          return -1;
        }
        Open& list = open.back();
        // A ')' right after a quote, as in "(a ')", leaves the quote without its value.
        if (list.quote) {
          error = "valeur attendue après '";
          return -1;
        }
        // "(a .)": a dot with nothing after it.
        if (list.afterDot && !list.hasCdr) {
          error = "valeur attendue après le point";
          return -1;
        }
        ++pos_;
        if (list.hasCdr) {
          // (a b . c): the cdr joins the items; (a . (b c)) is the proper list (a b c).
          value = std::move(list.cdr);
          // Built from the last item backward: for (a b . c), value starts as c, then becomes (b .
          // c), then (a b . c).
          for (size_t k = list.items.size(); k-- > 0;) value = Value::cons(std::move(list.items[k]), std::move(value));
        } else {
          value = Value::list(std::move(list.items));
        }
        open.pop_back();
      } else if (c == '(') {
        ++pos_;
        open.emplace_back();
        continue;
      } else if (c == '\'') {
        ++pos_;
        open.emplace_back();
        open.back().quote = true;
        continue;
      } else if (!open.empty() && !open.back().quote && isDot()) {
        Open& list = open.back();
        // Rejects "( . a)" and a second dot as in "(a . . b)".
        if (list.items.empty() || list.afterDot) {
          error = "point mal placé";
          return -1;
        }
        ++pos_;
        list.afterDot = true;
        continue;
      } else if (c == '"') {
        if (readString(value, error) < 0) return -1;
      } else {
        readAtom(value);
      }
      // The value completes the quotes waiting for it, then joins the list being read.
      while (!open.empty() && open.back().quote) {
        // For ''x there are two quote frames: x becomes (QUOTE x), then (QUOTE (QUOTE x)).
        value = Value::list({Value::sym("QUOTE"), std::move(value)});
        open.pop_back();
      }
      if (open.empty()) {
        out = std::move(value);
        return 1;
      }
      Open& list = open.back();
      // "(a . b c)": a second value after the dot.
      if (list.hasCdr) {
        error = "une seule valeur après le point";
        return -1;
      }
      if (list.afterDot) {
        list.cdr = std::move(value);
        list.hasCdr = true;
      } else {
        list.items.push_back(std::move(value));
      }
    }
  }

 private:
  // A ';' comment is skipped up to its newline, which the next pass then skips as a blank.
  void skipBlanks() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == ';') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else {
        break;
      }
    }
  }

  // Needs pos_ < text_.size(). A dot at the end of text or followed by a blank, a parenthesis or
  // '"' is the dot of a pair; in "a.b" or ".5" it is part of the atom.
  bool isDot() const {
    if (text_[pos_] != '.') return false;
    if (pos_ + 1 >= text_.size()) return true;
    const char next = text_[pos_ + 1];
    return std::isspace(static_cast<unsigned char>(next)) || next == '(' || next == ')' || next == '"';
  }

  // A backslash before an unknown character keeps that character ("\q" gives q); a backslash as
  // the last character of the text is kept and the string then reports as not terminated.
  int readString(Value& out, std::string& error) {
    ++pos_;  // opening quote
    std::string s;
    while (pos_ < text_.size() && text_[pos_] != '"') {
      char c = text_[pos_++];
      if (c == '\\' && pos_ < text_.size()) {
        const char e = text_[pos_++];
        switch (e) {
          case 'n': c = '\n'; break;
          case 'r': c = '\r'; break;
          case 't': c = '\t'; break;
          case 'e': c = '\x1b'; break;
          case '"': c = '"'; break;
          case '\\': c = '\\'; break;
          default:
            // Octal escapes take one to three digits: "\101" gives code 65.
            if (e >= '0' && e <= '7') {
              int code = e - '0';
              for (int k = 0; k < 2 && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '7'; ++k) {
                code = code * 8 + (text_[pos_++] - '0');
              }
              c = static_cast<char>(code);
            } else {
              c = e;
            }
            break;
        }
      }
      s += c;
    }
    // The text ran out before the closing quote.
    if (pos_ >= text_.size()) {
      error = "chaîne non terminée";
      return -1;
    }
    ++pos_;  // closing quote
    out = Value::str(std::move(s));
    return 1;
  }

  // Called only on a character that starts no other form, so the token has at least one character;
  // dots do not end it.
  void readAtom(Value& out) {
    const size_t start = pos_;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (std::isspace(static_cast<unsigned char>(c)) || c == '(' || c == ')' || c == '"' || c == ';' ||
          c == '\'') {
        break;
      }
      ++pos_;
    }
    const std::string_view token = text_.substr(start, pos_ - start);
    // A token that is not a number becomes an upper-cased symbol, except NIL, which is nil.
    if (parseNumber(token, out)) return;
    std::string name = zr::text::toUpper(token);
    if (name == "NIL") out = Value::nil();
    else out = Value::sym(std::move(name));
  }

  // Only tokens that start with a digit, or with '.' and a digit, after an optional sign are
  // tried; "+" and "-" alone stay symbols.
  static bool parseNumber(std::string_view token, Value& out) {
    if (token.empty()) return false;
    std::string_view digits = token;
    if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return false;
    const bool startsNumeric = std::isdigit(static_cast<unsigned char>(digits.front())) ||
                               (digits.front() == '.' && digits.size() > 1 &&
                                std::isdigit(static_cast<unsigned char>(digits[1])));
    if (!startsNumeric) return false;
    // A whole number beyond 64 bits is read as the real it is.
    const zr::num::WholeNumber whole = zr::num::readWholeNumber(token);
    // A 32-bit value reads as an integer, a wider 64-bit one as the real of the same value.
    if (whole.status == zr::num::WholeNumberStatus::ok) {
      const int64_t n = whole.value;
      if (n >= INT32_MIN && n <= INT32_MAX) out = Value::integer(static_cast<int32_t>(n));
      else out = Value::real(static_cast<double>(n));
      return true;
    }
    // from_chars takes a '-' but no '+', so a leading '+' is skipped.
    const char* first = token.data() + (token.front() == '+' ? 1 : 0);
    const char* last = token.data() + token.size();
    double x = 0.0;
    auto [endReal, ecReal] = std::from_chars(first, last, x);
    // A token that from_chars does not consume entirely is not a number and falls back to a
    // symbol.
    if (endReal != last) return false;
    if (ecReal == std::errc::result_out_of_range) {
      // "1e999" gives HUGE_VAL and "1e-999" gives 0.
      x = detail::beyondDoubles(token);
    } else if (ecReal != std::errc()) {
      return false;
    }
    out = Value::real(x);
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

namespace detail {

// The exponent's sign picks infinity or zero, the first character picks the sign: "-1e-400" gives
// -0.0 and "1e400" gives +infinity.
double beyondDoubles(std::string_view written) {
  const size_t e = written.find_first_of("eE");
  const bool tiny = e != std::string_view::npos && e + 1 < written.size() && written[e + 1] == '-';
  const double x = tiny ? 0.0 : HUGE_VAL;
  return !written.empty() && written.front() == '-' ? -x : x;
}

}  // namespace detail

// Reads only the first expression, whatever follows it; text with no expression gives nil and
// success.
bool readFirst(std::string_view text, Value& out, std::string& error) {
  Reader reader(text);
  const int r = reader.read(out, error);
  if (r == 0) out = Value::nil();
  return r >= 0;
}

bool readAll(std::string_view text, std::vector<Value>& out, std::string& error) {
  // Cleared first; on an error, out keeps the expressions read before it.
  out.clear();
  Reader reader(text);
  for (;;) {
    Value v;
    const int r = reader.read(v, error);
    if (r < 0) return false;
    if (r == 0) return true;
    out.push_back(std::move(v));
  }
}

Unfinished unfinished(std::string_view text) {
  Unfinished u;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (u.inString) {
      // A backslash skips the next character, so \" does not end the string.
      if (c == '\\') ++k;
      else if (c == '"') u.inString = false;
      continue;
    }
    if (c == '"') u.inString = true;
    else if (c == ';') { while (k < text.size() && text[k] != '\n') ++k; }
    else if (c == '(') ++u.parentheses;
    else if (c == ')' && u.parentheses > 0) --u.parentheses;
  }
  return u;
}

bool needsMoreInput(std::string_view text) {
  const Unfinished u = unfinished(text);
  return u.parentheses > 0 || u.inString;
}

}  // namespace zr::lisp
