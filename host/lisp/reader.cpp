// The LISP reader.
#include "lisp/reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace zr::lisp {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  // 1 read a value, 0 end of text, -1 error.
  int read(Value& out, std::string& error) {
    skipBlanks();
    if (pos_ >= text_.size()) return 0;
    const char c = text_[pos_];
    if (c == ')') {
      error = "parenthèse fermante en trop";
      return -1;
    }
    if (c == '(') return readList(out, error);
    if (c == '\'') {
      ++pos_;
      Value quotedValue;
      const int r = read(quotedValue, error);
      if (r == 0) error = "valeur attendue après '";
      if (r <= 0) return -1;
      out = Value::list({Value::sym("QUOTE"), std::move(quotedValue)});
      return 1;
    }
    if (c == '"') return readString(out, error);
    return readAtom(out, error);
  }

 private:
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

  int readList(Value& out, std::string& error) {
    ++pos_;  // (
    std::vector<Value> items;
    bool dotted = false;
    for (;;) {
      skipBlanks();
      if (pos_ >= text_.size()) {
        error = "parenthèse fermante manquante";
        return -1;
      }
      if (text_[pos_] == ')') {
        ++pos_;
        break;
      }
      if (isDot()) {
        if (items.empty() || dotted) {
          error = "point mal placé";
          return -1;
        }
        ++pos_;
        Value cdr;
        const int r = read(cdr, error);
        if (r == 0) error = "parenthèse fermante manquante";
        if (r <= 0) return -1;
        skipBlanks();
        if (pos_ >= text_.size() || text_[pos_] != ')') {
          error = "une seule valeur après le point";
          return -1;
        }
        ++pos_;
        out = Value::nil();
        Value head = Value::list(std::move(items));
        // (a b . c): the cdr joins the items; (a . (b c)) is the proper list (a b c).
        Value result = std::move(cdr);
        for (size_t k = head.items.size(); k-- > 0;) result = Value::cons(std::move(head.items[k]), std::move(result));
        out = std::move(result);
        dotted = true;
        return 1;
      }
      Value item;
      const int r = read(item, error);
      if (r == 0) error = "parenthèse fermante manquante";
      if (r <= 0) return -1;
      items.push_back(std::move(item));
    }
    out = Value::list(std::move(items));
    return 1;
  }

  bool isDot() const {
    if (text_[pos_] != '.') return false;
    if (pos_ + 1 >= text_.size()) return true;
    const char next = text_[pos_ + 1];
    return std::isspace(static_cast<unsigned char>(next)) || next == '(' || next == ')' || next == '"';
  }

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
    if (pos_ >= text_.size()) {
      error = "chaîne non terminée";
      return -1;
    }
    ++pos_;  // closing quote
    out = Value::str(std::move(s));
    return 1;
  }

  int readAtom(Value& out, std::string&) {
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
    if (parseNumber(token, out)) return 1;
    std::string name(token);
    for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (name == "NIL") out = Value::nil();
    else out = Value::sym(std::move(name));
    return 1;
  }

  static bool parseNumber(std::string_view token, Value& out) {
    if (token.empty()) return false;
    std::string_view digits = token;
    if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
    if (digits.empty()) return false;
    const bool startsNumeric = std::isdigit(static_cast<unsigned char>(digits.front())) ||
                               (digits.front() == '.' && digits.size() > 1 &&
                                std::isdigit(static_cast<unsigned char>(digits[1])));
    if (!startsNumeric) return false;
    const char* first = token.data() + (token.front() == '+' ? 1 : 0);
    const char* last = token.data() + token.size();
    int64_t n = 0;
    auto [endInt, ecInt] = std::from_chars(first, last, n);
    if (ecInt == std::errc() && endInt == last) {
      if (n >= INT32_MIN && n <= INT32_MAX) out = Value::integer(static_cast<int32_t>(n));
      else out = Value::real(static_cast<double>(n));
      return true;
    }
    double x = 0.0;
    auto [endReal, ecReal] = std::from_chars(first, last, x);
    if (endReal == last && (ecReal == std::errc() || ecReal == std::errc::result_out_of_range)) {
      out = Value::real(ecReal == std::errc() ? x : HUGE_VAL);
      return true;
    }
    // A whole number too long even for 64 bits.
    bool allDigits = true;
    for (char c : digits) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
    if (allDigits) {
      out = Value::real(std::strtod(std::string(token).c_str(), nullptr));
      return true;
    }
    return false;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

bool readAll(std::string_view text, std::vector<Value>& out, std::string& error) {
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

bool needsMoreInput(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (inString) {
      if (c == '\\') ++k;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == ';') { while (k < text.size() && text[k] != '\n') ++k; }
    else if (c == '(') ++depth;
    else if (c == ')') --depth;
  }
  return depth > 0 || inString;
}

}  // namespace zr::lisp
