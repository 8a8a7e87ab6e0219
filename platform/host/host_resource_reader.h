// The tokenizer and token walker that the readers of resource files (string
// tables, description layouts and labels) share, so that blanks, comments and
// strings follow one set of rules in every file.
#pragma once

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace host {

struct Token {
  enum Kind { kWord, kString, kPunct, kEnd } kind;
  std::string text;
  int line;
};

// Splits a resource file into words, quoted strings and the marks { } ;,
// skipping blanks and comments (// and /* */). A string ends on its own line.
inline bool Tokenize(const std::string& path, const std::string& text, std::vector<Token>* out, std::string* error) {
  int line = 1;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (text.compare(i, 2, "/*") == 0) {
      size_t end = text.find("*/", i + 2);
      if (end == std::string::npos) {
        *error = path + ":" + std::to_string(line) + ": comment is not closed";
        return false;
      }
      for (size_t k = i; k < end; ++k) line += text[k] == '\n';
      i = end + 2;
    } else if (c == '"') {
      size_t end = text.find_first_of("\"\n", i + 1);
      if (end == std::string::npos || text[end] != '"') {
        *error = path + ":" + std::to_string(line) + ": string is not closed on its line";
        return false;
      }
      out->push_back({Token::kString, text.substr(i + 1, end - i - 1), line});
      i = end + 1;
    } else if (c == '{' || c == '}' || c == ';') {
      out->push_back({Token::kPunct, std::string(1, c), line});
      ++i;
    } else {
      size_t start = i;
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '{' &&
             text[i] != '}' && text[i] != ';' && text[i] != '"')
        ++i;
      out->push_back({Token::kWord, text.substr(start, i - start), line});
    }
  }
  out->push_back({Token::kEnd, "", line});
  return true;
}

// Walks a token list, turning what does not fit into an error that names the
// file and line.
class Reader {
 public:
  Reader(std::string path, std::vector<Token> tokens) : path_(std::move(path)), tokens_(std::move(tokens)) {}

  const Token& Peek() const { return tokens_[pos_]; }
  const Token& Take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }
  bool AtPunct(char c) const { return Peek().kind == Token::kPunct && Peek().text[0] == c; }

  // Fails at the next token's line.
  bool Fail(const std::string& message, std::string* error) const { return FailAt(Peek().line, message, error); }
  // Fails at `line`, for a problem with tokens already taken.
  bool FailAt(int line, const std::string& message, std::string* error) const {
    *error = path_ + ":" + std::to_string(line) + ": " + message;
    return false;
  }
  static std::string Describe(const Token& t) {
    switch (t.kind) {
      case Token::kEnd: return "the end of the file";
      case Token::kString: return "\"" + t.text + "\"";
      default: return "'" + t.text + "'";
    }
  }
  bool Expect(char c, const std::string& after, std::string* error) {
    if (!AtPunct(c))
      return Fail("expected '" + std::string(1, c) + "' " + after + ", found " + Describe(Peek()), error);
    Take();
    return true;
  }
  bool Word(const std::string& what, std::string* word, std::string* error) {
    if (Peek().kind != Token::kWord) return Fail("expected " + what + ", found " + Describe(Peek()), error);
    *word = Take().text;
    return true;
  }

 private:
  std::string path_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
};

}  // namespace host
